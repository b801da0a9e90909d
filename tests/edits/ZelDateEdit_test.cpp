/*
 * Drives the date edit on a headless form and checks what it shows, what it accepts when the focus
 * leaves it, and how it is stored in a form. The fixture sets up three edits in tab order whose
 * handlers write to a log; a test types through TypeDate, moves the focus with Tab, then compares
 * the log, the focus and the text. TakeLog hands back the lines gathered so far and empties the
 * log, so tests call it after typing to keep only what the move itself causes. The later tests use
 * the setters and the form reader directly, with no keys involved.
 */
#include "edits/ZelDateEdit.h"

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
using vcl::HeadlessPeer;
using Lines = std::vector<std::string>;

// A shown form: a string edit, the date edit, and another string edit after it in tab order.
// The date edit's OnExit and the next edit's OnEnter write to the log.
class DateEdit : public testing::FormTest {
 public:
  // The order of the Add calls gives the tab order and the position, which other tests depend on:
  // Date is expected at TabOrder 1 and Top 38, and an edit added later by a test gets TabOrder 3.
  DateEdit() {
    Before = Add<TZelStringEdit>("Before");
    Edit = Add<TTZelDateEdit>("Date");
    After = Add<TZelStringEdit>("After");
    Edit->SetOnExit([this](vcl::TObject*) { Log.push_back("exit Date: " + Edit->Text()); });
    After->SetOnEnter([this](vcl::TObject*) { Log.push_back("enter After"); });
    Form->Show();
  }

  // Types Date into the focused edit as a user does: everything blanked first, then each
  // digit typed and each blank stepped over with Right; the caret passes the separators.
  void TypeDate(const std::string& Date) {
    // Home then Shift+End selects the whole text, and Delete blanks the digits while the mask
    // keeps its separators. The second Home puts the caret back on the first digit.
    Stroke(vcl::VK_HOME);
    Stroke(vcl::VK_END, {vcl::ssShift});
    Stroke(vcl::VK_DELETE);
    Stroke(vcl::VK_HOME);
    for (char C : Date) {
      if (C >= '0' && C <= '9')
        TypeChar(C);
      else if (C == ' ')
        Stroke(vcl::VK_RIGHT);
    }
    // Separators in Date are never typed, so this also proves that they stand where the current
    // mask has them. A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_EQ(Edit->Text(), Date);
  }

  TZelStringEdit* Before;
  TTZelDateEdit* Edit;
  TZelStringEdit* After;
};

TEST_F(DateEdit, NewEditShowsTodayInYearMonthDayWithHyphens) {
  auto* Fresh = new TTZelDateEdit(Form.get());
  EXPECT_EQ(Fresh->Text(), vcl::FormatDateTime("yyyy-mm-dd", vcl::Date()));
  EXPECT_EQ(Fresh->Value(), vcl::Date());
  // The mask has three parts: the digit places, a 1 that keeps the separators in Text, and a space
  // as the blank character. This is why an emptied date reads "    -  -  " and not "".
  EXPECT_EQ(Fresh->EditMask(), "9999-99-99;1; ");
  EXPECT_EQ(Fresh->DateOrder(), ZelYMD);
  EXPECT_EQ(Fresh->DateSeparator(), ZelHyphen);
  EXPECT_EQ(Fresh->Alignment(), vcl::taLeftJustify);
  EXPECT_EQ(Fresh->StrTag(), "");
}

// A blank field counts as zero. All three fields zero is the blank date and passes, but a zero in
// only some of them is refused, as in "    -05-03". Short fields are padded: "24  -05-03" becomes
// year 0024, not 2024. Leap years follow the century rule, so 2000-02-29 passes and 1900-02-29
// does not.
TEST_F(DateEdit, ExitValidation) {
  struct Row {
    const char* Typed;
    const char* After;  // the text once the focus has left; nullptr: refused
  };
  const Row Rows[] = {
      {"2024-02-29", "2024-02-29"}, {"2000-02-29", "2000-02-29"}, {"2023-02-29", nullptr},
      {"1900-02-29", nullptr},      {"2023-02-28", "2023-02-28"}, {"2024-02-30", nullptr},
      {"2024-04-31", nullptr},      {"2024-06-31", nullptr},      {"2024-06-30", "2024-06-30"},
      {"2024-05-31", "2024-05-31"}, {"2024-05-32", nullptr},      {"2024-13-01", nullptr},
      {"2024-00-10", nullptr},      {"2024-01-00", nullptr},      {"    -05-03", nullptr},
      {"    -05-  ", nullptr},      {"0000-05-03", nullptr},      {"    -  -  ", "    -  -  "},
      {"0000-00-00", "    -  -  "}, {"24  -05-03", "0024-05-03"}, {"2024-5 -3 ", "2024-05-03"},
      {"0001-01-01", "0001-01-01"}, {"9999-12-31", "9999-12-31"},
  };
  for (const Row& R : Rows) {
    // After a refused row the edit still has the focus, after an accepted one After has it; this
    // call gives both the same start.
    Edit->SetFocus();
    TypeDate(R.Typed);
    TakeLog();
    Tab();
    // OnExit sees the text as typed, before it is rewritten: for "2024-5 -3 " the log holds just
    // that, while the edit ends up with "2024-05-03".
    const std::string Exit = std::string("exit Date: ") + R.Typed;
    if (R.After) {
      EXPECT_EQ(TakeLog(), (Lines{Exit, "enter After"})) << R.Typed;
      EXPECT_TRUE(After->Focused()) << R.Typed;
      EXPECT_EQ(Edit->Text(), R.After);
    } else {
      EXPECT_EQ(TakeLog(), (Lines{Exit, "beep"})) << R.Typed;  // OnExit, then the beep
      EXPECT_TRUE(Edit->Focused()) << R.Typed;
      EXPECT_EQ(Edit->Text(), R.Typed);
    }
    // The native control must show the same text as the component, both after a rewrite and after
    // a refusal.
    EXPECT_EQ(HeadlessPeer(*Edit)->Text(), Edit->Text());
  }
  EXPECT_EQ(WS.Messages(), Lines{});  // a beep, never a message
}

TEST_F(DateEdit, RefusedDateKeepsTheFocusUntilCorrected) {
  Edit->SetFocus();
  TypeDate("2024-02-30");
  TakeLog();
  Tab();
  After->HandleMouseClick(5, 5);  // a click elsewhere asks the form for the move too
  // Each attempt runs the full check again, so OnExit and the beep come once per attempt.
  EXPECT_EQ(TakeLog(), (Lines{"exit Date: 2024-02-30", "beep", "exit Date: 2024-02-30", "beep"}));
  EXPECT_TRUE(Edit->Focused());
  EXPECT_EQ(WS.Beeps(), 2);

  // End puts the caret behind the last digit; the two backspaces blank the day 30 and 29 is typed
  // in its place.
  Stroke(vcl::VK_END);
  Type("\b\b29");
  EXPECT_EQ(Edit->Text(), "2024-02-29");
  Tab();
  EXPECT_EQ(TakeLog(), (Lines{"exit Date: 2024-02-29", "enter After"}));
}

// Hidden or disabled with an impossible date, the edit still checks it as it loses the focus:
// OnExit, the beep; it cannot take the focus back, and that is no error.
TEST_F(DateEdit, FocusTakenAwayStillChecksTheDate) {
  for (const bool Hide : {true, false}) {
    Edit->SetFocus();
    TypeDate("2024-02-30");
    TakeLog();
    if (Hide)
      Edit->SetVisible(false);
    else
      Edit->SetEnabled(false);
    EXPECT_EQ(TakeLog(), (Lines{"exit Date: 2024-02-30", "beep"})) << Hide;
    EXPECT_FALSE(Edit->Focused());
    // The focus goes to no control at all, not to the next one in tab order.
    EXPECT_EQ(Focused(), nullptr);
    // Both properties are restored whichever was changed, so that the second pass can focus the
    // edit again.
    Edit->SetVisible(true);
    Edit->SetEnabled(true);
  }
}

TEST_F(DateEdit, ValueOfAnImpossibleDateIsAConversionError) {
  std::string Seen;
  // This replaces the fixture's logging handler. It catches the error itself, so the exit goes on
  // to the date check as usual.
  Edit->SetOnExit([&](vcl::TObject*) {
    try {
      Edit->Value();
      Seen = "read";
    } catch (const vcl::EConvertError&) {
      Seen = "EConvertError";
    }
  });
  Edit->SetFocus();
  TypeDate("2024-02-30");
  Tab();
  EXPECT_EQ(Seen, "EConvertError");
  EXPECT_THROW(Edit->Value(), vcl::EConvertError);  // after the refused exit as well
}

TEST_F(DateEdit, OrderAndSeparatorRewriteTheDateInTheNewLayout) {
  struct Row {
    TZelDateOrder Order;
    TZelDateSeparator Separator;
    const char* Mask;
    const char* Text;
  };
  // The day 31 cannot be a month, so a swap of day and month would show at once. Each setter reads
  // the fields in the old layout and writes them in the new one: 2024-12-31 becomes 31-12-2024
  // under ZelDMY.
  const Row Rows[] = {
      {ZelYMD, ZelHyphen, "9999-99-99;1; ", "2024-12-31"},
      {ZelDMY, ZelHyphen, "99-99-9999;1; ", "31-12-2024"},
      {ZelDMY, ZelDot, "99.99.9999;1; ", "31.12.2024"},
      {ZelMDY, ZelDot, "99.99.9999;1; ", "12.31.2024"},
      {ZelMDY, ZelHyphen, "99-99-9999;1; ", "12-31-2024"},
      {ZelYMD, ZelDot, "9999.99.99;1; ", "2024.12.31"},
  };
  const vcl::TDateTime Day = vcl::EncodeDate(2024, 12, 31);
  Edit->SetValue(Day);
  for (const Row& R : Rows) {
    Edit->SetDateOrder(R.Order);
    Edit->SetDateSeparator(R.Separator);
    EXPECT_EQ(Edit->EditMask(), R.Mask);
    EXPECT_EQ(Edit->Text(), R.Text);
    EXPECT_EQ(Edit->Value(), Day) << R.Text;
  }

  // Typing follows the layout in force.
  Edit->SetDateOrder(ZelDMY);
  Edit->SetFocus();
  TypeDate("03.05.2024");
  Tab();
  EXPECT_TRUE(After->Focused());
  EXPECT_EQ(Edit->Value(), vcl::EncodeDate(2024, 5, 3));
}

TEST_F(DateEdit, SettingTheSameOrderWritesAPartDateInFull) {
  Edit->SetFocus();
  TypeDate("2024-5 -  ");
  // Setting the order already in force is no shortcut: the fields are read as 2024, 5 and 0 and
  // written padded. No check for a real date is made here, so day 00 stays.
  Edit->SetDateOrder(ZelYMD);
  EXPECT_EQ(Edit->Text(), "2024-05-00");
  TypeDate("0000-00-00");
  // With all three fields zero the rewrite gives the blank text instead of zeros.
  Edit->SetDateSeparator(ZelHyphen);
  EXPECT_EQ(Edit->Text(), "    -  -  ");
}

TEST_F(DateEdit, ValueZeroIsTheBlankText) {
  Edit->SetValue(0);
  EXPECT_EQ(Edit->Text(), "    -  -  ");
  EXPECT_EQ(Edit->AsText(), "    -  -  ");
  EXPECT_EQ(Edit->Value(), 0);

  Edit->SetValue(vcl::EncodeDate(2024, 5, 3) + 0.75);  // the time of day is dropped
  EXPECT_EQ(Edit->Text(), "2024-05-03");
  EXPECT_EQ(Edit->Value(), vcl::EncodeDate(2024, 5, 3));

  // Only an exact 0 gives the blank text. 0.5 is rendered as its day, so the blank text and
  // 1899-12-30 both read back as 0.
  Edit->SetValue(0.5);  // inside the day whose value is 0
  EXPECT_EQ(Edit->Text(), "1899-12-30");
  EXPECT_EQ(Edit->Value(), 0);

  // Four year digits: a date past 9999-12-31 is refused and the text stays.
  EXPECT_THROW(Edit->SetValue(vcl::EncodeDate(9999, 12, 31) + 1), vcl::EConvertError);
  EXPECT_EQ(Edit->Text(), "1899-12-30");
}

TEST_F(DateEdit, PublishesTheDateThroughValueOnly) {
  std::vector<std::string> Expected = {
      "Alignment",   "DateOrder",      "DateSeparator",  "StrTag",      "Value",
      "AsText",      "Anchors",        "AutoSelect",     "AutoSize",    "BiDiMode",
      "BorderStyle", "Color",          "Constraints",    "Ctl3D",       "DragCursor",
      "DragKind",    "DragMode",       "Enabled",        "Font",        "ImeMode",
      "ImeName",     "MaxLength",      "ParentBiDiMode", "ParentColor", "ParentCtl3D",
      "ParentFont",  "ParentShowHint", "PasswordChar",   "PopupMenu",   "ReadOnly",
      "ShowHint",    "TabOrder",       "TabStop",        "Visible"};
  Expected.insert(Expected.end(), std::begin(EditEvents), std::end(EditEvents));
  const vcl::TClassInfo& Class = TTZelDateEdit::ClassInfoStatic();
  std::vector<std::string> Names;
  // Names published ahead of Alignment are skipped; from there on each one is kept, so the
  // comparison covers the order as well as the names.
  for (const vcl::TPropInfo* P : Class.Published())
    if (!Names.empty() || P->Name == "Alignment") Names.push_back(P->Name);
  EXPECT_EQ(Names, Expected);
  for (const char* Hidden : {"Text", "EditMask", "CharCase", "HideSelection", "OEMConvert"})
    EXPECT_EQ(Class.FindProperty(Hidden), nullptr) << Hidden;
  EXPECT_EQ(&vcl::FindClass("TTZelDateEdit"), &Class);
}

TEST_F(DateEdit, FormStoresLayoutBeforeValue) {
  Edit->SetValue(vcl::EncodeDate(2024, 5, 3));
  auto* Dotted = Add<TTZelDateEdit>("Dotted");
  Dotted->SetDateOrder(ZelDMY);
  Dotted->SetDateSeparator(ZelDot);
  Dotted->SetValue(vcl::EncodeDate(2024, 5, 3));
  Dotted->SetAlignment(vcl::taRightJustify);
  Dotted->SetStrTag("due");
  auto* Empty = Add<TTZelDateEdit>("Empty");
  // A new edit shows today, so the zero has to be stored for the blank date to survive reading
  // back.
  Empty->SetValue(0);
  const std::string Text = vcl::WriteComponentText(*Form);
  // Value counts days from 1899-12-30, which makes 2024-05-03 number 45415. DateOrder and
  // DateSeparator are written even at their defaults and come before Value, while the default
  // Alignment and the empty StrTag are left out.
  EXPECT_EQ(ObjectBlock(Text, "Date"),
            "  object Date: TTZelDateEdit\n"
            "    Left = 8\n"
            "    Top = 38\n"
            "    Width = 120\n"
            "    Height = 21\n"
            "    DateOrder = ZelYMD\n"
            "    DateSeparator = ZelHyphen\n"
            "    Value = 45415.000000000000000000\n"
            "    TabOrder = 1\n"
            "  end\n");
  EXPECT_EQ(ObjectBlock(Text, "Dotted"),
            "  object Dotted: TTZelDateEdit\n"
            "    Left = 8\n"
            "    Top = 98\n"
            "    Width = 120\n"
            "    Height = 21\n"
            "    Alignment = taRightJustify\n"
            "    DateOrder = ZelDMY\n"
            "    DateSeparator = ZelDot\n"
            "    StrTag = 'due'\n"
            "    Value = 45415.000000000000000000\n"
            "    TabOrder = 3\n"
            "  end\n");

  auto Read = vcl::ReadComponentText(Text);
  auto& Back = dynamic_cast<TTZelDateEdit&>(*Read->FindComponent("Dotted"));
  EXPECT_EQ(Back.Text(), "03.05.2024");
  EXPECT_EQ(Back.EditMask(), "99.99.9999;1; ");
  EXPECT_EQ(Back.Alignment(), vcl::taRightJustify);
  EXPECT_EQ(Back.StrTag(), "due");
  EXPECT_EQ(dynamic_cast<TTZelDateEdit&>(*Read->FindComponent("Empty")).Text(), "    -  -  ");
  EXPECT_EQ(vcl::WriteComponentText(*Read), Text);
}

TEST_F(DateEdit, FormCannotSetTextOrMask) {
  // AsText is published but cannot be set from a form; EditMask and Text are not published at all.
  // The last two entries fail on their values. Each property stands on the third line of the form
  // text, which the error must name.
  for (const std::string Prop : {"EditMask = '99'", "Text = '2024-01-01'", "AsText = '2024-01-01'",
                                 "DateOrder = ZelYDM", "Value = 'tomorrow'"}) {
    try {
      vcl::ReadComponentText("object Form1: TForm\n  object D: TTZelDateEdit\n    " + Prop +
                             "\n  end\nend\n");
      ADD_FAILURE() << "read: " << Prop;
    } catch (const vcl::EReadError& E) {
      EXPECT_NE(std::string(E.what()).find("line 3"), std::string::npos) << E.what();
    }
  }
}

// Only a program can put a letter into a field, by taking the mask away first.
TEST_F(DateEdit, FieldThatIsNoNumberStopsTheOperationThatReadsIt) {
  Edit->SetEditMask("");
  Edit->SetText("20x4-05-03");
  EXPECT_THROW(Edit->Value(), vcl::EConvertError);
  // The setters read the fields before they store anything, so after the error the order,
  // separator, mask and text are all as they were.
  EXPECT_THROW(Edit->SetDateOrder(ZelDMY), vcl::EConvertError);
  EXPECT_THROW(Edit->SetDateSeparator(ZelDot), vcl::EConvertError);
  EXPECT_EQ(Edit->DateOrder(), ZelYMD);
  EXPECT_EQ(Edit->DateSeparator(), ZelHyphen);
  EXPECT_EQ(Edit->EditMask(), "");
  EXPECT_EQ(Edit->Text(), "20x4-05-03");

  Edit->SetFocus();
  TakeLog();
  Tab();  // neither beep nor refocus: the error is reported instead
  EXPECT_EQ(TakeLog(), (Lines{"exit Date: 20x4-05-03",
                              "error: EConvertError: '20x4' is not a valid integer"}));
  EXPECT_EQ(WS.Beeps(), 0);
  EXPECT_EQ(Edit->Text(), "20x4-05-03");
}

TEST_F(DateEdit, BadMaskIsRefusedAndTheDateMaskStays) {
  Edit->SetValue(vcl::EncodeDate(2024, 5, 3));
  try {
    Edit->SetEditMask("9999-99-99;2; ");
    ADD_FAILURE() << "no error";
  } catch (const vcl::EMaskError& E) {
    // The message must quote the refused mask.
    EXPECT_NE(std::string(E.what()).find("9999-99-99;2; "), std::string::npos) << E.what();
  }
  EXPECT_EQ(Edit->EditMask(), "9999-99-99;1; ");
  EXPECT_EQ(Edit->Text(), "2024-05-03");
}

}  // namespace
}  // namespace zel
