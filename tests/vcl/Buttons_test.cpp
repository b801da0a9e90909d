#include "vcl/Buttons.h"

#include <gtest/gtest.h>

#include "BmpTesting.h"
#include "ControlTesting.h"
#include "vcl/Streaming.h"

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

// Each kind gives the standard button's caption, result, Default and Cancel; changing one of
// them makes the button a custom one again.
TEST_F(Buttons, ABitmapButtonsKindMakesTheStandardButton) {
  struct {
    TBitBtnKind Kind;
    const char* Caption;
    TModalResult Result;
    bool Default, Cancel;
  } Cases[] = {
      {bkOK, "OK", mrOk, true, false},
      {bkCancel, "Cancel", mrCancel, false, true},
      {bkYes, "&Yes", mrYes, true, false},
      {bkNo, "&No", mrNo, false, true},
      {bkHelp, "&Help", mrNone, false, false},
      {bkClose, "&Close", mrNone, false, false},
      {bkAbort, "Abort", mrAbort, false, false},
      {bkRetry, "&Retry", mrRetry, false, false},
      {bkIgnore, "&Ignore", mrIgnore, false, false},
      {bkAll, "&All", mrAll, false, false},
  };
  for (const auto& C : Cases) {
    TBitBtn Button(nullptr);
    Button.SetKind(C.Kind);
    EXPECT_EQ(Button.Kind(), C.Kind);
    EXPECT_EQ(Button.Caption(), C.Caption);
    EXPECT_EQ(Button.ModalResult(), C.Result) << C.Caption;
    EXPECT_EQ(Button.Default(), C.Default) << C.Caption;
    EXPECT_EQ(Button.Cancel(), C.Cancel) << C.Caption;
    EXPECT_EQ(Button.NumGlyphs(), 2);
    Button.SetCaption("Go on");  // a caption of its own keeps the kind
    EXPECT_EQ(Button.Kind(), C.Kind);
    Button.SetModalResult(TModalResult(42));
    EXPECT_EQ(Button.Kind(), bkCustom) << C.Caption;
  }
  TBitBtn Button(nullptr);
  Button.SetKind(bkOK);
  Button.SetDefault(false);
  EXPECT_EQ(Button.Kind(), bkCustom);
}

// A bitmap button is a push button for the keyboard and the mouse: it takes the focus on a
// click, Space clicks it, and a close button closes its form instead of firing OnClick.
TEST_F(Buttons, ABitmapButtonClicksAsAButton) {
  auto* Ok = new TBitBtn(Form.get());
  Ok->SetParent(Form.get());
  Ok->SetKind(bkOK);
  auto* Close = new TBitBtn(Form.get());
  Close->SetParent(Form.get());
  Close->SetKind(bkClose);
  int Clicks = 0, Closes = 0;
  for (TBitBtn* B : {Ok, Close}) B->SetOnClick([&](TObject*) { ++Clicks; });
  Form->SetOnClose([&](TObject*, TCloseAction& Action) {
    ++Closes;
    Action = caNone;
  });
  Form->Show();
  Ok->HandleMouseClick(3, 3);
  EXPECT_TRUE(Ok->Focused());
  Ok->HandleKeyStroke(VK_SPACE, {}, ' ');
  EXPECT_EQ(Clicks, 2);
  Close->HandleMouseClick(3, 3);
  EXPECT_EQ(Clicks, 2);
  EXPECT_EQ(Closes, 1);
  EXPECT_EQ(HeadlessPeer(*Ok)->Params().WindowClass, "BITBTN");
  EXPECT_NE(HeadlessPeer(*Ok)->Params().Style & BS_DEFPUSHBUTTON, 0u);
}

// A standard button stores its kind alone; a custom one stores what makes it, the glyph as
// binary data. A form's own caption of a kind is kept as read.
TEST_F(Buttons, ABitmapButtonIsStreamedAsTheClassLibraryStoresIt) {
  std::vector<std::vector<std::uint32_t>> Rows(2, std::vector<std::uint32_t>(4, 0x00FF00));
  std::string File = bmptest::MakeBmp(24, {}, Rows);
  std::string Data;
  bmptest::Put32(Data, static_cast<std::uint32_t>(File.size()));
  Data += File;
  auto* Custom = new TBitBtn(Form.get());
  Custom->SetName("Go");
  Custom->SetParent(Form.get());
  Custom->SetCaption("&Go");
  Custom->Glyph()->SetData(Data);
  Custom->SetNumGlyphs(2);
  Custom->SetLayout(blGlyphTop);
  Custom->SetSpacing(2);
  auto* Ok = new TBitBtn(Form.get());
  Ok->SetName("Ok");
  Ok->SetParent(Form.get());
  Ok->SetKind(bkOK);
  Form->SetName("F");
  const std::string Text = WriteComponentText(*Form);
  for (const char* Part : {"    Caption = '&Go'\n    Glyph.Data = {\n",
                           "    Layout = blGlyphTop\n    NumGlyphs = 2\n"
                           "    Spacing = 2\n    TabOrder = 3\n",
                           "    Height = 25\n    Kind = bkOK\n    TabOrder = 4\n  end\n"})
    EXPECT_NE(Text.find(Part), std::string::npos) << Part << "\nin\n" << Text;
  auto Again = ReadComponentText(Text);
  EXPECT_EQ(WriteComponentText(*Again), Text);
  auto* ReadOk = dynamic_cast<TBitBtn*>(Again->FindComponent("Ok"));
  ASSERT_NE(ReadOk, nullptr);
  EXPECT_EQ(ReadOk->Caption(), "OK");
  EXPECT_TRUE(ReadOk->Default());

  const std::string Renamed =
      "object F: TForm\n  object B: TBitBtn\n    Caption = 'Fine'\n    Kind = bkOK\n  end\nend\n";
  auto Read = ReadComponentText(Renamed);
  auto* B = dynamic_cast<TBitBtn*>(Read->FindComponent("B"));
  ASSERT_NE(B, nullptr);
  EXPECT_EQ(B->Caption(), "Fine");
  EXPECT_EQ(B->Kind(), bkOK);
  EXPECT_NE(WriteComponentText(*Read).find("    Caption = 'Fine'\n"), std::string::npos);
}

}  // namespace
