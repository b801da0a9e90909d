#include "dateedit/DateEdit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edits/FormTesting.h"
#include "edits/ZelCustomEdit.h"
#include "vcl/Streaming.h"
#include "vcl/TypInfo.h"

namespace zel {
namespace {

using testing::ObjectBlock;
using vcl::HeadlessPeer;
using Lines = std::vector<std::string>;

std::string Today() { return vcl::FormatDateTime("yyyy-mm-dd", vcl::Date()); }

// A shown form: a string edit, the date edit (120 x 21 at 8, 38) and another string edit
// after it in tab order; the date edit's OnExit and OnChange write to the log.
class DropDownDateEdit : public testing::FormTest {
 public:
  DropDownDateEdit() {
    Before = Add<TZelStringEdit>("Before");
    Edit = Add<TZelDateEdit>("Date");
    After = Add<TZelStringEdit>("After");
    Edit->SetOnExit([this](vcl::TObject*) { Log.push_back("exit: " + Edit->Text()); });
    Edit->SetOnChange([this](vcl::TObject*) { Log.push_back("change: " + Edit->DateStr()); });
    Form->Show();
    Edit->SetFocus();
    TakeLog();
  }

  // The edit's text with its selection in the notation of vcl/EditTesting.h.
  std::string State() const {
    vcl::TEditText Model;
    Model.SetText(Edit->Text());
    Model.SetSelection(Edit->SelStart(), Edit->SelLength());
    return vcl::testing::Show(Model);
  }

  TZelStringEdit* Before;
  TZelDateEdit* Edit;
  TZelStringEdit* After;
};

TEST_F(DropDownDateEdit, NewEditShowsTodayWithItsButtonAndAHiddenPopup) {
  auto* Fresh = new TZelDateEdit(Form.get());
  EXPECT_EQ(Fresh->Text(), Today());
  EXPECT_EQ(Fresh->DateStr(), Today());
  EXPECT_TRUE(Fresh->IsAllowNull());
  EXPECT_EQ(Fresh->EditMask(), "9999-99-99;1; ");
  vcl::TSpeedButton* Button = Fresh->Button();
  EXPECT_EQ(Button->Parent(), Fresh);
  EXPECT_EQ(Button->Owner(), Fresh);
  EXPECT_EQ(Button->Cursor(), vcl::crArrow);
  EXPECT_EQ(Button->BoundsRect(), vcl::Bounds(Fresh->Width() - 23, 0, 19, Fresh->Height() - 4));
  const vcl::TBitmap& Glyph = *Button->Glyph();
  EXPECT_EQ(Glyph.Width(), 12);
  EXPECT_EQ(Glyph.Height(), 12);
  EXPECT_EQ(Glyph.PixelFormat(), vcl::pf4bit);
  EXPECT_EQ(Glyph.TransparentColor(), vcl::clSilver);
  EXPECT_EQ(Glyph.Pixels(5, 0), vcl::clBlack);  // the band along the top
  EXPECT_FALSE(Fresh->CalendarForm()->Visible());
  EXPECT_NE(Fresh->CalendarForm(), Edit->CalendarForm());
}

TEST_F(DropDownDateEdit, KeyFilters) {
  struct Row {
    const char* Before;  // text and selection, vcl/EditTesting.h notation
    bool AllowNull;
    vcl::Word Key;
    char Char;
    const char* After;  // nullptr: today's date, the digit not entered
  };
  const vcl::Word Del = vcl::VK_DELETE;
  const Row Rows[] = {
      {"2024-0|3-05", true, vcl::VK_BACK, '\b', "2024-|03-05"},  // Backspace moves left
      {"2024-03-|05", true, vcl::VK_BACK, '\b', "2024-0|3-05"},  // over the hyphen
      {"2024-03|-05", true, vcl::VK_UP, 0, "2024-0|3-05"},       // Up moves left
      {"2024-0|3-05", true, vcl::VK_DOWN, 0, "2024-03-|05"},     // Down right
      {"{2024-03-05|", true, Del, 0, "|    -  -  "},             // Delete over it all
      {"{2024-03-05|", false, Del, 0, "{2024-03-05|"},           // not without IsAllowNull
      {"2024-{03|-05", true, Del, 0, "2024-{03|-05"},            // nor over a part
      {"2024-|03-05", true, Del, 0, "2024-|03-05"},              // nor at the caret
      {"2024-|03-05", true, '1', '1', "2024-1|3-05"},            // a digit overwrites
      {"2024|-03-05", true, '1', '1', "2024-1|3-05"},            // stepping the hyphen
      {"2024-{03|-05", true, '1', '1', "2024-{03|-05"},          // not over a selection
      {"20{24-03-05|", true, '1', '1', "20{24-03-05|"},
      {"|    -  -  ", true, '7', '7', nullptr},        // empty: today instead
      {"2024-|03-05", true, 'A', 'a', "2024-|03-05"},  // letters never go in
      {"2024-|03-05", true, 0xBD, '-', "2024-|03-05"},
      {"2024-|03-05", true, vcl::VK_RETURN, '\r', "2024-|03-05"},  // no line break
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(std::string(R.Before) + " key " + std::to_string(R.Key));
    Edit->SetIsAllowNull(R.AllowNull);
    testing::SetState(Edit, R.Before);
    Stroke(R.Key, {}, R.Char);
    if (R.After)
      EXPECT_EQ(State(), R.After);
    else
      EXPECT_EQ(Edit->Text(), Today());
    EXPECT_EQ(Edit->DateStr(), Edit->Text() == EmptyDateText ? "" : Edit->Text());
  }
  EXPECT_EQ(WS.Beeps(), 0);  // dropped keys are dropped silently
}

TEST_F(DropDownDateEdit, ApplicationKeyEventsSeeTheTranslatedKeys) {
  std::vector<int> Downs;
  std::string Presses;
  Edit->SetOnKeyDown(
      [&](vcl::TObject*, vcl::Word& Key, vcl::TShiftState) { Downs.push_back(Key); });
  Edit->SetOnKeyPress([&](vcl::TObject*, char& Key) { Presses += Key == 0 ? '0' : Key; });
  testing::SetState(Edit, "2024-|03-05");
  Stroke(vcl::VK_BACK, {}, '\b');
  Stroke(vcl::VK_DOWN);
  Stroke(vcl::VK_DELETE);
  Edit->SelectAll();
  TypeChar('5');  // more than one character selected: OnKeyPress sees #0
  EXPECT_EQ(Downs, (std::vector<int>{vcl::VK_LEFT, vcl::VK_RIGHT, 0, '5'}));
  EXPECT_EQ(Presses, "\b0");
}

TEST_F(DropDownDateEdit, ReadOnlyEmptyEditStillTakesTodayFromADigit) {
  Edit->SetDateStr("");
  Edit->SetReadOnly(true);
  Edit->SetSelStart(0);
  TypeChar('3');
  EXPECT_EQ(Edit->Text(), Today());
}

TEST_F(DropDownDateEdit, ExitCheck) {
  struct Row {
    const char* Text;
    bool AllowNull;
    Lines Log;  // what leaving by Tab writes
    bool Stays;
  };
  const std::string Empty = EmptyDateText;
  const Row Rows[] = {
      {"2024-02-29", true, {"exit: 2024-02-29"}, false},
      {"    -  -  ", false, {"exit:     -  -  "}, false},  // empty passes without IsAllowNull
      {"2023-13-01", true, {"beep"}, true},                // out of range: no OnExit
      {"1899-12-31", true, {"beep"}, true},
      {"2023-02-30", true, {"beep", "exit: 2023-02-30"}, true},  // past the month's end
      {"2023-7 -05", true, {"error: EConvertError: '7 ' is not a valid integer"}, true},
      {"2023-  -05", true, {"error: EConvertError: '  ' is not a valid integer"}, true},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Text);
    Edit->SetIsAllowNull(R.AllowNull);
    Edit->SetDateStr(R.Text);
    Edit->SetFocus();
    TakeLog();
    Tab();
    EXPECT_EQ(TakeLog(), R.Log);
    EXPECT_EQ(Edit->Focused(), R.Stays);
    EXPECT_EQ(Edit->Text(), R.Text);  // left as typed in every case
    if (!R.Stays) Edit->SetFocus();
  }
}

TEST_F(DropDownDateEdit, SetDateStrTrimsAndLaysIntoTheMask) {
  struct Row {
    const char* Value;
    const char* Text;
    const char* DateStr;
  };
  const Row Rows[] = {
      {"   ", "    -  -  ", ""},
      {" 2023-05-01 ", "2023-05-01", "2023-05-01"},
      {"\t2023-05-01\r\n", "2023-05-01", "2023-05-01"},
      {"2023-02-30", "2023-02-30", "2023-02-30"},  // not tested
      {"2023-5", "2023-5 -  ", "2023-5 -  "},
      {"", "    -  -  ", ""},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Value);
    Edit->SetDateStr(R.Value);
    EXPECT_EQ(Edit->Text(), R.Text);
    EXPECT_EQ(Edit->DateStr(), R.DateStr);
  }
  // OnChange already sees the new DateStr.
  TakeLog();
  Edit->SetDateStr("2024-03-05");
  EXPECT_EQ(TakeLog(), Lines{"change: 2024-03-05"});
}

TEST_F(DropDownDateEdit, ButtonPlacementFollowsSizeAndCtl3D) {
  struct Row {
    bool Ctl3D;
    int Width, Height;
    vcl::TRect Button;
  };
  const Row Rows[] = {
      {true, 121, 21, vcl::Bounds(98, 0, 19, 17)},
      {false, 121, 21, vcl::Bounds(101, 1, 19, 19)},
      {true, 200, 30, vcl::Bounds(177, 0, 19, 26)},
      {false, 200, 30, vcl::Bounds(180, 1, 19, 28)},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(std::to_string(R.Width) + (R.Ctl3D ? " 3D" : " flat"));
    Edit->SetAutoSize(false);  // the height stays as set
    Edit->SetCtl3D(R.Ctl3D);
    Edit->SetBounds(8, 38, R.Width, R.Height);
    EXPECT_EQ(Edit->Button()->BoundsRect(), R.Button);
    EXPECT_TRUE(Edit->Button()->Visible());
  }
}

TEST_F(DropDownDateEdit, WindowIsMultiLineWithTheTextKeptOffTheButton) {
  const vcl::THeadlessPeer* Peer = HeadlessPeer(*Edit);
  EXPECT_NE(Peer->Params().Style & vcl::ES_MULTILINE, 0u);
  EXPECT_TRUE(Peer->HasFormattingRect());
  EXPECT_EQ(Peer->FormattingRect(), (vcl::TRect{0, 0, 120 - 23, 22}));
  EXPECT_EQ(HeadlessPeer(*Edit->Button())->Control().Parent(), Edit);
}

TEST_F(DropDownDateEdit, ClickOnTheButtonLeavesTheFocusAlone) {
  Edit->SetDateStr("2024-03-05");
  TakeLog();
  Edit->Button()->HandleMouseClick(5, 5);
  EXPECT_EQ(Form->ActiveControl(), Edit);
  EXPECT_TRUE(Edit->CalendarForm()->Visible());
  EXPECT_EQ(TakeLog(), Lines{});  // no exit check ran
}

TEST_F(DropDownDateEdit, WindowCreationKeepsADateSetInCode) {
  // Made in code: today, and then whatever the program sets, window or not.
  auto* Fresh = new TZelDateEdit(Form.get());
  Fresh->SetDateStr("2024-03-05");
  Fresh->SetParent(Form.get());
  EXPECT_TRUE(Fresh->HandleAllocated());
  EXPECT_EQ(Fresh->Text(), "2024-03-05");
  // A re-created window keeps the text as it is, typed or assigned.
  Edit->SetDateStr("2023-12-3");
  Edit->SetSelStart(9);
  TypeChar('1');
  ASSERT_EQ(Edit->Text(), "2023-12-31");
  Edit->SetCtl3D(false);  // re-creates the window
  EXPECT_EQ(Edit->Text(), "2023-12-31");
  EXPECT_EQ(HeadlessPeer(*Edit)->Text(), "2023-12-31");
}

TEST_F(DropDownDateEdit, FormReadEditShowsTodayOnceUnlessSetSince) {
  const std::string Text =
      "object F: TForm\n"
      "  object Stored: TZelDateEdit\n"
      "    Text = '2001-01-01'\n"
      "    DateStr = '2002-02-02'\n"
      "  end\n"
      "  object SetSince: TZelDateEdit\n"
      "    DateStr = '2002-02-02'\n"
      "  end\n"
      "end\n";
  auto Read = vcl::ReadComponentText(Text);
  auto& F = static_cast<vcl::TForm&>(*Read);
  auto* Stored = static_cast<TZelDateEdit*>(F.FindComponent("Stored"));
  auto* SetSince = static_cast<TZelDateEdit*>(F.FindComponent("SetSince"));
  EXPECT_EQ(Stored->Text(), "2002-02-02");  // DateStr comes after Text
  SetSince->SetDateStr("2010-10-10");
  F.Show();
  EXPECT_EQ(Stored->Text(), Today());
  EXPECT_EQ(Stored->DateStr(), Today());
  EXPECT_EQ(SetSince->Text(), "2010-10-10");
  Stored->SetDateStr("2003-03-03");
  Stored->SetBiDiMode(vcl::bdRightToLeft);  // re-creates the window
  EXPECT_EQ(Stored->Text(), "2003-03-03");
}

TEST_F(DropDownDateEdit, PublishesInTheStreamedOrder) {
  std::vector<std::string> Expected = {
      "Name",         "Tag",         "Left",        "Top",
      "Width",        "Height",      "Cursor",      "Hint",
      "HelpContext",  "TabStop",     "Anchors",     "AutoSelect",
      "AutoSize",     "BiDiMode",    "BorderStyle", "CharCase",
      "Color",        "Constraints", "Ctl3D",       "DragCursor",
      "DragKind",     "DragMode",    "Enabled",     "Font",
      "ImeMode",      "ImeName",     "MaxLength",   "ParentBiDiMode",
      "ParentColor",  "ParentCtl3D", "ParentFont",  "ParentShowHint",
      "PasswordChar", "PopupMenu",   "ReadOnly",    "ShowHint",
      "TabOrder",     "Text",        "Visible"};
  Expected.insert(Expected.end(), std::begin(EditEvents), std::end(EditEvents));
  Expected.insert(Expected.end(), {"DateStr", "IsAllowNull"});
  std::vector<std::string> Names;
  for (const vcl::TPropInfo* P : TZelDateEdit::ClassInfoStatic().Published())
    Names.push_back(P->Name);
  EXPECT_EQ(Names, Expected);
  EXPECT_EQ(TZelDateEdit::ClassInfoStatic().FindProperty("EditMask"), nullptr);
}

TEST_F(DropDownDateEdit, FormWriterWritesTextBeforeDateStr) {
  Edit->SetDateStr("2024-03-05");
  Edit->SetIsAllowNull(false);
  auto* Empty = Add<TZelDateEdit>("Empty");
  Empty->SetDateStr("");
  const std::string Text = vcl::WriteComponentText(*Form);
  EXPECT_EQ(ObjectBlock(Text, "Date"),
            "  object Date: TZelDateEdit\n"
            "    Left = 8\n"
            "    Top = 38\n"
            "    Width = 120\n"
            "    Height = 21\n"
            "    TabOrder = 1\n"
            "    Text = '2024-03-05'\n"
            "    DateStr = '2024-03-05'\n"
            "    IsAllowNull = False\n"
            "  end\n");
  EXPECT_EQ(ObjectBlock(Text, "Empty"),
            "  object Empty: TZelDateEdit\n"
            "    Left = 8\n"
            "    Top = 98\n"
            "    Width = 120\n"
            "    Height = 21\n"
            "    TabOrder = 3\n"
            "    Text = '    -  -  '\n"  // an empty string is never written
            "    IsAllowNull = True\n"
            "  end\n");
  // Read back, the two edits hold what was written.
  auto Read = vcl::ReadComponentText(Text);
  auto* Again = static_cast<TZelDateEdit*>(Read->FindComponent("Date"));
  EXPECT_EQ(Again->DateStr(), "2024-03-05");
  EXPECT_FALSE(Again->IsAllowNull());
}

}  // namespace
}  // namespace zel
