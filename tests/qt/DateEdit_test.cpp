// The drop-down date edit on Qt windows, driven by real Qt mouse and key events: the button
// inside the line edit, the calendar below (or above) it, a pick on the day grid, the title
// band, Escape, Alt+F4 and the loss of activation.
#include "dateedit/DateEdit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "qt/QtTesting.h"
#include "vcl/widgetset/qt/QtCalendarPeer.h"

namespace {

using namespace vcl;
using qttest::LineEditOf;
using qttest::WidgetOf;
using zel::TfrmCalendar;
using zel::TZelDateEdit;

class QtDateEdit : public qttest::QtFormTest {
 protected:
  void SetUp() override {
    Other = Add<TEdit>("Other");
    Edit = Add<TZelDateEdit>("Date", 121);
    Edit->SetHeight(21);
    Popup = Edit->CalendarForm();
    Show();
    Edit->SetDateStr("2024-05-15");
    Edit->SetFocus();
  }

  // A real click on the drop-down button.
  void DropDown() {
    QTest::mouseClick(WidgetOf(*Edit->Button()), Qt::LeftButton);
    ASSERT_TRUE(Popup->Visible());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(*Popup)));
  }
  QCalendarWidget* Calendar() const {
    return static_cast<TQtCalendarPeer*>(Popup->Calendar()->Peer())->Calendar();
  }
  QTableView* DayGrid() const {
    return Calendar()->findChild<QTableView*>("qt_calendar_calendarview");
  }

  TEdit* Other = nullptr;
  TZelDateEdit* Edit = nullptr;
  TfrmCalendar* Popup = nullptr;
};

TEST_F(QtDateEdit, ButtonSitsInsideTheLineEditAndTakesNoFocus) {
  QLineEdit* Line = LineEditOf(*Edit);
  QWidget* Button = WidgetOf(*Edit->Button());
  ASSERT_NE(Button, nullptr);
  EXPECT_EQ(Button->parentWidget(), Line);
  EXPECT_EQ(Button->focusPolicy(), Qt::NoFocus);
  EXPECT_TRUE(Button->isVisible());
  // Inside the sunken frame at the right end; the text stops where the button starts.
  EXPECT_EQ(Button->geometry(), QRect(2 + 121 - 23, 2, 19, 17));
  EXPECT_EQ(Line->textMargins().right(), 19);
  EXPECT_FALSE(qobject_cast<QToolButton*>(Button)->icon().isNull());
}

TEST_F(QtDateEdit, ClickOnTheButtonDropsTheCalendarDownBelowTheEdit) {
  DropDown();
  QWidget* Window = WidgetOf(*Popup);
  EXPECT_TRUE(Window->windowFlags() & Qt::FramelessWindowHint);
  const TPoint Anchor = Edit->ClientToScreen(Point(-2, Edit->Height() - 3));
  EXPECT_EQ(Window->pos(), QPoint(Anchor.X, Anchor.Y));
  EXPECT_EQ(Popup->Left(), Anchor.X);
  EXPECT_EQ(Popup->Top(), Anchor.Y);
  // Sized by Qt's own calendar, plus the panel's frame.
  EXPECT_EQ(Popup->Width(), Popup->Calendar()->Width() + 2);
  EXPECT_EQ(Popup->Height(), Popup->Calendar()->Height() + 2);
  EXPECT_EQ(Window->size(), QSize(Popup->Width(), Popup->Height()));
  EXPECT_EQ(Calendar()->selectedDate(), QDate(2024, 5, 15));
  EXPECT_EQ(Form->ActiveControl(), Edit);  // no exit: the button takes no focus
  EXPECT_EQ(Screen()->ActiveForm(), Popup);
}

TEST_F(QtDateEdit, NearTheScreensBottomItOpensAboveTheEdit) {
  const int ScreenHeight = Screen()->Height();
  Form->SetTop(ScreenHeight - 120);
  QApplication::processEvents();
  DropDown();
  const TPoint Anchor = Edit->ClientToScreen(Point(-2, Edit->Height() - 3));
  ASSERT_LT(ScreenHeight, Anchor.Y + Popup->Height());
  EXPECT_EQ(Popup->Top(), Anchor.Y - Edit->Height() - Popup->Height());
  EXPECT_EQ(WidgetOf(*Popup)->pos().y(), Popup->Top());
}

TEST_F(QtDateEdit, ClickOnADayPicksItAndTheTitleBandDoesNot) {
  std::vector<std::string> Changes;
  Edit->SetOnChange([&](TObject*) { Changes.push_back(Edit->DateStr()); });
  DropDown();
  // The next-month button of the title band pages to June and picks nothing.
  auto* Next = Calendar()->findChild<QToolButton*>("qt_calendar_nextmonth");
  ASSERT_NE(Next, nullptr);
  QTest::mouseClick(Next, Qt::LeftButton);
  EXPECT_TRUE(Popup->Visible());
  EXPECT_EQ(Calendar()->monthShown(), 6);
  // The line with today's date below the grid is no pick either.
  QTest::mouseClick(TodayLineOf(WidgetOf(*Popup->Calendar())), Qt::LeftButton);
  EXPECT_TRUE(Popup->Visible());
  EXPECT_TRUE(Changes.empty());
  Calendar()->setCurrentPage(2024, 6);
  // June 2024, Monday first: row 2 (after the header row) starts on Monday 3 June; 5 June is
  // its Wednesday.
  QTableView* Grid = DayGrid();
  QRect Cell = Grid->visualRect(Grid->model()->index(2, 2));
  QTest::mouseClick(Grid->viewport(), Qt::LeftButton, {}, Cell.center());
  EXPECT_EQ(Edit->Text(), "2024-06-05");
  EXPECT_EQ(Changes, std::vector<std::string>{"2024-06-05"});
  EXPECT_FALSE(Popup->Visible());
  EXPECT_FALSE(WidgetOf(*Popup)->isVisible());
  EXPECT_TRUE(Edit->Focused());
}

TEST_F(QtDateEdit, EscapeClosesAndAltF4DoesNothing) {
  DropDown();
  QWidget* Grid = DayGrid();
  QTest::keyClick(Grid, Qt::Key_F4, Qt::AltModifier);
  EXPECT_TRUE(Popup->Visible());
  QTest::keyClick(Grid, Qt::Key_Right);  // the calendar moves its day
  EXPECT_EQ(Calendar()->selectedDate(), QDate(2024, 5, 16));
  QTest::keyClick(Grid, Qt::Key_Escape);
  EXPECT_FALSE(Popup->Visible());
  EXPECT_EQ(Edit->Text(), "2024-05-15");
  EXPECT_TRUE(Edit->Focused());
}

TEST_F(QtDateEdit, AClickOnTheFormOrAnotherProgramsWindowClosesIt) {
  DropDown();
  QTest::mouseClick(LineEditOf(*Other), Qt::LeftButton);
  EXPECT_FALSE(Popup->Visible());
  EXPECT_TRUE(Other->Focused());
  EXPECT_EQ(Edit->Text(), "2024-05-15");

  // A window that is none of the forms' (another program's, as far as the forms know).
  Edit->SetFocus();
  DropDown();
  QWidget Elsewhere;
  Elsewhere.setGeometry(500, 400, 100, 60);
  Elsewhere.show();
  Elsewhere.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Elsewhere));
  EXPECT_FALSE(Popup->Visible());
  EXPECT_EQ(Edit->Text(), "2024-05-15");
}

}  // namespace
