#include "vcl/widgetset/qt/QtCalendarPeer.h"

#include <gtest/gtest.h>

#include <QTableView>
#include <QTest>

#include "qt/QtTesting.h"
#include "vcl/ComCtrls.h"
#include "vcl/StdCtrls.h"

namespace {

using namespace vcl;
using qttest::WidgetOf;

class QtCalendarPeerTest : public qttest::QtFormTest {
 protected:
  TMonthCalendar* AddCalendar() {
    auto* Calendar = new TMonthCalendar(Form.get());
    Calendar->SetName("Calendar");
    Calendar->SetParent(Form.get());
    Calendar->SetLeft(8);
    Calendar->SetTop(40);
    return Calendar;
  }
};

TEST_F(QtCalendarPeerTest, ShowsTheDateWithMondayFirstWhenAsked) {
  TMonthCalendar* Calendar = AddCalendar();
  Calendar->SetDate(EncodeDate(2024, 2, 29));
  Calendar->SetFirstDayOfWeek(dowMonday);
  Show();
  QCalendarWidget* Q = static_cast<TQtCalendarPeer*>(Calendar->Peer())->Calendar();
  EXPECT_EQ(Q->selectedDate(), QDate(2024, 2, 29));
  EXPECT_EQ(Q->firstDayOfWeek(), Qt::Monday);
  Calendar->SetFirstDayOfWeek(dowSunday);
  EXPECT_EQ(Q->firstDayOfWeek(), Qt::Sunday);
  Calendar->SetDate(EncodeDate(2023, 12, 31));
  EXPECT_EQ(Q->selectedDate(), QDate(2023, 12, 31));
}

TEST_F(QtCalendarPeerTest, PickingADayReportsTheDateThenTheClick) {
  auto* Edit = Add<TEdit>("Edit1");
  TMonthCalendar* Calendar = AddCalendar();
  Calendar->SetDate(EncodeDate(2024, 5, 15));
  Calendar->SetFirstDayOfWeek(dowMonday);
  std::vector<std::string> Events;
  Calendar->SetOnClick([&](TObject*) {
    Events.push_back("click " + FormatDateTime("yyyy-mm-dd", Calendar->Date()));
  });
  Show();
  ASSERT_TRUE(Edit->Focused());

  // The grid of May 2024, Monday first: a header row, then 29 April .. 2 June. 21 May is the
  // Tuesday of the fourth week.
  QCalendarWidget* Q = static_cast<TQtCalendarPeer*>(Calendar->Peer())->Calendar();
  auto* View = Q->findChild<QTableView*>("qt_calendar_calendarview");
  ASSERT_NE(View, nullptr);
  QRect Cell = View->visualRect(View->model()->index(4, 1));
  QTest::mouseClick(View->viewport(), Qt::LeftButton, {}, Cell.center());
  EXPECT_EQ(Events, (std::vector<std::string>{"click 2024-05-21"}));  // the date first
  EXPECT_EQ(Calendar->Date(), EncodeDate(2024, 5, 21));
  EXPECT_TRUE(Calendar->Focused());  // the click asked the form for the focus

  // The caret keys page through the days once the control has seen the key.
  std::vector<Word> Keys;
  Calendar->SetOnKeyDown([&](TObject*, Word& Key, TShiftState) { Keys.push_back(Key); });
  QTest::keyClick(View, Qt::Key_Right);
  EXPECT_EQ(Keys, std::vector<Word>{VK_RIGHT});
  EXPECT_EQ(Calendar->Date(), EncodeDate(2024, 5, 22));
  QTest::keyClick(View, Qt::Key_Tab);  // a dialog key: the form's
  EXPECT_TRUE(Edit->Focused());
}

TEST_F(QtCalendarPeerTest, MetricsAreThoseOfTheCalendarShown) {
  TMonthCalendar* Calendar = AddCalendar();
  Show();
  QWidget* View = WidgetOf(*Calendar);
  EXPECT_EQ(Calendar->TitleHeight(), TitleBandOf(View)->height());
  EXPECT_EQ(Calendar->TodayHeight(), TodayLineOf(View)->height());
  EXPECT_GT(Calendar->TitleHeight(), 10);
  EXPECT_GT(Calendar->TodayHeight(), 10);
  EXPECT_EQ(QSize(Calendar->Width(), Calendar->Height()), View->size());
  EXPECT_TRUE(TodayLineOf(View)->text().startsWith("Today: "));
  // A larger font makes a larger calendar.
  TSize Small = WidgetSet().MonthCalendarMinSize(*Calendar->Font());
  TFont Big;
  Big.SetHeight(-20);
  TSize Large = WidgetSet().MonthCalendarMinSize(Big);
  EXPECT_GT(Large.cx, Small.cx);
  EXPECT_GT(Large.cy, Small.cy);
}

}  // namespace
