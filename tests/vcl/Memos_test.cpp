#include "vcl/Memos.h"

#include <gtest/gtest.h>

#include "ControlTesting.h"
#include "KeyTesting.h"
#include "vcl/Streaming.h"

namespace {

using namespace vcl;

// A shown form with probe A, a memo and a button, the memo focused; OnChange and the
// button's clicks are counted.
class Memos : public ::testing::Test, public ctltest::ControlFixture {
 public:
  Memos() {
    Memo = new TMemo(Form.get());
    Memo->SetName("Memo");
    Memo->SetParent(Form.get());
    Memo->SetOnChange([this](TObject*) { ++Changes; });
    Ok = new TButton(Form.get());
    Ok->SetName("Ok");
    Ok->SetParent(Form.get());
    Ok->SetOnClick([this](TObject*) { ++Clicks; });
    Form->Show();
    Memo->SetFocus();
  }
  TMemo* Memo = nullptr;
  TButton* Ok = nullptr;
  int Changes = 0;
  int Clicks = 0;
};

// Key sequences from an empty memo: the text, the caret's line and column, and what Enter
// and Tab did with WantReturns, WantTabs and a default button.
TEST_F(Memos, KeysBreakLinesAndMoveByThem) {
  struct {
    const char* Keys;
    bool WantReturns, WantTabs, DefaultButton;
    std::string Text;
    TPoint Caret;
    int Clicks = 0;
    bool Focused = true;
  } Cases[] = {
      {"'ab' Enter 'c'", true, false, false, "ab\nc", {1, 1}},
      {"'ab' Enter 'c'", true, false, true, "ab\nc", {1, 1}},
      {"'ab' Enter 'c'", false, false, true, "abc", {3, 0}, 1},
      {"'ab' Enter 'c'", false, false, false, "abc", {3, 0}},
      {"'a' Tab 'b'", true, true, false, "a\tb", {3, 0}},
      {"'a' Tab", true, false, false, "a", {1, 0}, 0, false},
      {"'long' Enter 'x' Enter 'long' Up Up", true, false, false, "long\nx\nlong", {4, 0}},
      {"'ab' Enter 'cd' Ctrl+Home 'x'", true, false, false, "xab\ncd", {1, 0}},
      {"'ab' Enter 'cd' Ctrl+Home Ctrl+End Home Back", true, false, false, "abcd", {2, 0}},
      {"'ab' Enter 'cd' Ctrl+Home Shift+Down 'x'", true, false, false, "xcd", {1, 0}},
      {"Enter Enter Enter Enter Enter Enter Enter PgUp",
       true,
       false,
       false,
       "\n\n\n\n\n\n\n",
       {0, 1}},
  };
  for (const auto& C : Cases) {
    Memo->Clear();
    A->SetFocus();
    Memo->SetFocus();
    Memo->SetWantReturns(C.WantReturns);
    Memo->SetWantTabs(C.WantTabs);
    Ok->SetDefault(C.DefaultButton);
    Clicks = 0;
    ctltest::PressKeys(*Memo, C.Keys);
    EXPECT_EQ(Memo->Text(), C.Text) << C.Keys;
    EXPECT_EQ(HeadlessPeer(*Memo)->Text(), C.Text) << C.Keys;
    EXPECT_EQ(Memo->CaretPos().X, C.Caret.X) << C.Keys;
    EXPECT_EQ(Memo->CaretPos().Y, C.Caret.Y) << C.Keys;
    EXPECT_EQ(Clicks, C.Clicks) << C.Keys;
    EXPECT_EQ(Memo->Focused(), C.Focused) << C.Keys;
  }
}

// Lines and the text are one: either changes the other, the program's changes fire OnChange
// once, and a break at the end of the text starts no line.
TEST_F(Memos, LinesAreTheText) {
  Memo->Lines()->Add("one");
  Memo->Lines()->Add("two");
  EXPECT_EQ(Memo->Text(), "one\ntwo");
  EXPECT_EQ(Changes, 2);
  ctltest::PressKeys(*Memo, "Ctrl+End Enter");
  EXPECT_EQ(Memo->Text(), "one\ntwo\n");
  EXPECT_EQ(Memo->Lines()->ToVector(), (std::vector<std::string>{"one", "two"}));
  ctltest::PressKeys(*Memo, "'3'");
  EXPECT_EQ(Memo->Lines()->ToVector(), (std::vector<std::string>{"one", "two", "3"}));
  Memo->SetText("a\r\nb");
  EXPECT_EQ(Memo->Lines()->ToVector(), (std::vector<std::string>{"a", "b"}));
  Memo->Lines()->SetVector({"x", ""});
  EXPECT_EQ(Memo->Text(), "x\n");
  EXPECT_EQ(Memo->Lines()->Count(), 2);  // as given
  Memo->SetReadOnly(true);
  ctltest::PressKeys(*Memo, "Enter 'z'");
  EXPECT_EQ(Memo->Text(), "x\n");
  Memo->SetReadOnly(false);
  Memo->SetMaxLength(3);
  ctltest::PressKeys(*Memo, "Ctrl+End 'y' Enter");
  EXPECT_EQ(Memo->Text(), "x\ny");
}

// The window's styles follow the properties; a right-to-left memo shows its alignment the
// other way round.
TEST_F(Memos, WindowStyles) {
  auto Style = [&] { return HeadlessPeer(*Memo)->Params().Style; };
  EXPECT_EQ(Style() & (ES_MULTILINE | ES_AUTOHSCROLL | ES_WANTRETURN | WS_VSCROLL),
            ES_MULTILINE | ES_WANTRETURN);
  Memo->SetWordWrap(false);
  Memo->SetScrollBars(ssBoth);
  Memo->SetAlignment(taRightJustify);
  EXPECT_EQ(Style() & (ES_AUTOHSCROLL | WS_HSCROLL | WS_VSCROLL),
            ES_AUTOHSCROLL | WS_HSCROLL | WS_VSCROLL);
  EXPECT_EQ(HeadlessPeer(*Memo)->Alignment(), ES_RIGHT);
  Memo->SetBiDiMode(bdRightToLeft);
  EXPECT_EQ(HeadlessPeer(*Memo)->Alignment(), ES_LEFT);
}

// Streamed as the class library writes a memo: Lines.Strings, an empty last line kept, only
// what differs from the defaults.
TEST_F(Memos, StreamedRoundTrip) {
  const std::string Text =
      "object F: TForm\n"
      "  Left = 0\n"
      "  Top = 0\n"
      "  Width = 300\n"
      "  Height = 200\n"
      "  Color = clBtnFace\n"
      "  Font.Charset = DEFAULT_CHARSET\n"
      "  Font.Color = clWindowText\n"
      "  Font.Height = -11\n"
      "  Font.Name = 'MS Sans Serif'\n"
      "  Font.Style = []\n"
      "  PixelsPerInch = 96\n"
      "  TextHeight = 13\n"
      "  object Notes: TMemo\n"
      "    Left = 8\n"
      "    Top = 8\n"
      "    Width = 185\n"
      "    Height = 89\n"
      "    Alignment = taCenter\n"
      "    Lines.Strings = (\n"
      "      'First line'\n"
      "      ''\n"
      "      'It'#39's the third'\n"
      "      '')\n"
      "    MaxLength = 200\n"
      "    ScrollBars = ssVertical\n"
      "    TabOrder = 0\n"
      "    WantReturns = False\n"
      "    WantTabs = True\n"
      "    WordWrap = False\n"
      "  end\n"
      "end\n";
  auto Root = ReadComponentText(Text);
  auto* Notes = dynamic_cast<TMemo*>(Root->FindComponent("Notes"));
  ASSERT_NE(Notes, nullptr);
  EXPECT_EQ(Notes->Text(), "First line\n\nIt's the third\n");
  EXPECT_EQ(WriteComponentText(*Root), Text);
}

}  // namespace
