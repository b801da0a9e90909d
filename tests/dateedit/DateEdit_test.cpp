#include "dateedit/DateEdit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/DataTesting.h"
#include "edits/FormTesting.h"
#include "edits/ZelCustomEdit.h"
#include "vcl/Streaming.h"
#include "vcl/TypInfo.h"

namespace zel {
namespace {

using testing::ObjectBlock;
using vcl::dsBrowse;
using vcl::dsEdit;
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

// The multi-line window takes no line break from the keys (Enter is in the table above)
// nor from a paste, which ends at the first one.
TEST_F(DropDownDateEdit, PasteBringsNoLineBreakIn) {
  WS.SetClipboardText("2025\r\n12");
  testing::SetState(Edit, "|2024-03-05");
  Stroke(vcl::VK_INSERT, {vcl::ssShift});
  EXPECT_EQ(Edit->Text(), "2025-03-05");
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
  // The data-aware edit adds its link's two after them.
  Expected.insert(Expected.end(), {"DataSource", "DataField"});
  Names.clear();
  for (const vcl::TPropInfo* P : TZelDBDateEdit::ClassInfoStatic().Published())
    Names.push_back(P->Name);
  EXPECT_EQ(Names, Expected);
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

// ---- The data-aware edit

// A shown form on a database of each engine: a string edit first in tab order (it has the
// focus) and the data-aware date edit after it, bound to the date column due of a live query
// over t with the rows (1, 2024-03-05), (2, null), (3, 1899-12-31). BeforeEdit of the query,
// the edit's OnExit, beeps and reported errors write to the log.
class DBDateEdit : public testing::FormTestOn<vcl::DataTest> {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    if (IsSkipped()) return;
    Db->Execute(std::string("CREATE TABLE t (id ") + AutoKey() + ", due DATE)");
    Db->Execute("INSERT INTO t (due) VALUES ('2024-03-05'), (NULL), ('1899-12-31')");
    Before = Add<TZelStringEdit>("Before");
    Edit = Add<TZelDBDateEdit>("Due");
    Edit->SetOnExit([this](vcl::TObject*) { Log.push_back("exit: " + Edit->Text()); });
    Source = new vcl::TDataSource(Form.get());
    Q = OpenQuery("SELECT id, due FROM t ORDER BY id");
    Q->SetBeforeEdit([this](vcl::TDataSet*) { Log.push_back("edit"); });
    Source->SetDataSet(Q);
    Edit->SetDataSource(Source);
    Edit->SetDataField("due");
    Form->Show();
    Enter();
    TakeLog();
  }

  void Enter() {
    Before->SetFocus();
    Tab();
  }
  void Leave() { Stroke(vcl::VK_TAB, {vcl::ssShift}, '\t'); }
  // The stored date of row Id as the other connection reads it ("" for null).
  std::string Stored(int Id) {
    return Peek((IsPostgres() ? "SELECT CAST(due AS TEXT) FROM t WHERE id = "
                              : "SELECT due FROM t WHERE id = ") +
                std::to_string(Id));
  }

  TZelStringEdit* Before = nullptr;
  TZelDBDateEdit* Edit = nullptr;
  vcl::TDataSource* Source = nullptr;
  vcl::TQuery* Q = nullptr;
};

TEST_P(DBDateEdit, ShowsTheFieldAndFollowsTheRecord) {
  EXPECT_EQ(Edit->Text(), "2024-03-05");
  EXPECT_EQ(Edit->DateStr(), "2024-03-05");
  Q->Next();
  EXPECT_EQ(Edit->Text(), EmptyDateText);
  EXPECT_EQ(Edit->DateStr(), "");
  Q->Next();
  EXPECT_EQ(Edit->Text(), "1899-12-31");  // shown, though the exit check refuses it
  Q->Close();
  EXPECT_EQ(Edit->Text(), "1899-12-31");  // the last date stays
  EXPECT_EQ(Edit->DataLink()->Field(), nullptr);
}

TEST_P(DBDateEdit, NewEditIsEmptyAndUnbound) {
  TZelDBDateEdit Fresh(nullptr);
  EXPECT_EQ(Fresh.Text(), EmptyDateText);
  EXPECT_EQ(Fresh.DateStr(), "");
  EXPECT_EQ(Fresh.DataSource(), nullptr);
  EXPECT_EQ(Fresh.DataField(), "");
  EXPECT_EQ(Fresh.DataLink()->Control(), &Fresh);
}

TEST_P(DBDateEdit, TypingAsksForEditModeOnceAndLeavingWritesTheDate) {
  Edit->SetSelStart(9);
  TypeChar('7');  // the first key asks before it is processed
  EXPECT_EQ(TakeLog(), Lines{"edit"});
  EXPECT_EQ(Q->State(), dsEdit);
  Edit->SetSelStart(6);
  TypeChar('4');
  EXPECT_EQ(TakeLog(), Lines{});  // editing already: no second request
  ASSERT_EQ(Edit->Text(), "2024-04-07");
  Leave();
  EXPECT_EQ(TakeLog(), Lines{"exit: 2024-04-07"});
  EXPECT_TRUE(Before->Focused());
  EXPECT_EQ(Q->FieldByName("due")->AsDateTime(), vcl::EncodeDate(2024, 4, 7));
  Q->Post();
  EXPECT_EQ(Stored(1), "2024-04-07");
}

TEST_P(DBDateEdit, EscapeRestoresTheFieldAndGoesNoFurther) {
  std::string Presses;
  Edit->SetOnKeyPress([&](vcl::TObject*, char& Key) { Presses += Key == 0 ? '0' : Key; });
  Edit->SetSelStart(0);
  TypeChar('1');
  ASSERT_EQ(Edit->Text(), "1024-03-05");
  Stroke(vcl::VK_ESCAPE, {}, '\x1b');
  EXPECT_EQ(Edit->Text(), "2024-03-05");
  EXPECT_EQ(Presses, "10");
  Leave();  // the mark is cleared: nothing is written
  EXPECT_EQ(Q->FieldByName("due")->AsDateTime(), vcl::EncodeDate(2024, 3, 5));
  EXPECT_FALSE(Q->Modified());
}

TEST_P(DBDateEdit, DeleteAsksForEditModeEvenWhenItIsDropped) {
  Edit->SetIsAllowNull(false);
  Edit->SelectAll();
  Stroke(vcl::VK_DELETE);
  EXPECT_EQ(TakeLog(), Lines{"edit"});
  EXPECT_EQ(Edit->Text(), "2024-03-05");
  Q->Cancel();
  Stroke(vcl::VK_INSERT, {vcl::ssShift});  // Shift+Insert asks too
  EXPECT_EQ(TakeLog(), Lines{"edit"});
}

TEST_P(DBDateEdit, EmptiedDateWritesNullAndAnEmptyFieldWritesNothing) {
  Edit->SelectAll();
  Stroke(vcl::VK_DELETE);
  ASSERT_EQ(Edit->Text(), EmptyDateText);
  Leave();
  EXPECT_TRUE(Q->FieldByName("due")->IsNull());
  Q->Post();
  EXPECT_EQ(Stored(1), "");

  Q->Next();  // the row without a date
  ASSERT_EQ(Edit->Text(), EmptyDateText);
  Enter();
  Leave();
  EXPECT_EQ(Q->State(), dsBrowse);
  EXPECT_FALSE(Q->Modified());
}

TEST_P(DBDateEdit, ImpossibleDateIsOfferedToTheFieldThenRefused) {
  Edit->SetSelStart(5);
  TypeChar('1');
  TypeChar('3');
  TypeChar('0');
  TypeChar('1');
  ASSERT_EQ(Edit->Text(), "2024-13-01");
  TakeLog();
  Leave();
  // The field cannot take it: the user is told, then the date check beeps.
  const Lines Seen = TakeLog();
  ASSERT_EQ(Seen.size(), 2u);
  EXPECT_EQ(Seen[0].rfind("error: EConvertError: ", 0), 0u) << Seen[0];
  EXPECT_EQ(Seen[1], "beep");
  EXPECT_TRUE(Edit->Focused());
  EXPECT_EQ(Edit->Text(), "2024-13-01");
  Stroke(vcl::VK_ESCAPE, {}, '\x1b');
  EXPECT_EQ(Edit->Text(), "2024-03-05");
  Leave();
  EXPECT_TRUE(Before->Focused());
}

TEST_P(DBDateEdit, DateBefore1900IsShownButNotLeft) {
  Q->Last();
  ASSERT_EQ(Edit->Text(), "1899-12-31");
  Leave();
  EXPECT_EQ(TakeLog(), Lines{"beep"});
  EXPECT_TRUE(Edit->Focused());
  EXPECT_FALSE(Q->Modified());  // nothing typed, nothing written
  Stroke(vcl::VK_ESCAPE, {}, '\x1b');
  EXPECT_EQ(Edit->Text(), "1899-12-31");
  Edit->SelectAll();
  Stroke(vcl::VK_DELETE);
  Leave();
  EXPECT_TRUE(Before->Focused());
  EXPECT_TRUE(Q->FieldByName("due")->IsNull());
}

TEST_P(DBDateEdit, PickedDateWithoutEditModeIsReportedAndKeepsTheFocus) {
  Edit->Button()->HandleMouseClick(5, 5);
  TfrmCalendar* Popup = Edit->CalendarForm();
  ASSERT_TRUE(Popup->Visible());
  Popup->Calendar()->SetDate(vcl::EncodeDate(2024, 3, 20));
  vcl::SetCursorPos(Popup->ClientToScreen(vcl::Point(100, 80)));
  Popup->Calendar()->HandleMouseClick(99, 79);
  ASSERT_EQ(Edit->Text(), "2024-03-20");
  EXPECT_EQ(Q->State(), dsBrowse);  // a pick does not ask for edit mode
  TakeLog();
  Leave();
  const Lines Seen = TakeLog();
  ASSERT_EQ(Seen.size(), 2u);
  EXPECT_EQ(Seen[0].rfind("error: EDatabaseError: ", 0), 0u) << Seen[0];
  EXPECT_EQ(Seen[1], "exit: 2024-03-20");  // the date check still runs
  EXPECT_TRUE(Edit->Focused());
  // Still marked: the next exit tries again; Escape reads the field and clears the mark.
  Leave();
  EXPECT_EQ(TakeLog().front().rfind("error: EDatabaseError: ", 0), 0u);
  Stroke(vcl::VK_ESCAPE, {}, '\x1b');
  EXPECT_EQ(Edit->Text(), "2024-03-05");
  Leave();
  EXPECT_TRUE(Before->Focused());
}

TEST_P(DBDateEdit, DestroyedDataSourceIsForgotten) {
  delete Source;
  EXPECT_EQ(Edit->DataSource(), nullptr);
  EXPECT_EQ(Edit->DataLink()->Field(), nullptr);
  Edit->SetSelStart(9);
  TypeChar('1');  // no field: nothing to ask, nothing fails
  Leave();
  EXPECT_TRUE(Before->Focused());
}

TEST_P(DBDateEdit, FormReadEditShowsTheFieldNotTodayAndWritesNothing) {
  const std::string Text =
      "object F: TForm\n"
      "  object Q2: TQuery\n"
      "    DatabaseName = '" +
      Address() +
      "'\n"
      "    RequestLive = True\n"
      "    SQL.Strings = ('SELECT id, due FROM t ORDER BY id')\n"
      "    Active = True\n"
      "  end\n"
      "  object S: TDataSource\n"
      "    DataSet = Q2\n"
      "  end\n"
      "  object D: TZelDBDateEdit\n"
      "    DataSource = S\n"
      "    DataField = 'due'\n"
      "  end\n"
      "end\n";
  std::unique_ptr<vcl::TComponent> Read = vcl::ReadComponentText(Text);
  auto& F = static_cast<vcl::TForm&>(*Read);
  auto* D = static_cast<TZelDBDateEdit*>(F.FindComponent("D"));
  auto* Q2 = static_cast<vcl::TQuery*>(F.FindComponent("Q2"));
  F.Show();
  ASSERT_TRUE(D->HandleAllocated());
  EXPECT_EQ(D->Text(), "2024-03-05");
  ASSERT_EQ(F.ActiveControl(), D);
  TakeLog();
  F.SetFocusedControl(nullptr);  // leaving writes nothing, so nothing fails in browse mode
  EXPECT_EQ(TakeLog(), Lines{});
  EXPECT_EQ(Q2->State(), dsBrowse);
}

INSTANTIATE_TEST_SUITE_P(Engines, DBDateEdit, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& Info) { return Info.param; });

}  // namespace
}  // namespace zel
