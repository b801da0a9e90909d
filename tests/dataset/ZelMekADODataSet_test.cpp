#include "dataset/ZelMekADODataSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "data/DataTesting.h"
#include "vcl/DBCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Scope.h"
#include "vcl/Streaming.h"
#include "vcl/data/DataLink.h"
#include "vcl/widgetset/headless/HeadlessWidgetSet.h"

namespace zel {
namespace {

using vcl::dsBrowse;
using vcl::dsEdit;
using vcl::EAbort;
using vcl::TDataSet;

// The dataset with a window on the bookmark its duplicate check holds.
class TProbedDataSet : public TZelDataSet {
 public:
  using TZelDataSet::TZelDataSet;
  const vcl::TBookmark& HeldBookmark() const { return FBookmark; }
};

// Values of one row of table t: code, part, day; nullptr is null.
struct TRow {
  const char* Code;
  const char* Part = "1";
  const char* Day = nullptr;
};

// A table t on each engine and a guarded query on it whose application handlers, like the
// message boxes of the headless window system, write into one log.
class ZelDataSetTest : public vcl::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    if (IsSkipped()) return;
    Db->Execute(std::string("CREATE TABLE t (id ") + AutoKey() +
                ", code VARCHAR(20), part INTEGER, day DATE, note VARCHAR(40))");
    WS.ClearLog();
    WS.SetListener([this](const std::string& Line) {
      Log.push_back(Line);
      if (!Q) return;
      MessageRecNos.push_back(Q->RecNo());
      MessageWhileDisabled.push_back(Q->ControlsDisabled());
    });
  }
  void TearDown() override {
    WS.SetListener({});
    DataTest::TearDown();
  }

  void AddRows(const std::vector<TRow>& Rows) {
    auto Literal = [](const char* V) {
      return V ? "'" + std::string(V) + "'" : std::string("NULL");
    };
    for (const TRow& R : Rows)
      Db->Execute("INSERT INTO t (code, part, day) VALUES (" + Literal(R.Code) + ", " +
                  Literal(R.Part) + ", " + Literal(R.Day) + ")");
  }

  // The guarded query over t in id order, open, with Keys tagged as the key.
  TProbedDataSet* OpenGuarded(const std::vector<std::string>& Keys) {
    Q = new TProbedDataSet(Form.get());
    Q->SetName("qT");
    Q->SetDatabaseName(Address());
    Q->SetRequestLive(true);
    Q->SQL()->SetText("SELECT id, code, part, day, note FROM t ORDER BY id");
    Q->SetHintMessage("Taken");
    auto Note = [this](const char* Name) {
      return vcl::TDataSetNotifyEvent([this, Name](TDataSet*) { Log.push_back(Name); });
    };
    Q->SetBeforePost(Note("BeforePost"));
    Q->SetAfterPost(Note("AfterPost"));
    Q->SetBeforeEdit(Note("BeforeEdit"));
    Q->SetAfterEdit(Note("AfterEdit"));
    Q->SetBeforeInsert(Note("BeforeInsert"));
    Q->SetBeforeScroll(Note("BeforeScroll"));
    Q->SetAfterScroll(Note("AfterScroll"));
    Q->Open();
    for (const std::string& Key : Keys) Q->FieldByName(Key)->SetTag(TZelDataSet::KeyFieldTag);
    Take();
    return Q;
  }

  void Write(const TRow& R) {
    auto Set = [this](const char* Field, const char* V) {
      if (V)
        Q->FieldByName(Field)->SetAsString(V);
      else
        Q->FieldByName(Field)->Clear();
    };
    Set("code", R.Code);
    Set("part", R.Part);
    Set("day", R.Day);
  }

  std::string Take() {
    std::string Text = vcl::Joined(Log);
    Log.clear();
    return Text;
  }
  std::string Rows() { return Peek("SELECT COUNT(*) FROM t"); }

  vcl::THeadlessWidgetSet& WS = vcl::HeadlessWidgetSet();
  TProbedDataSet* Q = nullptr;
  std::vector<std::string> Log;
  std::vector<int> MessageRecNos;
  std::vector<bool> MessageWhileDisabled;
};

const char* const Duplicate = "BeforePost AfterPost message: Taken BeforeEdit AfterEdit";
const char* const Unique = "BeforePost AfterPost";

// After each post the check looks for another record with the posted key. The log shows the
// application's handlers: its scroll handlers never run, though the check moves the cursor
// over every record. On a duplicate the message shows while the cursor stands on the second
// match; afterwards the cursor is back on the posted record, which is written either way.
TEST_P(ZelDataSetTest, PostLooksForAnotherRecordWithTheSameKey) {
  struct Case {
    const char* Name;
    std::vector<TRow> Rows;
    std::vector<std::string> Keys;
    int Edit;  // the record to edit, from 1; 0 appends
    TRow Posted;
    int MessageAt;  // RecNo while the message shows; 0: no duplicate
    int RecNoAfter;
  } Cases[] = {
      {"no key field", {{"a"}, {"a"}}, {}, 1, {"a"}, 0, 1},
      {"the only record", {}, {"code"}, 0, {"a"}, 0, 1},
      {"first record, the second has its key", {{"a"}, {"b"}, {"c"}}, {"code"}, 1, {"b"}, 2, 1},
      {"last record, an earlier one has its key", {{"a"}, {"b"}, {"c"}}, {"code"}, 0, {"b"}, 4, 4},
      {"middle record, a later one has its key", {{"a"}, {"b"}, {"c"}}, {"code"}, 2, {"c"}, 3, 2},
      {"two keys, one of them equal",
       {{"a", "1"}, {"b", "2"}},
       {"code", "part"},
       2,
       {"a", "2"},
       0,
       2},
      {"two keys, both equal", {{"a", "1"}, {"b", "2"}}, {"code", "part"}, 2, {"a", "1"}, 2, 2},
      {"letter case differs", {{"ABC"}, {"x"}}, {"code"}, 2, {"abc"}, 0, 2},
      {"a trailing blank differs", {{"abc"}, {"x"}}, {"code"}, 2, {"abc "}, 0, 2},
      {"integer key", {{"x", "7"}, {"y", "8"}}, {"part"}, 2, {"y", "7"}, 2, 2},
      {"date key",
       {{"x", "1", "2024-03-05"}, {"y", "2", "2024-03-06"}},
       {"day"},
       0,
       {"z", "3", "2024-03-05"},
       3,
       3},
      {"null key beside null keys", {{nullptr}, {nullptr}, {"a"}}, {"code"}, 1, {nullptr}, 0, 1},
      {"null key, the other key equal",
       {{nullptr, "1"}},
       {"code", "part"},
       0,
       {nullptr, "1"},
       0,
       2},
      {"posted key made null", {{"a"}, {"b"}}, {"code"}, 2, {nullptr}, 0, 2},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    Db->Execute("DELETE FROM t");
    AddRows(C.Rows);
    MessageRecNos.clear();
    OpenGuarded(C.Keys);
    if (C.Edit) {
      Q->SetRecNo(C.Edit);
      Q->Edit();
    } else {
      Q->Append();
    }
    Write(C.Posted);
    Take();
    const bool Found = C.MessageAt != 0;

    EXPECT_NO_THROW(Q->Post());
    EXPECT_EQ(Take(), Found ? Duplicate : Unique);
    EXPECT_EQ(MessageRecNos, Found ? std::vector<int>{C.MessageAt} : std::vector<int>{});
    EXPECT_EQ(Q->RecNo(), C.RecNoAfter);
    EXPECT_EQ(Q->FieldByName("code")->AsString(), C.Posted.Code ? C.Posted.Code : "");
    EXPECT_EQ(Q->State(), Found ? dsEdit : dsBrowse);
    EXPECT_EQ(Q->DuplicatePending(), Found);
    EXPECT_FALSE(Q->Modified());
    EXPECT_FALSE(Q->ControlsDisabled());
    EXPECT_FALSE(Q->HeldBookmark());
    EXPECT_EQ(Rows(), std::to_string(C.Rows.size() + (C.Edit ? 0 : 1)));
    Q->Cancel();
    delete Q;
    Q = nullptr;
  }
}

// While the duplicate stands unchanged the record is held: an unchanged post writes nothing,
// a move shows the message and stays, an insert is refused silently. Edit and Cancel work;
// a modified post clears the hold and is checked again.
TEST_P(ZelDataSetTest, AnUnchangedDuplicateIsHeldUntilModified) {
  AddRows({{"a"}, {"b"}, {"c"}});
  OpenGuarded({"code"});
  Q->Last();
  Q->Edit();
  Q->FieldByName("code")->SetAsString("a");
  Q->FieldByName("note")->SetAsString("first try");
  Take();
  Q->Post();
  ASSERT_EQ(Take(), Duplicate);

  EXPECT_THROW(Q->Post(), EAbort);
  EXPECT_EQ(Take(), "BeforePost") << "refused after the application's BeforePost, silently";
  EXPECT_EQ(Q->State(), dsEdit);

  EXPECT_THROW(Q->Next(), EAbort);
  EXPECT_EQ(Take(), "message: Taken");
  EXPECT_EQ(Q->RecNo(), 3);
  EXPECT_THROW(Q->First(), EAbort);
  EXPECT_EQ(Take(), "message: Taken");
  EXPECT_EQ(Q->RecNo(), 3);

  EXPECT_THROW(Q->Append(), EAbort);
  EXPECT_THROW(Q->Insert(), EAbort);
  EXPECT_EQ(Take(), "") << "refused before any handler runs";
  EXPECT_EQ(Q->RecordCount(), 3);
  EXPECT_EQ(Rows(), "3");

  Q->Edit();
  EXPECT_EQ(Take(), "BeforeEdit AfterEdit");
  EXPECT_TRUE(Q->DuplicatePending()) << "editing alone changes nothing";
  Q->Cancel();
  EXPECT_TRUE(Q->DuplicatePending());
  EXPECT_THROW(Q->Prior(), EAbort);
  Take();

  // Modified and posted again, still a duplicate: held again.
  Q->Edit();
  Q->FieldByName("note")->SetAsString("second try");
  Take();
  Q->Post();
  EXPECT_EQ(Take(), Duplicate);
  EXPECT_EQ(Peek("SELECT note FROM t WHERE code = 'a' AND id <> (SELECT MIN(id) FROM t)"),
            "second try");

  // Modified to a free key: written, released, and the cursor moves again.
  Q->FieldByName("code")->SetAsString("d");
  Q->Post();
  EXPECT_EQ(Take(), Unique);
  EXPECT_FALSE(Q->DuplicatePending());
  EXPECT_EQ(Q->State(), dsBrowse);
  EXPECT_EQ(Peek("SELECT COUNT(*) FROM t WHERE code = 'd'"), "1");
  Q->First();
  EXPECT_EQ(Q->RecNo(), 1);
  Q->Append();
  EXPECT_EQ(Take(), "BeforeInsert");
  Q->Cancel();
}

// Modifying the record after the check put it back into the edit state (an AfterEdit handler
// does) releases it at once.
// The navigator and the grid drive the dataset through its own operations, so a pending
// duplicate refuses their moves as it refuses the program's: the hint once for each refused
// move, the row and the record where they were.
TEST_P(ZelDataSetTest, NavigatorAndGridMeetAPendingDuplicate) {
  AddRows({{"a"}, {"b"}, {"c"}});
  OpenGuarded({"code"});
  vcl::TForm Form(nullptr);
  auto* Source = new vcl::TDataSource(&Form);
  Source->SetDataSet(Q);
  auto* Nav = new vcl::TDBNavigator(&Form);
  Nav->SetParent(&Form);
  Nav->SetDataSource(Source);
  auto* Grid = new vcl::TDBGrid(&Form);
  Grid->SetParent(&Form);
  Grid->SetBounds(0, 30, 300, 120);
  Grid->SetDataSource(Source);
  Form.Show();
  auto Click = [&](vcl::TNavigateBtn B) {
    vcl::TControl* Button = Nav->Buttons(B);
    Button->HandleMouseClick(Button->Width() / 2, Button->Height() / 2);
  };
  auto ClickRow = [&](int Shown) {
    const vcl::TPoint P = Grid->ShownRowPoint(Shown);
    Grid->HandleMouseClick(P.X, P.Y);
  };
  ClickRow(2);
  Click(vcl::nbEdit);
  Q->FieldByName("code")->SetAsString("a");
  Take();
  Click(vcl::nbPost);
  ASSERT_EQ(Take(), Duplicate);
  EXPECT_EQ(Grid->Row(), 2);
  EXPECT_TRUE(Nav->Buttons(vcl::nbPost)->Enabled());

  Click(vcl::nbPost);
  EXPECT_EQ(Take(), "BeforePost") << "an unchanged post is refused silently";
  EXPECT_EQ(Q->State(), dsEdit);
  Click(vcl::nbNext);
  EXPECT_EQ(Take(), "message: Taken");
  ClickRow(3);
  EXPECT_EQ(Take(), "message: Taken");
  Click(vcl::nbFirst);
  EXPECT_EQ(Take(), "message: Taken");
  EXPECT_EQ(Q->RecNo(), 2);
  EXPECT_EQ(Grid->Row(), 2);
  EXPECT_TRUE(Q->DuplicatePending());

  Click(vcl::nbEdit);
  Take();
  Q->FieldByName("code")->SetAsString("d");
  Click(vcl::nbPost);
  EXPECT_EQ(Take(), Unique);
  ClickRow(3);
  EXPECT_EQ(Q->RecNo(), 3);
  EXPECT_EQ(Grid->Row(), 3);
  EXPECT_EQ(Take(), "") << "no hint once the key is free";
}

TEST_P(ZelDataSetTest, AnAfterEditThatModifiesTheRecordReleasesIt) {
  AddRows({{"a"}, {"b"}});
  OpenGuarded({"code"});
  Q->Append();
  Q->FieldByName("code")->SetAsString("a");
  Q->SetAfterEdit([](TDataSet* D) { D->FieldByName("code")->SetAsString("a2"); });
  Q->Post();
  EXPECT_EQ(Q->State(), dsEdit);
  EXPECT_FALSE(Q->DuplicatePending());
  Q->SetAfterEdit({});
  Q->Post();
  EXPECT_EQ(Peek("SELECT COUNT(*) FROM t WHERE code = 'a2'"), "1");
}

// The application's BeforePost runs after the component's own handler and before the test
// of the hold: when the record was modified, the hold is gone before it runs; when not, a
// change it makes comes too late to save the post.
TEST_P(ZelDataSetTest, ApplicationBeforePostRunsBetweenTheGuardAndItsRefusal) {
  AddRows({{"a"}, {"b"}});
  OpenGuarded({"code"});
  Q->Append();
  Q->FieldByName("code")->SetAsString("a");
  Q->Post();
  ASSERT_TRUE(Q->DuplicatePending());

  std::vector<bool> PendingSeen;
  Q->SetBeforePost([&](TDataSet* D) {
    PendingSeen.push_back(Q->DuplicatePending());
    if (!D->Modified()) D->FieldByName("note")->SetAsString("too late");
  });
  EXPECT_THROW(Q->Post(), EAbort);
  EXPECT_EQ(Q->State(), dsEdit);
  EXPECT_EQ(Peek("SELECT COUNT(*) FROM t WHERE note IS NOT NULL"), "0");

  Q->FieldByName("code")->SetAsString("c");
  Q->Post();
  EXPECT_EQ(PendingSeen, (std::vector<bool>{true, false}));
  EXPECT_EQ(Q->State(), dsBrowse);
  EXPECT_EQ(Peek("SELECT note FROM t WHERE code = 'c'"), "too late");
}

// Cancel, Close and Open leave the hold in place: the reopened dataset shows the message as
// its cursor settles (an empty message is an empty box), and refuses moves until a record is
// modified and posted.
TEST_P(ZelDataSetTest, TheHoldOutlivesCancelAndReopening) {
  AddRows({{"a"}, {"b"}});
  OpenGuarded({"code"});
  Q->Append();
  Q->FieldByName("code")->SetAsString("a");
  Q->Post();
  Q->Cancel();
  Q->Close();
  Q->SetHintMessage("");
  Take();
  Q->Open();
  EXPECT_EQ(Take(), "message: ");
  EXPECT_EQ(WS.Messages().back(), "");
  Q->FieldByName("code")->SetTag(TZelDataSet::KeyFieldTag);
  EXPECT_THROW(Q->Last(), EAbort);
  EXPECT_EQ(Q->RecNo(), 1);
  Q->Edit();
  Q->FieldByName("code")->SetAsString("z");
  Take();
  Q->Post();
  EXPECT_EQ(Take(), Unique);
  Q->Last();
  EXPECT_EQ(Q->RecNo(), 3);
}

// The check runs with the controls disabled, so they hear of the scan once, when it ends,
// and then show the record just posted. While the message shows they are still disabled.
TEST_P(ZelDataSetTest, ControlsHearOfTheCheckOnceAndShowThePostedRecord) {
  for (int I = 0; I < 30; ++I) AddRows({{std::to_string(I).c_str()}});
  OpenGuarded({"code"});
  auto* Source = new vcl::TDataSource(Form.get());
  Source->SetDataSet(Q);
  std::vector<std::string> Shown;
  Source->SetOnDataChange(
      [&](vcl::TObject*, vcl::TField*) { Shown.push_back(Q->FieldByName("code")->AsString()); });

  Q->SetRecNo(5);
  Q->Edit();
  Q->FieldByName("code")->SetAsString("new");
  Shown.clear();
  Q->Post();
  ASSERT_FALSE(Shown.empty());
  EXPECT_LE(Shown.size(), 2u) << "one change for the post, one when the controls come back";
  EXPECT_EQ(Shown.back(), "new");

  Q->Edit();
  Q->FieldByName("code")->SetAsString("7");
  Shown.clear();
  MessageWhileDisabled.clear();
  Q->Post();
  EXPECT_EQ(MessageWhileDisabled, std::vector<bool>{true});
  EXPECT_LE(Shown.size(), 2u);
  EXPECT_EQ(Shown.back(), "7");
  EXPECT_EQ(Q->RecNo(), 5);
}

// Whatever a step of the check raises leaves the Post with that exception, the record
// written, the controls enabled and the bookmark let go.
TEST_P(ZelDataSetTest, AFailingStepOfTheCheckEnablesTheControlsAndLetsTheBookmarkGo) {
  struct Case {
    const char* Name;
    const char* Message;
    void (*Arrange)(TZelDataSet& DataSet, vcl::THeadlessWidgetSet& WS);
  } Cases[] = {
      {"the message box fails", "no window system",
       [](TZelDataSet&, vcl::THeadlessWidgetSet& WS) {
         WS.SetListener([](const std::string&) { throw vcl::Exception("no window system"); });
       }},
      {"BeforeEdit refuses to put the record back", "not now",
       [](TZelDataSet& DataSet, vcl::THeadlessWidgetSet&) {
         DataSet.SetBeforeEdit([](TDataSet*) { throw vcl::Exception("not now"); });
       }},
      {"AfterPost closes the dataset", "closed dataset",
       [](TZelDataSet& DataSet, vcl::THeadlessWidgetSet&) {
         DataSet.SetAfterPost([](TDataSet* D) { D->Close(); });
       }},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    Db->Execute("DELETE FROM t");
    AddRows({{"a"}, {"b"}});
    OpenGuarded({"code"});
    Q->Append();
    Q->FieldByName("code")->SetAsString("a");
    C.Arrange(*Q, WS);
    std::string Raised = "nothing";
    try {
      Q->Post();
    } catch (const vcl::Exception& E) {
      Raised = E.Message();
    }
    EXPECT_NE(Raised.find(C.Message), std::string::npos) << Raised;
    EXPECT_FALSE(Q->ControlsDisabled());
    EXPECT_FALSE(Q->HeldBookmark());
    EXPECT_EQ(Rows(), "3");
    WS.SetListener({});
    delete Q;
    Q = nullptr;
  }
}

// A form holds the dataset with persistent fields, the key marked by Tag = 2 and the
// message; it reads, guards the key and writes back as it was read.
TEST_P(ZelDataSetTest, ReadsFromATextFormAndWritesBack) {
  AddRows({{"A-1"}, {"A-2"}});
  const std::string Text =
      "object Form1: TComponent\n"
      "  object qOrders: TZelDataSet\n"
      "    DatabaseName = 'default'\n"
      "    RequestLive = True\n"
      "    SQL.Strings = (\n"
      "      'select id, code'\n"
      "      'from t order by id')\n"
      "    HintMessage = 'This order number is taken'\n"
      "    Left = 400\n"
      "    Top = 8\n"
      "    object qOrdersid: TIntegerField\n"
      "      FieldName = 'id'\n"
      "    end\n"
      "    object qOrderscode: TStringField\n"
      "      DisplayLabel = 'Order No.'\n"
      "      FieldName = 'code'\n"
      "      Tag = 2\n"
      "      Size = 12\n"
      "    end\n"
      "  end\n"
      "end\n";
  std::unique_ptr<vcl::TComponent> Loaded = vcl::ReadComponentText(Text);
  auto* Orders = dynamic_cast<TZelDataSet*>(Loaded->FindComponent("qOrders"));
  ASSERT_NE(Orders, nullptr);
  EXPECT_EQ(Orders->HintMessage(), "This order number is taken");
  EXPECT_EQ(vcl::WriteComponentText(*Loaded), Text);

  Orders->SetDatabaseName(Address());  // as the form runner connects a 'default' query
  Orders->Open();
  Orders->Append();
  Orders->FieldByName("code")->SetAsString("A-2");
  Orders->Post();
  EXPECT_EQ(Take(), "message: This order number is taken");
  EXPECT_EQ(Orders->State(), dsEdit);
  Orders->Cancel();
  Orders->SetDatabaseName("default");
  EXPECT_EQ(vcl::WriteComponentText(*Loaded), Text);
}

// A calculated field is one more field of the record to the check: no key unless tagged, and
// compared like the others once it is.
TEST_P(ZelDataSetTest, ACalculatedFieldIsAKeyOnlyWhenTagged) {
  for (const bool TagLabel : {false, true}) {
    SCOPED_TRACE(TagLabel ? "label tagged" : "label not tagged");
    Db->Execute("DELETE FROM t");
    AddRows({{"a", "1"}});
    Q = new TProbedDataSet(Form.get());
    Q->SetDatabaseName(Address());
    Q->SetRequestLive(true);
    Q->SQL()->SetText("SELECT id, code, part FROM t ORDER BY id");
    Q->SetHintMessage("Taken");
    auto Add = [this](vcl::TField* Field, const char* Name) {
      Field->SetFieldName(Name);
      Field->SetDataSet(Q);
      return Field;
    };
    Add(new vcl::TIntegerField(Form.get()), "id");
    Add(new vcl::TStringField(Form.get()), "code")->SetTag(TZelDataSet::KeyFieldTag);
    Add(new vcl::TIntegerField(Form.get()), "part");
    vcl::TField* Label = Add(new vcl::TStringField(Form.get()), "label");
    Label->SetFieldKind(vcl::fkCalculated);
    if (TagLabel) Label->SetTag(TZelDataSet::KeyFieldTag);
    Q->SetOnCalcFields([](TDataSet* D) {
      D->FieldByName("label")->SetAsString(D->FieldByName("code")->AsString() +
                                           D->FieldByName("part")->AsString());
    });
    Q->Open();
    Q->Append();
    Q->FieldByName("code")->SetAsString("a");
    Q->FieldByName("part")->SetAsInteger(2);
    EXPECT_EQ(Label->AsString(), "a2");
    Q->Post();
    EXPECT_EQ(Take(), TagLabel ? "" : "message: Taken");
    EXPECT_EQ(Q->State(), TagLabel ? dsBrowse : dsEdit);
    EXPECT_EQ(Rows(), "2");
    delete Q;
    Q = nullptr;
  }
}

// Under a master, with the query's filter, a calculated field and cached updates, the guard
// works on the records the cursor reaches, as before: the master's part's records that the
// filter lets through. A duplicate among them is held until mended, a key of another part
// is no duplicate, and what was posted reaches the table with ApplyUpdates.
TEST_P(ZelDataSetTest, GuardsItsKeysUnderAMasterFilteredCalculatedAndCached) {
  AddRows({{"a", "1"}, {"b", "1"}, {"z", "1"}, {"c", "2"}});
  Db->Execute("CREATE TABLE parts (part INTEGER)");
  Db->Execute("INSERT INTO parts VALUES (1), (2)");
  vcl::TQuery* Parts = OpenQuery("SELECT part FROM parts ORDER BY part", false);
  auto* PartsSource = new vcl::TDataSource(Form.get());
  PartsSource->SetDataSet(Parts);
  Q = new TProbedDataSet(Form.get());
  Q->SetDatabaseName(Address());
  Q->SetRequestLive(true);
  Q->SQL()->SetText("SELECT id, code, part FROM t WHERE part = :part ORDER BY id");
  Q->SetDataSource(PartsSource);
  Q->SetHintMessage("Taken");
  for (const char* Name : {"id", "code", "part", "label"}) {
    vcl::TField* Field = std::string(Name) == "code" || std::string(Name) == "label"
                             ? static_cast<vcl::TField*>(new vcl::TStringField(Form.get()))
                             : new vcl::TIntegerField(Form.get());
    Field->SetFieldName(Name);
    Field->SetDataSet(Q);
  }
  Q->FieldByName("code")->SetTag(TZelDataSet::KeyFieldTag);
  Q->FieldByName("label")->SetFieldKind(vcl::fkCalculated);
  Q->SetOnCalcFields([](TDataSet* D) {
    D->FieldByName("label")->SetAsString(D->FieldByName("code")->AsString() + "/" +
                                         D->FieldByName("part")->AsString());
  });
  Q->SetOnNewRecord([Parts](TDataSet* D) {
    D->FieldByName("part")->SetAsInteger(Parts->FieldByName("part")->AsInteger());
  });
  Q->SetFilter("code <> 'z'");
  Q->SetFiltered(true);
  Q->SetCachedUpdates(true);
  Q->Open();
  EXPECT_EQ(Q->RecordCount(), 2);

  const auto Append = [this](const char* Code) {
    Q->Append();
    Q->FieldByName("code")->SetAsString(Code);
    Q->Post();
  };
  Append("a");
  EXPECT_EQ(Take(), "message: Taken");
  EXPECT_EQ(Q->State(), dsEdit);
  EXPECT_TRUE(Q->DuplicatePending());
  EXPECT_THROW(Q->Next(), EAbort);
  EXPECT_EQ(Take(), "message: Taken");
  Q->Edit();
  Q->FieldByName("code")->SetAsString("d");
  Q->Post();
  EXPECT_EQ(Take(), "");
  EXPECT_EQ(Q->State(), dsBrowse);
  EXPECT_EQ(Q->FieldByName("label")->AsString(), "d/1");

  Append("c");  // the other c is part 2's
  EXPECT_EQ(Take(), "");
  EXPECT_EQ(Q->RecordCount(), 4);
  EXPECT_EQ(Rows(), "4") << "cached";
  Q->ApplyUpdates();
  EXPECT_EQ(Rows(), "6");
  EXPECT_FALSE(Q->UpdatesPending());

  // The master's next part: its records are the ones guarded now.
  Parts->Next();
  EXPECT_EQ(Q->RecordCount(), 1);
  Append("c");
  EXPECT_EQ(Take(), "message: Taken");
  EXPECT_EQ(Q->FieldByName("label")->AsString(), "c/2");
  Q->Cancel();
}

// Random posts, edits, deletes and refreshes, each post checked against a walk of its own
// over the table as written: whether the post is held, the row the message shows at (where
// a walk from the first record meets the key the second time) and where the cursor ends.
// Keys of text alone and keys with a field of another type take different ways through the
// check.
TEST_P(ZelDataSetTest, RandomChangesMeetTheCheckOfAWalkOverTheTable) {
  const std::vector<std::vector<std::string>> KeySets = {
      {"code"}, {"code", "note"}, {"code", "part"}, {"part"}};
  const char* const Codes[] = {"a", "b", "c", nullptr};
  const char* const Parts[] = {"1", "2", nullptr};
  const char* const Notes[] = {"x", "y", nullptr};
  std::mt19937 Random(20261222);
  auto Pick = [&Random](auto& Values) {
    return Values[std::uniform_int_distribution<std::size_t>(0, std::size(Values) - 1)(Random)];
  };
  // The key texts of each row of t in id order; nullopt for a null value.
  auto Walk = [this](const std::vector<std::string>& Keys) {
    vcl::TQuery Reader(nullptr);
    Reader.SetDatabaseName(Address());
    Reader.SQL()->SetText("SELECT id, code, part, note FROM t ORDER BY id");
    Reader.Open();
    std::vector<std::vector<std::optional<std::string>>> Rows;
    for (; !Reader.Eof(); Reader.Next()) {
      auto& Row = Rows.emplace_back();
      for (const std::string& Key : Keys) {
        const vcl::TField* Field = Reader.FieldByName(Key);
        Row.push_back(Field->IsNull() ? std::nullopt
                                      : std::optional<std::string>(Field->AsString()));
      }
    }
    return Rows;
  };
  auto SecondMatch = [](const std::vector<std::vector<std::optional<std::string>>>& Rows,
                        int Posted) {
    const auto& Key = Rows[static_cast<std::size_t>(Posted - 1)];
    if (std::any_of(Key.begin(), Key.end(), [](const auto& T) { return !T; })) return 0;
    int Matches = 0;
    for (std::size_t R = 0; R < Rows.size(); ++R)
      if (Rows[R] == Key && ++Matches > 1) return static_cast<int>(R) + 1;
    return 0;
  };

  for (const auto& Keys : KeySets) {
    SCOPED_TRACE(vcl::Joined(Keys));
    Db->Execute("DELETE FROM t");
    AddRows({{"a", "1"}, {"b", "2"}});
    OpenGuarded(Keys);
    int Fresh = 0;
    for (int Step = 0; Step < 120; ++Step) {
      SCOPED_TRACE(Step);
      const int Op = std::uniform_int_distribution<int>(0, 9)(Random);
      if (Op == 0) {
        Q->Refresh();
        continue;
      }
      if (Op == 1 && Q->RecordCount() > 1) {
        Q->SetRecNo(std::uniform_int_distribution<int>(1, Q->RecordCount())(Random));
        Q->Delete();
        continue;
      }
      if (Op < 5 && Q->RecordCount() > 0) {
        Q->SetRecNo(std::uniform_int_distribution<int>(1, Q->RecordCount())(Random));
        Q->Edit();
      } else {
        Q->Append();
      }
      const int Posted = Q->RecNo();
      Write({Pick(Codes), Pick(Parts)});
      if (const char* Note = Pick(Notes))
        Q->FieldByName("note")->SetAsString(Note);
      else
        Q->FieldByName("note")->Clear();
      MessageRecNos.clear();
      Q->Post();
      const int Expected = SecondMatch(Walk(Keys), Posted);
      EXPECT_EQ(MessageRecNos, Expected ? std::vector<int>{Expected} : std::vector<int>{});
      EXPECT_EQ(Q->RecNo(), Posted);
      EXPECT_EQ(Q->State(), Expected ? dsEdit : dsBrowse);
      EXPECT_EQ(Q->DuplicatePending(), Expected != 0);
      EXPECT_FALSE(Q->ControlsDisabled());
      if (Expected) {  // a key no other row holds releases the record
        const std::string Unique = std::to_string(100 + ++Fresh);
        Write({("u" + Unique).c_str(), Unique.c_str()});
        Q->Post();
        EXPECT_FALSE(Q->DuplicatePending());
      }
    }
    Take();
    delete Q;
    Q = nullptr;
  }
}

// The check as the cursor walk it is defined by, to hold the one that finds records through
// an index against: from the first record (from the second when the posted one is the
// first) to the second record with the posted key, a key with a null matching none.
class TWalkingDataSet : public TZelDataSet {
 public:
  explicit TWalkingDataSet(vcl::TComponent* AOwner) : TZelDataSet(AOwner) {
    FAfterPostHandler = vcl::MakeEvent(this, &TWalkingDataSet::Walk);
  }

 private:
  std::vector<std::optional<std::string>> Key(TDataSet* DataSet) const {
    std::vector<std::optional<std::string>> Texts;
    for (int I = 0; I < FFieldCount; ++I) {
      if (DataSet->Fields(I)->Tag() != KeyFieldTag) continue;
      const vcl::Variant Value = DataSet->Fields(I)->Value();
      Texts.push_back(Value.IsNull() ? std::nullopt : std::optional<std::string>(Value));
    }
    return Texts;
  }

  void Walk(TDataSet* DataSet) {
    FFieldCount = DataSet->FieldCount();
    const auto Posted = Key(DataSet);
    FKeyFieldCount = static_cast<std::int32_t>(Posted.size());
    const bool Gap = std::find(Posted.begin(), Posted.end(), std::nullopt) != Posted.end();
    FBookmark = DataSet->GetBookmark();
    vcl::TScopeExit LetGo([this, DataSet] { DataSet->FreeBookmark(FBookmark); });
    DataSet->DisableControls();
    vcl::TScopeExit Enable([DataSet] { DataSet->EnableControls(); });
    DataSet->Prior();
    int Matches = 0;
    if (DataSet->Bof()) {
      Matches = 1;
      DataSet->First();
      DataSet->Next();
    } else {
      DataSet->First();
    }
    for (; !DataSet->Eof(); DataSet->Next())
      if (FKeyFieldCount != 0 && !Gap && Key(DataSet) == Posted && ++Matches > 1) break;
    ReportCheck(DataSet, Matches > 1);
  }
};

// Random inserts, appends, edits, deletes, refreshes, moves, unchanged posts, cancels,
// reopenings, filters, cached updates and changes of the key fields, each done to a dataset whose
// check finds the records through its index and to one whose check walks the cursor, each over a
// table of its own: every handler call, data-link notification, message (with the row it
// shows at), exception and where the cursor ends must be the same.
TEST_P(ZelDataSetTest, RandomChangesGiveWhatTheWalkOfTheCursorGives) {
  Db->Execute(std::string("CREATE TABLE t2 (id ") + AutoKey() +
              ", code VARCHAR(20), part INTEGER, day DATE, note VARCHAR(40))");
  for (const char* Table : {"t", "t2"})
    for (const char* Code : {"a", "b", "a", "c"})
      Db->Execute(std::string("INSERT INTO ") + Table + " (code, part, note) VALUES ('" + Code +
                  "', 1, 'x')");
  // Text keys are found through the index, one with a number by the walk.
  const std::vector<std::vector<std::string>> KeySets = {
      {"code"}, {"code", "note"}, {"code", "part"}};
  struct TSide {
    TZelDataSet* DataSet;
    vcl::TDataSource* Source;
    std::unique_ptr<vcl::TNotificationLog> Log;
  };
  TSide Sides[] = {{new TZelDataSet(Form.get()), nullptr, nullptr},
                   {new TWalkingDataSet(Form.get()), nullptr, nullptr}};
  const std::vector<std::string>* Keys = &KeySets[0];
  auto Tag = [&Keys](TZelDataSet& DataSet) {
    for (int I = 0; I < DataSet.FieldCount(); ++I) DataSet.Fields(I)->SetTag(0);
    for (const std::string& Key : *Keys) DataSet.FieldByName(Key)->SetTag(TZelDataSet::KeyFieldTag);
  };
  const char* Tables[] = {"t", "t2"};
  for (int S = 0; S < 2; ++S) {
    TSide& Side = Sides[S];
    Side.DataSet->SetDatabaseName(Address());
    Side.DataSet->SetRequestLive(true);
    Side.DataSet->SQL()->SetText(std::string("SELECT id, code, part, note FROM ") + Tables[S] +
                                 " ORDER BY id");
    Side.DataSet->SetHintMessage("Taken");
    Side.Source = new vcl::TDataSource(Form.get());
    Side.Source->SetDataSet(Side.DataSet);
    Side.Log = std::make_unique<vcl::TNotificationLog>(*Side.DataSet, *Side.Source);
    Side.DataSet->Open();
    Tag(*Side.DataSet);
  }
  TSide* Doing = nullptr;
  WS.SetListener([&Doing](const std::string& Line) {
    Doing->Log->Calls.push_back(Line + " at " + std::to_string(Doing->DataSet->RecNo()) +
                                (Doing->DataSet->ControlsDisabled() ? " disabled" : ""));
  });

  const char* const Codes[] = {"a", "b", "c", "d", "e", "f", nullptr};
  const char* const Parts[] = {"1", "2", nullptr};
  const char* const Notes[] = {"x", "y", nullptr};
  std::mt19937 Random(20261223);
  auto Below = [&Random](std::size_t N) {
    return std::uniform_int_distribution<std::size_t>(0, N - 1)(Random);
  };
  // Changes of one record most often, so that the index follows long runs of them between
  // the changes after which it reads all records anew.
  enum {
    Refresh,
    Delete,
    Edit,
    Append,
    Insert,
    Move,
    PostUnchanged,
    Cancel,
    Reopen,
    Filter,
    Retag,
    Cache
  };
  std::discrete_distribution<int> Ops({1, 6, 8, 3, 3, 2, 1, 1, 1, 1, 1, 1});
  for (int Step = 0; Step < 600; ++Step) {
    int Op = Ops(Random);
    if (Sides[0].DataSet->Filtered() && Below(4) == 0) Op = Filter;  // off again soon
    const int Row = static_cast<int>(Below(8)) + 1;                  // past the last one: no move
    const char* Code = Codes[Below(std::size(Codes))];
    const char* Part = Parts[Below(std::size(Parts))];
    const char* Note = Notes[Below(std::size(Notes))];
    if (Op == Retag) Keys = &KeySets[Below(KeySets.size())];
    auto Write = [&](TDataSet& D) {
      for (auto [Name, Value] : {std::pair{"code", Code}, {"part", Part}, {"note", Note}})
        if (Value)
          D.FieldByName(Name)->SetAsString(Value);
        else
          D.FieldByName(Name)->Clear();
    };
    auto Act = [&](TZelDataSet& D) {
      switch (Op) {
        case Refresh: D.Refresh(); break;
        case Delete:
          D.SetRecNo(Row);
          D.Delete();
          break;
        case Edit:  // a held record is mended where it is
          if (!D.DuplicatePending()) D.SetRecNo(Row);
          D.Edit();
          Write(D);
          D.Post();
          break;
        case Append:
          D.Append();
          Write(D);
          D.Post();
          break;
        case Insert:
          D.SetRecNo(Row);
          D.Insert();
          Write(D);
          D.Post();
          break;
        case Move: D.SetRecNo(Row); break;
        case PostUnchanged:
          D.Edit();
          D.Post();
          break;
        case Cancel: D.Cancel(); break;
        case Reopen:
          D.Close();
          D.Open();
          Tag(D);
          break;
        case Filter:
          D.SetFilter("note <> 'y'");
          D.SetFiltered(!D.Filtered());
          break;
        case Retag:
          Tag(D);
          D.Edit();
          Write(D);
          D.Post();
          break;
        case Cache:  // on, or the changes applied or cancelled and off
          if (!D.CachedUpdates()) {
            D.SetCachedUpdates(true);
            break;
          }
          if (Row % 2)
            D.ApplyUpdates();
          else
            D.CancelUpdates();
          D.SetCachedUpdates(false);
          break;
      }
    };
    std::string Seen[2];
    for (int S = 0; S < 2; ++S) {
      Doing = &Sides[S];
      TZelDataSet& D = *Doing->DataSet;
      std::string Raised;
      try {
        Act(D);
      } catch (const vcl::Exception& E) {
        Raised = " raised " + E.Message();
      }
      Seen[S] = Doing->Log->Take() + Raised + " | row " + std::to_string(D.RecNo()) + " of " +
                std::to_string(D.RecordCount()) + " " + vcl::StateName(D.State()) +
                (D.Bof() ? " bof" : "") + (D.Eof() ? " eof" : "") +
                (D.DuplicatePending() ? " pending" : "") + (D.Modified() ? " modified" : "") +
                (D.ControlsDisabled() ? " disabled" : "") + " code " +
                D.FieldByName("code")->AsString() + " note " + D.FieldByName("note")->AsString() +
                " bookmark " + std::to_string(D.GetBookmark().RecordId);
    }
    ASSERT_EQ(Seen[0], Seen[1]) << "step " << Step << ", operation " << Op;
  }
  WS.SetListener({});
}

INSTANTIATE_TEST_SUITE_P(Engines, ZelDataSetTest, ::testing::Values("sqlite", "postgresql"),
                         vcl::EngineName);

// Published: everything the query publishes, in its order, then HintMessage, a string
// without a streamed default; found by name in the class registry.
TEST(ZelDataSetClass, PublishesTheQuerysPropertiesThenHintMessage) {
  const vcl::TClassInfo& Class = vcl::FindClass("TZelDataSet");
  EXPECT_EQ(&Class, &TZelDataSet::ClassInfoStatic());
  EXPECT_TRUE(Class.InheritsFrom(vcl::TQuery::ClassInfoStatic()));
  const auto& Query = vcl::TQuery::ClassInfoStatic().Published();
  const auto& Own = Class.Published();
  ASSERT_EQ(Own.size(), Query.size() + 1);
  for (std::size_t I = 0; I < Query.size(); ++I) EXPECT_EQ(Own[I], Query[I]) << Query[I]->Name;
  const vcl::TPropInfo* Hint = Own.back();
  EXPECT_EQ(Hint->Name, "HintMessage");
  EXPECT_EQ(Hint->Type->Kind, vcl::tkString);
  EXPECT_FALSE(Hint->Default.has_value());

  std::unique_ptr<vcl::TComponent> Made(Class.CreateInstance(nullptr));
  auto* DataSet = dynamic_cast<TZelDataSet*>(Made.get());
  ASSERT_NE(DataSet, nullptr);
  EXPECT_EQ(DataSet->HintMessage(), "");
  EXPECT_FALSE(DataSet->DuplicatePending());
  vcl::SetPropValue(*DataSet, "HintMessage", vcl::TPropValue(std::string("Taken")));
  EXPECT_EQ(DataSet->HintMessage(), "Taken");
}

}  // namespace
}  // namespace zel
