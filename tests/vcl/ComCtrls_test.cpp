#include "vcl/ComCtrls.h"

#include <gtest/gtest.h>

#include "ControlTesting.h"

namespace {

using namespace vcl;

class ComCtrls : public ::testing::Test, public ctltest::ControlFixture {};

TEST_F(ComCtrls, TheCalendarKeepsADayAndTakesItsMetricsFromTheWindowSystem) {
  auto* Calendar = new TMonthCalendar(Form.get());
  Calendar->SetParent(Form.get());
  EXPECT_EQ(Calendar->Date(), Date());
  Calendar->SetDate(45356.75);
  EXPECT_EQ(Calendar->Date(), 45356.0);
  Calendar->HandleDateChangedByPeer(45357.0);
  EXPECT_EQ(Calendar->Date(), 45357.0);
  EXPECT_EQ(Calendar->TitleHeight(), 42);
  EXPECT_EQ(Calendar->TodayHeight(), 14);

  HeadlessWidgetSet().SetMonthCalendarMetrics(TSize{200, 150}, 30, 12);
  EXPECT_EQ(Calendar->TitleHeight(), 30);
  Calendar->SetAutoSize(true);
  EXPECT_EQ(Calendar->Width(), 200);
  EXPECT_EQ(Calendar->Height(), 150);

  int Clicks = 0;
  Calendar->SetOnClick([&](TObject*) { ++Clicks; });
  Form->Show();
  Calendar->HandleMouseClick(10, 60);
  EXPECT_EQ(Clicks, 1);
  EXPECT_TRUE(Calendar->Focused());
  EXPECT_EQ(HeadlessPeer(*Calendar)->Params().WindowClass, "MONTHCAL");
}

}  // namespace
