#include "vcl/widgetset/headless/HeadlessWidgetSet.h"

#include <gtest/gtest.h>

#include <limits>

#include "vcl/Controls.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

namespace {

using namespace vcl;

class HeadlessWidgetSetTest : public ::testing::Test {
 protected:
  void SetUp() override { SetWidgetSet(nullptr); }
  void TearDown() override { SetWidgetSet(nullptr); }
};

TEST_F(HeadlessWidgetSetTest, RecordsBeepsAndMessagesAndTellsTheListener) {
  std::vector<std::string> Heard;
  HeadlessWidgetSet().SetListener([&](const std::string& Line) { Heard.push_back(Line); });
  Beep();
  ShowMessage("Saved");
  Beep();
  EXPECT_EQ(HeadlessWidgetSet().Beeps(), 2);
  EXPECT_EQ(HeadlessWidgetSet().Messages(), (std::vector<std::string>{"Saved"}));
  EXPECT_EQ(Heard, (std::vector<std::string>{"beep", "message: Saved", "beep"}));
  HeadlessWidgetSet().ClearLog();
  EXPECT_EQ(HeadlessWidgetSet().Beeps(), 0);
  EXPECT_TRUE(HeadlessWidgetSet().Messages().empty());
}

TEST_F(HeadlessWidgetSetTest, ScreenCursorAndClipboardAreSettable) {
  THeadlessWidgetSet& Set = HeadlessWidgetSet();
  EXPECT_EQ(Screen()->Width(), 1024);
  Set.SetScreenSize(640, 480);
  EXPECT_EQ(Screen()->Width(), 640);
  EXPECT_EQ(Screen()->Height(), 480);
  SetCursorPos(Point(12, 34));
  EXPECT_EQ(GetCursorPos(), Point(12, 34));
  Set.SetClipboardText("copied");
  EXPECT_EQ(WidgetSet().ClipboardText(), "copied");
}

TEST_F(HeadlessWidgetSetTest, MeasuresTextAndCannotTakePictures) {
  TFont Font;  // height -11: 6 x 13 per character
  EXPECT_EQ(WidgetSet().TextExtent(Font, "Caf\xC3\xA9"), (TSize{24, 13}));
  EXPECT_EQ(WidgetSet().TextExtent(Font, ""), (TSize{0, 13}));
  Font.SetHeight(std::numeric_limits<int>::min());  // the largest font: sizes are clamped
  constexpr int Max = std::numeric_limits<int>::max();
  EXPECT_EQ(WidgetSet().TextExtent(Font, "abc"), (TSize{Max, Max}));
  TForm Form(nullptr);
  EXPECT_THROW(WidgetSet().Screenshot(Form, "x.png"), EConvertError);
  WidgetSet().ProcessEvents();
  WidgetSet().Run();  // nothing waits: both return
}

TEST_F(HeadlessWidgetSetTest, PeersMirrorTheirControlAndLeaveWithIt) {
  TForm Form(nullptr);
  Form.SetCaption("Title");
  Form.Show();
  THeadlessPeer* Peer = HeadlessPeer(Form);
  ASSERT_NE(Peer, nullptr);
  EXPECT_EQ(&Peer->Control(), &Form);
  EXPECT_EQ(Peer->Text(), "Title");
  Form.SetCaption("Other");
  Form.SetEnabled(false);
  Form.SetBounds(1, 2, 30, 40);
  EXPECT_EQ(Peer->Text(), "Other");
  EXPECT_FALSE(Peer->Enabled());
  EXPECT_EQ(Peer->Bounds(), Bounds(1, 2, 30, 40));
  Peer->SetFormattingRect(Rect(0, 0, 10, 5));
  EXPECT_TRUE(Peer->HasFormattingRect());
  Form.Hide();
  EXPECT_FALSE(Peer->Visible());
  EXPECT_EQ(HeadlessWidgetSet().Peers().size(), 1u);
}

TEST_F(HeadlessWidgetSetTest, AnotherWindowSystemCanBeSetAndRemoved) {
  struct TOther : THeadlessWidgetSet {};
  std::unique_ptr<TWidgetSet> Previous = SetWidgetSet(std::make_unique<TOther>());
  EXPECT_NE(dynamic_cast<THeadlessWidgetSet*>(Previous.get()), nullptr);
  EXPECT_NE(dynamic_cast<TOther*>(&WidgetSet()), nullptr);
  struct TBare : TWidgetSet {
    std::unique_ptr<TWindowPeer> CreatePeer(TControl&, const TCreateParams&) override {
      return nullptr;
    }
    std::unique_ptr<TMenuPeer> CreateMenuBarPeer(TMainMenu&, TCustomForm&) override {
      return nullptr;
    }
    std::unique_ptr<TMenuPeer> CreatePopupMenuPeer(TPopupMenu&) override { return nullptr; }
    int MenuBarHeight() const override { return 0; }
    void Beep() override {}
    void ShowMessage(const std::string&) override {}
    bool Confirm(const std::string&) override { return false; }
    void ShowErrorMessage(const std::string&) override {}
    int ScreenWidth() const override { return 1; }
    int ScreenHeight() const override { return 1; }
    TPoint GetCursorPos() const override { return {}; }
    void SetCursorPos(const TPoint&) override {}
    std::string ClipboardText() const override { return {}; }
    void SetClipboardText(const std::string&) override {}
    void ProcessEvents() override {}
    void Run() override {}
    void Terminate() override {}
    void Screenshot(TCustomForm&, const std::string&) override {}
    TSize TextExtent(const TFont&, const std::string&) const override { return {}; }
    TSize MonthCalendarMinSize(const TFont&) const override { return {}; }
    int MonthCalendarTitleHeight(const TFont&) const override { return 0; }
    int MonthCalendarTodayHeight(const TFont&) const override { return 0; }
    void SetListener(std::function<void(const std::string&)>) override {}
    std::uint64_t SetTimer(unsigned, std::function<void()>) override { return 1; }
    void KillTimer(std::uint64_t) override {}
    void Wait(unsigned) override {}
  };
  SetWidgetSet(std::make_unique<TBare>());
  EXPECT_THROW(HeadlessWidgetSet(), EInvalidOperation);
  SetWidgetSet(nullptr);
  EXPECT_NO_THROW(HeadlessWidgetSet());
}

}  // namespace
