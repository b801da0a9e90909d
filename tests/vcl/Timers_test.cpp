#include "vcl/Timers.h"

#include <gtest/gtest.h>

#include "vcl/Forms.h"
#include "vcl/Streaming.h"
#include "vcl/widgetset/headless/HeadlessWidgetSet.h"

namespace {

using namespace vcl;

class Timers : public ::testing::Test {
 protected:
  Timers() { SetWidgetSet(nullptr); }
  ~Timers() override {
    Application()->SetOnException({});
    SetWidgetSet(nullptr);
  }
  std::vector<std::string> Fired;
  TNotifyEvent Record(const std::string& Name) {
    return [this, Name](TObject*) {
      Fired.push_back(Name + "@" + std::to_string(HeadlessWidgetSet().Clock()));
    };
  }
};

// Headless, time passes only when someone waits; the timers due fire in the order they fall
// due (the older first at the same time), each as often as its interval fits, and a change
// starts the interval afresh.
TEST_F(Timers, FireInTheOrderTheyFallDueAsTheClockMoves) {
  TTimer Slow(nullptr), Fast(nullptr), Off(nullptr);
  Slow.SetInterval(250);
  Slow.SetOnTimer(Record("slow"));
  Fast.SetInterval(100);
  Fast.SetOnTimer(Record("fast"));
  Off.SetEnabled(false);
  Off.SetOnTimer(Record("off"));
  HeadlessWidgetSet().Wait(99);
  EXPECT_TRUE(Fired.empty());
  HeadlessWidgetSet().Wait(421);  // up to 520
  EXPECT_EQ(Fired, (std::vector<std::string>{"fast@100", "fast@200", "slow@250", "fast@300",
                                             "fast@400", "slow@500", "fast@500"}));
  Fired.clear();
  Fast.SetInterval(30);  // from 520: due at 550
  Slow.SetEnabled(false);
  HeadlessWidgetSet().Wait(40);
  EXPECT_EQ(Fired, (std::vector<std::string>{"fast@550"}));
}

// A handler may stop its own timer; what it raises goes to the application's handler and
// the timer goes on.
TEST_F(Timers, AHandlerMayStopItsTimerAndItsErrorsAreReported) {
  std::vector<std::string> Errors;
  Application()->SetOnException(
      [&](TObject*, const std::exception& E) { Errors.push_back(E.what()); });
  TTimer Once(nullptr), Failing(nullptr);
  Once.SetInterval(10);
  Once.SetOnTimer([&](TObject*) {
    Fired.push_back("once");
    Once.SetEnabled(false);
  });
  Failing.SetInterval(10);
  Failing.SetOnTimer([](TObject*) { throw EConvertError("late"); });
  HeadlessWidgetSet().Wait(35);
  EXPECT_EQ(Fired, (std::vector<std::string>{"once"}));
  EXPECT_EQ(Errors, (std::vector<std::string>{"late", "late", "late"}));
}

// A timer read with a form starts once the form is complete; its defaults are not written.
TEST_F(Timers, ATimerOfAFormStartsOnceTheFormIsRead) {
  const std::string Text =
      "object F: TForm\n"
      "  Left = 0\n"
      "  Top = 0\n"
      "  Width = 200\n"
      "  Height = 100\n"
      "  Color = clBtnFace\n"
      "  Font.Charset = DEFAULT_CHARSET\n"
      "  Font.Color = clWindowText\n"
      "  Font.Height = -11\n"
      "  Font.Name = 'MS Sans Serif'\n"
      "  Font.Style = []\n"
      "  PixelsPerInch = 96\n"
      "  TextHeight = 13\n"
      "  object Tick: TTimer\n"
      "    Interval = 50\n"
      "    Left = 8\n"
      "    Top = 8\n"
      "  end\n"
      "  object Idle: TTimer\n"
      "    Enabled = False\n"
      "    Left = 40\n"
      "    Top = 8\n"
      "  end\n"
      "end\n";
  auto Root = ReadComponentText(Text);
  auto* Tick = dynamic_cast<TTimer*>(Root->FindComponent("Tick"));
  ASSERT_NE(Tick, nullptr);
  EXPECT_EQ(Tick->Interval(), 50u);
  EXPECT_TRUE(Tick->Enabled());
  Tick->SetOnTimer(Record("tick"));
  HeadlessWidgetSet().Wait(120);
  EXPECT_EQ(Fired, (std::vector<std::string>{"tick@50", "tick@100"}));
  EXPECT_EQ(WriteComponentText(*Root), Text);
}

}  // namespace
