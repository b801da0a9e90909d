#include "vcl/Buttons.h"

#include <gtest/gtest.h>

#include "ControlTesting.h"

namespace {

using namespace vcl;
using ctltest::Log;

class Buttons : public ::testing::Test, public ctltest::ControlFixture {};

// The drop-down button of a date edit sits inside the edit; clicking it must not run the
// edit's exit processing.
TEST_F(Buttons, AClickOnASpeedButtonLeavesTheFocusWhereItIs) {
  auto* Button = new TSpeedButton(B);
  Button->SetParent(B);
  int Clicks = 0;
  Button->SetOnClick([&](TObject*) { ++Clicks; });
  Form->Show();
  Form->SetFocusedControl(B);
  Take();
  Button->HandleMouseClick(3, 3);
  EXPECT_EQ(Clicks, 1);
  EXPECT_TRUE(Take().empty());
  EXPECT_TRUE(B->Focused());
  ASSERT_NE(HeadlessPeer(*Button), nullptr);
  EXPECT_EQ(HeadlessPeer(*Button)->Params().WindowClass, "SPEEDBUTTON");
}

TEST_F(Buttons, GlyphIsCopiedAndRedrawn) {
  auto* Button = new TSpeedButton(Form.get());
  Button->SetParent(Form.get());
  Form->Show();
  TBitmap Picture;
  Picture.SetSize(12, 12);
  Picture.SetPixels(0, 11, clSilver);
  int Before = HeadlessPeer(*Button)->InvalidateCount();
  Button->SetGlyph(&Picture);
  EXPECT_TRUE(*Button->Glyph() == Picture);
  EXPECT_EQ(Button->Glyph()->TransparentColor(), clSilver);
  EXPECT_GT(HeadlessPeer(*Button)->InvalidateCount(), Before);
  Picture.SetPixels(0, 0, clRed);  // a copy: the button's glyph stays
  EXPECT_EQ(Button->Glyph()->Pixels(0, 0), clWhite);
}

TEST_F(Buttons, GroupedButtonsStayDown) {
  auto* One = new TSpeedButton(Form.get());
  auto* Two = new TSpeedButton(Form.get());
  for (TSpeedButton* Button : {One, Two}) {
    Button->SetParent(Form.get());
    Button->SetGroupIndex(1);
  }
  One->Click();
  EXPECT_TRUE(One->Down());
  Two->Click();
  EXPECT_FALSE(One->Down());
  EXPECT_TRUE(Two->Down());
  Two->Click();
  EXPECT_TRUE(Two->Down());  // one of the group stays down
  Two->SetAllowAllUp(true);
  Two->Click();
  EXPECT_FALSE(Two->Down());
  auto* Plain = new TSpeedButton(Form.get());
  Plain->SetDown(true);
  EXPECT_FALSE(Plain->Down());
}

}  // namespace
