/*
 * Drives the numeric edit on a headless form and checks its key filter, its two texts and its
 * streaming. With the focus the edit shows a plain entry text such as 1234.50; on leaving, that
 * text is parsed, rounded to Decimals and rendered in the chosen format, such as $1,234.50. The
 * number lives in the text itself, so reading Value or setting Decimals or DigitFormat parses what
 * is shown and can fail. The tests enter and leave with real Tab strokes and compare the text with
 * the logged events. Watch starts the logging of an edit's events, so it is called once the
 * starting state is in place.
 */
#include "edits/ZelDigitEdit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FormTesting.h"
#include "edits/ZelMekComponents.h"
#include "vcl/Streaming.h"
#include "vcl/TypInfo.h"

namespace zel {
namespace {

using testing::ObjectBlock;
using testing::SetState;
using vcl::HeadlessPeer;
using Lines = std::vector<std::string>;

// The sign as its two UTF-8 bytes. Display texts under ZelRMB start with it.
const std::string Yen = "\xC2\xA5";

// A shown form with a string edit first in tab order (it has the focus) and the digit edit
// after it, so that Tab enters the digit edit and Shift+Tab leaves it.
class DigitEdit : public testing::FormTest {
 public:
  DigitEdit() {
    Before = Add<TZelStringEdit>("Before");
    Edit = Add<TZelDigitEdit>("Digit");
    Form->Show();
  }
  // Focusing Before first makes this a real entry even if the digit edit already had the focus, so
  // the entry text and the selection are set up anew.
  void Enter() {
    Before->SetFocus();
    Tab();
    ASSERT_TRUE(Edit->Focused());
  }
  void Leave() { Stroke(vcl::VK_TAB, {vcl::ssShift}, '\t'); }

  TZelStringEdit* Before;
  TZelDigitEdit* Edit;
};

TEST_F(DigitEdit, NewEditShowsZeroRightJustified) {
  auto* Fresh = new TZelDigitEdit(Form.get());
  EXPECT_EQ(Fresh->Text(), "0.00");
  EXPECT_EQ(Fresh->Value(), 0);
  EXPECT_EQ(Fresh->Decimals(), 2);
  EXPECT_EQ(Fresh->DigitFormat(), ZelDigit);
  EXPECT_EQ(Fresh->Alignment(), vcl::taRightJustify);
  // Checked on the fixture's edit, which is on the shown form and so has a native control to ask.
  EXPECT_EQ(HeadlessPeer(*Edit)->Alignment(), vcl::ES_RIGHT);
}

// For digits, the filter counts the characters between the point and the start of the selection.
// "12.34|" has two, so a third is refused; "12.|34" has none, so 5 goes in and gives 12.534, more
// decimals than Decimals allows until the exit rounds it. "12.3{4|" counts one, since the selected
// 4 is replaced. With Decimals 0 the point is refused, but digits after an existing point are not
// limited.
TEST_F(DigitEdit, KeyFilter) {
  struct Row {
    int Decimals;
    const char* State;  // text and selection before the key ('|' caret, '{' anchor)
    char Key;
    const char* Text;  // the text afterwards: unchanged when the key was refused
  };
  const Row Rows[] = {
      // Backspace always goes through.
      {2, "12.34|", '\b', "12.3"},
      {0, "{-1.5|", '\b', ""},
      // A sign only at the start and only when no sign stays outside the selection.
      {2, "|5", '-', "-5"},
      {2, "|5", '+', "+5"},
      {2, "5|", '-', "5"},
      {2, "|-5", '-', "-5"},
      {2, "|-5", '+', "-5"},
      {2, "{-|5", '+', "+5"},
      {2, "|5-", '-', "5-"},
      {2, "{12.34|", '-', "-"},
      // The point once, and only with decimals; anywhere, even ahead of a sign.
      {2, "12|", '.', "12."},
      {2, "1.5|", '.', "1.5"},
      {2, "|1.5", '.', "1.5"},
      {2, "{1.|5", '.', ".5"},
      {2, "|-5", '.', ".-5"},
      {0, "12|", '.', "12"},
      {0, "|", '.', ""},
      // Digits stop at Decimals characters after the point, counted to the caret.
      {2, "12.34|", '5', "12.34"},
      {2, "12.|34", '5', "12.534"},
      {2, "12.3|4", '5', "12.354"},
      {2, "12|.34", '5', "125.34"},
      {2, "12.3{4|", '9', "12.39"},
      {2, "12.34{5|", '9', "12.345"},
      {2, "1234|", '5', "12345"},
      {2, "|-5", '3', "3-5"},
      {0, "1.2345|", '6', "1.23456"},
      {16, "1.234567890123456|", '7', "1.2345678901234567"},
      {16, "1.2345678901234567|", '8', "1.2345678901234567"},
      // Everything else is dropped.
      {2, "12|", ' ', "12"},
      {2, "12|", ',', "12"},
      {2, "|12", '$', "12"},
      {2, "12|", 'e', "12"},
      {2, "12|", 'E', "12"},
      {2, "12|", '\r', "12"},
      {2, "{12|", '\x1b', "12"},
  };
  Enter();
  for (const Row& R : Rows) {
    Edit->SetText("0");  // some rows leave a text that is no number
    // This renders the text again, so it has to come before SetState puts the row's own text and
    // caret in place.
    Edit->SetDecimals(R.Decimals);
    SetState(Edit, R.State);
    TypeChar(R.Key);
    EXPECT_EQ(Edit->Text(), R.Text)
        << R.State << " + '" << R.Key << "', " << R.Decimals << " decimals";
    EXPECT_EQ(HeadlessPeer(*Edit)->Text(), Edit->Text());
  }
  // Refused keys are dropped silently: no beep and no error.
  EXPECT_EQ(TakeLog(), Lines{});
}

TEST_F(DigitEdit, RefusedKeyFiresNoChangeAcceptedKeyFiresOne) {
  Enter();
  SetState(Edit, "12.34|");
  Watch(Edit);
  Type("5x,");
  EXPECT_EQ(TakeLog(), Lines{});
  // The text is the same as before and only the caret moves, so the log below holds just the
  // change made by the accepted 5.
  SetState(Edit, "12.|34");
  Type("5");
  EXPECT_EQ(TakeLog(), Lines{"change Digit: 12.534"});
}

TEST_F(DigitEdit, ClipboardAndUndoCharactersAreDropped) {
  Enter();
  WS.SetClipboardText("42");
  SetState(Edit, "12|");
  Type("3");
  // These strokes arrive as control characters, and the filter drops them like any other character
  // that is no digit, sign or point, before they can act as commands.
  Type("\x16");  // Ctrl+V
  Type("\x1a");  // Ctrl+Z
  EXPECT_EQ(Edit->Text(), "123");
  SetState(Edit, "{123|");
  Type("\x03\x18\x01");  // Ctrl+C, Ctrl+X, Ctrl+A
  EXPECT_EQ(Edit->Text(), "123");
  EXPECT_EQ(WS.ClipboardText(), "42");

  // The same strokes do reach a string edit.
  Before->SetFocus();
  // Shows that the missing paste above is the filter's doing and not a limit of the headless form.
  SetState(Before, "12|");
  Type("\x16");
  EXPECT_EQ(Before->Text(), "1242");
}

TEST_F(DigitEdit, EditingKeysThatTypeNoCharacterAreNotFiltered) {
  Enter();
  Watch(Edit);
  WS.SetClipboardText("ab");
  SetState(Edit, "12|");
  // Shift+Insert produces no character, so the filter never sees it and letters can get into the
  // text. This is why leaving must cope with a text that is no number.
  Stroke(vcl::VK_INSERT, {vcl::ssShift});  // paste
  EXPECT_EQ(Edit->Text(), "12ab");
  SetState(Edit, "1{2|ab");
  Stroke(vcl::VK_DELETE, {vcl::ssShift});  // cut
  EXPECT_EQ(Edit->Text(), "1ab");
  EXPECT_EQ(WS.ClipboardText(), "2");
  SetState(Edit, "|1ab");
  Stroke(vcl::VK_DELETE);
  EXPECT_EQ(Edit->Text(), "ab");
  TakeLog();

  // What cannot be read stays as typed when the focus leaves; the error is reported.
  Leave();
  // OnExit runs first and the text is parsed after it, hence the order of the two lines.
  EXPECT_EQ(TakeLog(), (Lines{"exit Digit", "error: EConvertError: 'ab' is not a valid number"}));
  EXPECT_EQ(Edit->Text(), "ab");
}

// The filter judges the character that the handler leaves behind: a becomes 7 and is accepted, 5
// becomes 0 and vanishes, x passes the handler unchanged and is refused. All three reach the
// handler, but only the 7 is added to "1".
TEST_F(DigitEdit, OnKeyPressDecidesBeforeTheFilter) {
  std::string Seen;
  Edit->SetOnKeyPress([&](vcl::TObject*, char& Key) {
    Seen += Key;
    if (Key == 'a')
      Key = '7';  // refused by the filter, turned into a digit
    else if (Key == '5')
      Key = 0;  // accepted by the filter, dropped by the handler
  });
  Enter();
  SetState(Edit, "1|");
  Type("a5x");
  EXPECT_EQ(Seen, "a5x");
  EXPECT_EQ(Edit->Text(), "17");
}

TEST_F(DigitEdit, EntryAndDisplayTextsFollowTheFocus) {
  Edit->SetDigitFormat(ZelUSD);
  Edit->SetValue(-1234.5);
  EXPECT_EQ(Edit->Text(), "$-1,234.50");
  Enter();
  EXPECT_EQ(Edit->Text(), "-1234.50");
  EXPECT_EQ(Edit->SelStart(), 0);
  // The entry text "-1234.50" has eight characters, all selected, so the first key typed replaces
  // the number.
  EXPECT_EQ(Edit->SelLength(), 8);
  EXPECT_EQ(HeadlessPeer(*Edit)->SelLength(), 8);
  Leave();
  EXPECT_TRUE(Before->Focused());
  EXPECT_EQ(Edit->Text(), "$-1,234.50");
  EXPECT_EQ(Edit->Value(), -1234.5L);

  // Without AutoSelect the text still changes to its entry form; only the selection is missing.
  Edit->SetAutoSelect(false);
  Enter();
  EXPECT_EQ(Edit->Text(), "-1234.50");
  EXPECT_EQ(Edit->SelLength(), 0);
}

// Hidden or disabled while typed into, the edit shows its display text as when it is left.
TEST_F(DigitEdit, FocusTakenAwayLeavesTheDisplayText) {
  Edit->SetDigitFormat(ZelRMB);
  for (const bool Hide : {true, false}) {
    // Starts each pass from a known text. Enter then selects it all, so the typing replaces it
    // instead of adding to it.
    Edit->SetValue(0);
    Enter();
    Type("1234.5");
    EXPECT_EQ(Edit->Text(), "1234.5");
    if (Hide)
      Edit->SetVisible(false);
    else
      Edit->SetEnabled(false);
    EXPECT_FALSE(Edit->Focused());
    // Losing the focus this way runs the same parsing and rendering as Tab does.
    EXPECT_EQ(Edit->Text(), Yen + "1,234.50") << Hide;
    EXPECT_EQ(HeadlessPeer(*Edit)->Text(), Edit->Text());
    EXPECT_EQ(Edit->Value(), 1234.5L);
    Edit->SetVisible(true);
    Edit->SetEnabled(true);
  }
}

TEST_F(DigitEdit, OnChangeOnEntryAndExitWhenTheTextsDiffer) {
  struct Row {
    TZelDigitFormat Format;
    Lines OnEnter, OnExit;
  };
  // ZelCommon has the same entry and display text, so nothing changes. ZelUSD renders in two steps
  // on exit, first the grouped number and then the number with its sign, and each step fires
  // OnChange.
  const Row Rows[] = {
      {ZelCommon, {"enter Digit"}, {"exit Digit"}},
      {ZelDigit,
       {"enter Digit", "change Digit: 1234.50"},
       {"exit Digit", "change Digit: 1,234.50"}},
      {ZelRMB,
       {"enter Digit", "change Digit: 1234.50"},
       {"exit Digit", "change Digit: " + Yen + "1,234.50"}},
      {ZelUSD,
       {"enter Digit", "change Digit: 1234.50"},
       {"exit Digit", "change Digit: 1,234.50", "change Digit: $1,234.50"}},
  };
  Watch(Edit);
  for (const Row& R : Rows) {
    Edit->SetDigitFormat(R.Format);
    Edit->SetValue(1234.5);
    // Drops the changes caused by setting the format and the value, which depend on the row
    // before.
    TakeLog();
    Enter();
    EXPECT_EQ(TakeLog(), R.OnEnter) << int(R.Format);
    Leave();
    EXPECT_EQ(TakeLog(), R.OnExit) << int(R.Format);
  }
}

// Assigning a text equal to the shown one fires no OnChange. ZelUSD passes through "1,234.50" on
// its way back to "$1,234.50", so it fires twice although the final text is the same.
TEST_F(DigitEdit, WritingTheShownValueChangesNothingButUnderZelUSD) {
  struct Row {
    TZelDigitFormat Format;
    Lines Changes;
  };
  const Row Rows[] = {
      {ZelCommon, {}},
      {ZelDigit, {}},
      {ZelRMB, {}},
      {ZelUSD, {"change Digit: 1,234.50", "change Digit: $1,234.50"}},
  };
  Watch(Edit);
  for (const Row& R : Rows) {
    Edit->SetDigitFormat(R.Format);
    Edit->SetValue(1234.5);
    TakeLog();
    Edit->SetValue(1234.5);
    EXPECT_EQ(TakeLog(), R.Changes) << int(R.Format);
    // Setting the Decimals already in force renders again too, so it fires the same changes as
    // writing the value.
    Edit->SetDecimals(2);
    EXPECT_EQ(TakeLog(), R.Changes) << "Decimals, " << int(R.Format);
  }
}

TEST_F(DigitEdit, TypedFractionIsRoundedOnExit) {
  Edit->SetValue(12.34);
  Enter();
  Stroke(vcl::VK_END);
  // Refused, as two digits already stand between the point and the caret. Two steps left put the
  // caret right behind the point, where the 5 is accepted.
  Type("9");
  EXPECT_EQ(Edit->Text(), "12.34");
  Stroke(vcl::VK_LEFT);
  Stroke(vcl::VK_LEFT);
  Type("5");
  EXPECT_EQ(Edit->Text(), "12.534");
  Leave();
  EXPECT_EQ(Edit->Text(), "12.53");
}

TEST_F(DigitEdit, EmptyOrSignOnlyTextShowsZeroOnExit) {
  Edit->SetValue(7);
  for (const std::string Keys : {"\b", "-", "+"}) {
    Enter();
    // Backspace deletes the selected text and a sign replaces it. Both an empty text and a lone
    // sign read as 0.
    Type(Keys);  // over the whole text, selected on entry
    EXPECT_EQ(Edit->Text(), Keys == "\b" ? "" : Keys);
    EXPECT_EQ(Edit->Value(), 0);
    Leave();
    EXPECT_EQ(Edit->Text(), "0.00") << Keys;
  }
}

TEST_F(DigitEdit, ValueWrittenWhileFocusedShowsTheDisplayText) {
  Enter();
  // The setter writes the display text whether or not the edit has the focus. The exit below must
  // then parse "1,234.50" with its thousand separator and arrive at the same number.
  Edit->SetValue(1234.5);
  EXPECT_EQ(Edit->Text(), "1,234.50");
  EXPECT_EQ(HeadlessPeer(*Edit)->Text(), "1,234.50");
  Leave();
  EXPECT_EQ(Edit->Text(), "1,234.50");
}

// Each step works on the text the last one left. 1.256 is shown as 1.26 with two decimals, becomes
// 1.3 with one, and going back to two gives 1.30. Decimals outside 0 to 16 are set to the nearer
// end.
TEST_F(DigitEdit, DecimalsAreClampedAndRoundTheShownNumber) {
  Edit->SetValue(1.256);
  Edit->SetDecimals(1);
  EXPECT_EQ(Edit->Text(), "1.3");
  Edit->SetDecimals(2);
  EXPECT_EQ(Edit->Text(), "1.30");  // the dropped digit is gone
  Edit->SetDecimals(20);
  EXPECT_EQ(Edit->Decimals(), 16);
  EXPECT_EQ(Edit->Text(), "1.3000000000000000");
  Edit->SetDecimals(-3);
  EXPECT_EQ(Edit->Decimals(), 0);
  EXPECT_EQ(Edit->Text(), "1");
}

TEST_F(DigitEdit, TextThatIsNoNumberFailsAndStays) {
  Edit->SetText("1.2.3");
  EXPECT_THROW(Edit->Value(), vcl::EConvertError);
  try {
    Edit->SetDecimals(3);
    ADD_FAILURE() << "no error";
  } catch (const vcl::EConvertError& E) {
    EXPECT_STREQ(E.what(), "'1.2.3' is not a valid number");
  }
  // The new setting is stored before the text is parsed, so it stays in force although the call
  // threw. DigitFormat behaves the same way; only the text is left alone.
  EXPECT_EQ(Edit->Decimals(), 3);
  EXPECT_THROW(Edit->SetDigitFormat(ZelRMB), vcl::EConvertError);
  EXPECT_EQ(Edit->DigitFormat(), ZelRMB);
  EXPECT_EQ(Edit->Text(), "1.2.3");

  Watch(Edit);
  // Entry parses the text as well: the error is reported after OnEnter and the text stays as it
  // was.
  Enter();
  EXPECT_EQ(TakeLog(),
            (Lines{"enter Digit", "error: EConvertError: '1.2.3' is not a valid number"}));
  EXPECT_EQ(Edit->Text(), "1.2.3");

  SetState(Edit, "{1.2.3|");
  // The point is accepted because the old ones are all inside the selection. Unlike a lone sign, a
  // lone point does not read as zero, so the exit reports an error.
  Type(".");
  Leave();
  EXPECT_EQ(TakeLog(), (Lines{"change Digit: .", "exit Digit",
                              "error: EConvertError: '.' is not a valid number"}));
  EXPECT_EQ(Edit->Text(), ".");
}

TEST_F(DigitEdit, LocaleDecimalSeparatorTakesThePlaceOfThePoint) {
  // Set before Euro is made, so that its first text already uses the comma. The focus moves only
  // between Before and Euro, so the fixture's digit edit, rendered earlier with a point, is never
  // parsed under these settings.
  vcl::FormatSettings().DecimalSeparator = ',';
  vcl::FormatSettings().ThousandSeparator = '.';
  auto* Euro = Add<TZelDigitEdit>("Euro");
  EXPECT_EQ(Euro->Text(), "0,00");
  Euro->SetValue(1234.5);
  EXPECT_EQ(Euro->Text(), "1.234,50");
  Euro->SetFocus();
  EXPECT_EQ(Euro->Text(), "1234,50");
  struct Row {
    const char* State;
    char Key;
    const char* Text;
  };
  // With the comma as decimal separator a typed point is refused. A point already in the text does
  // not count as one either, so "1.5|" takes another digit without any limit.
  const Row Rows[] = {
      {"12|", ',', "12,"},    {"12|", '.', "12"},      {"1,5|", ',', "1,5"},
      {"1,23|", '4', "1,23"}, {"1,|23", '4', "1,423"}, {"1.5|", '7', "1.57"},
  };
  for (const Row& R : Rows) {
    SetState(Euro, R.State);
    TypeChar(R.Key);
    EXPECT_EQ(Euro->Text(), R.Text) << R.State << " + '" << R.Key << "'";
  }
  SetState(Euro, "12,5|");
  Before->SetFocus();
  EXPECT_EQ(Euro->Text(), "12,50");
  EXPECT_EQ(Euro->Value(), 12.5L);
}

TEST_F(DigitEdit, PublishesInTheStreamedOrder) {
  std::vector<std::string> Expected = {
      "TabStop",     "Text",        "Anchors",        "Alignment",      "AutoSelect",
      "AutoSize",    "BiDiMode",    "BorderStyle",    "Color",          "Constraints",
      "Ctl3D",       "Decimals",    "DragCursor",     "DragKind",       "DragMode",
      "Enabled",     "Font",        "HideSelection",  "ImeMode",        "ImeName",
      "MaxLength",   "DigitFormat", "OEMConvert",     "ParentBiDiMode", "ParentColor",
      "ParentCtl3D", "ParentFont",  "ParentShowHint", "PasswordChar",   "PopupMenu",
      "ReadOnly",    "ShowHint",    "StrTag",         "TabOrder",       "Value",
      "Visible"};
  Expected.insert(Expected.end(), std::begin(EditEvents), std::end(EditEvents));
  std::vector<std::string> Names;
  // Names published ahead of TabStop are skipped; from there on the order is compared too, and it
  // is the order in which a form applies the properties.
  for (const vcl::TPropInfo* P : TZelDigitEdit::ClassInfoStatic().Published())
    if (!Names.empty() || P->Name == "TabStop") Names.push_back(P->Name);
  EXPECT_EQ(Names, Expected);
  EXPECT_EQ(TZelDigitEdit::ClassInfoStatic().FindProperty("CharCase"), nullptr);
  EXPECT_EQ(&vcl::FindClass("TZelDigitEdit"), &TZelDigitEdit::ClassInfoStatic());
}

TEST_F(DigitEdit, FormWritesTextDecimalsFormatAndValueAlways) {
  auto* Set = Add<TZelDigitEdit>("Set");
  Set->SetDigitFormat(ZelUSD);
  Set->SetDecimals(3);
  Set->SetValue(-1234.5);
  Set->SetAlignment(vcl::taLeftJustify);
  Set->SetStrTag("net");
  const std::string Text = vcl::WriteComponentText(*Form);
  // Text, Decimals, DigitFormat and Value are written although they hold the values of a new edit,
  // while Alignment is left out because right-justified is the default here.
  EXPECT_EQ(ObjectBlock(Text, "Digit"),
            "  object Digit: TZelDigitEdit\n"
            "    Left = 8\n"
            "    Top = 38\n"
            "    Width = 120\n"
            "    Height = 21\n"
            "    Text = '0.00'\n"
            "    Decimals = 2\n"
            "    DigitFormat = ZelDigit\n"
            "    TabOrder = 1\n"
            "    Value = 0.000000000000000000\n"
            "  end\n");
  // Text is stored as displayed, with the currency sign and the thousand separator. Reading back
  // must parse it again when Decimals is applied.
  EXPECT_EQ(ObjectBlock(Text, "Set"),
            "  object Set: TZelDigitEdit\n"
            "    Left = 8\n"
            "    Top = 68\n"
            "    Width = 120\n"
            "    Height = 21\n"
            "    Text = '$-1,234.500'\n"
            "    Alignment = taLeftJustify\n"
            "    Decimals = 3\n"
            "    DigitFormat = ZelUSD\n"
            "    StrTag = 'net'\n"
            "    TabOrder = 2\n"
            "    Value = -1234.500000000000000000\n"
            "  end\n");

  auto Read = vcl::ReadComponentText(Text);
  auto* Back = dynamic_cast<TZelDigitEdit*>(Read->FindComponent("Set"));
  auto* Plain = dynamic_cast<TZelDigitEdit*>(Read->FindComponent("Digit"));
  ASSERT_TRUE(Back && Plain);
  EXPECT_EQ(Back->Text(), "$-1,234.500");
  EXPECT_EQ(Back->Alignment(), vcl::taLeftJustify);
  EXPECT_EQ(Plain->Alignment(), vcl::taRightJustify);
  EXPECT_EQ(Back->StrTag(), "net");
  // Writing the form that was read must give the same text, character for character.
  EXPECT_EQ(vcl::WriteComponentText(*Read), Text);
}

TEST_F(DigitEdit, FormPropertiesApplyInDeclaredOrder) {
  // Text first; Decimals and DigitFormat each show the number again; Value comes last.
  struct Row {
    const char* Props;
    const char* Text;
  };
  // In the third row the 5 is replaced by 1234.56, which one decimal rounds to 1234.6. In the last
  // row nothing follows Text, so it stays as written instead of being rendered with two decimals.
  const Row Rows[] = {
      {"Text = '5'\n Decimals = 3\n", "5.000"},
      {"Text = '5'\n Decimals = 0\n DigitFormat = ZelUSD\n", "$5"},
      {"Text = '5'\n Decimals = 1\n DigitFormat = ZelCommon\n Value = 1234.56\n", "1234.6"},
      {"Text = '1234.5'\n", "1234.5"},
  };
  for (const Row& R : Rows) {
    auto Read = vcl::ReadComponentText(
        std::string("object Form1: TForm\n object E: TZelDigitEdit\n ") + R.Props + " end\nend\n");
    EXPECT_EQ(dynamic_cast<TZelDigitEdit&>(*Read->FindComponent("E")).Text(), R.Text) << R.Props;
  }
}

// Covers a Value that is no number, an unknown format name, a string for an integer property, and
// CharCase, which this edit does not publish. The error must name the third line of the form text,
// where the property stands.
TEST_F(DigitEdit, BadValuesInAFormAreReadErrors) {
  for (const std::string Prop :
       {"Value = abc", "DigitFormat = ZelEuro", "Decimals = 'two'", "CharCase = ecUpperCase"}) {
    try {
      vcl::ReadComponentText("object Form1: TForm\n  object E: TZelDigitEdit\n    " + Prop +
                             "\n  end\nend\n");
      ADD_FAILURE() << "read: " << Prop;
    } catch (const vcl::EReadError& E) {
      EXPECT_NE(std::string(E.what()).find("line 3"), std::string::npos) << E.what();
    }
  }
}

}  // namespace
}  // namespace zel
