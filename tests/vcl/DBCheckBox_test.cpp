/*
 * Drives a check box bound to a live query through keys, clicks and cursor moves, once on SQLite
 * and once on PostgreSQL, and compares three things: the state the box shows, the dataset's mode
 * and what the table holds. A test inserts its rows, opens the query through the data source, and
 * enters the box by Tab from the plain edit. The box holds a changed state by itself until focus
 * leaves it or the dataset posts, so the checks look at the field and the table separately. Rows
 * have to be inserted before the query is opened, since the tests read them through that result.
 */
#include "vcl/DBCheckBox.h"

#include <gtest/gtest.h>

#include "vcl/DataControlTesting.h"
#include "vcl/Streaming.h"

namespace vcl {
namespace {

// t gets a boolean column paid; the box "cbPaid" follows the plain edit in tab order, and
// a second edit follows the box.
class DBCheckBoxTest : public testing::DataControlTest {
 protected:
  void SetUp() override {
    DataControlTest::SetUp();
    // A skip raised in the base ends only the base's SetUp, so this one has to return by itself
    // before it touches the database.
    if (IsSkipped()) return;
    Db->Execute("ALTER TABLE t ADD paid BOOLEAN");
    Box = Add<TDBCheckBox>("cbPaid");
    Box->SetDataSource(Source);
    After = Add<TEdit>("After");
  }
  // (name, qty, paid) rows.
  void AddPaid(const std::string& Rows) {
    Db->Execute("INSERT INTO t (name, qty, paid) VALUES " + Rows);
  }
  // Can be called again within a test: it replaces the data source's dataset, shows the form only
  // the first time, and parks the focus on the plain edit so that Enter starts from a known place.
  TQuery* Open(bool Live = true) {
    Q = OpenQuery("SELECT id, name, qty, paid FROM t ORDER BY id", Live);
    Q->SetName("qT");
    Source->SetDataSet(Q);
    if (!Form->Visible()) Form->Show();
    Before->SetFocus();
    return Q;
  }
  void Enter() {
    Before->SetFocus();
    Tab();
    ASSERT_TRUE(Box->Focused());
  }
  void Space() { Stroke(VK_SPACE, {}, ' '); }
  // What the table holds in id order: each row's Expr, "-" for null.
  std::string Stored(const std::string& Expr) {
    // Both engines' aggregates drop nulls, so without COALESCE a null row would vanish from the
    // list instead of holding its place. The cast lets numbers and texts share the "-" fallback.
    const std::string Shown = "COALESCE(CAST(" + Expr + " AS VARCHAR(10)), '-')";
    // PostgreSQL orders inside the aggregate; for SQLite the rows are ordered in a subquery that
    // the aggregate then reads.
    return Peek(IsPostgres() ? "SELECT string_agg(" + Shown + ", ',' ORDER BY id) FROM t"
                             : "SELECT group_concat(v, ',') FROM (SELECT " + Shown +
                                   " AS v FROM t ORDER BY id)");
  }
  // The CASE has no ELSE, so a null paid falls through to null and comes out as "-": TRUE, FALSE,
  // NULL gives "T,F,-".
  std::string StoredPaid() { return Stored("CASE WHEN paid THEN 'T' WHEN NOT paid THEN 'F' END"); }

  TDBCheckBox* Box = nullptr;
  TEdit* After = nullptr;
};

TEST_P(DBCheckBoxTest, ShowsTheFieldsValue) {
  AddPaid(
      "('yes', 1, TRUE), ('Y', 0, FALSE), ('n', NULL, NULL), ('maybe', 2, TRUE), "
      "(NULL, 0, FALSE)");
  Open();
  struct Case {
    const char* Field;
    bool AllowGrayed;
    std::vector<TCheckBoxState> Rows;
  };
  // One expected state per inserted row, in id order. The third row has a null paid and a null
  // qty: AllowGrayed decides whether such a null shows grayed or unchecked. The fourth row's qty
  // of 2 is grayed even with AllowGrayed off, because that setting governs nulls and not unknown
  // values.
  const Case Cases[] = {
      {"paid", false, {cbChecked, cbUnchecked, cbUnchecked, cbChecked, cbUnchecked}},
      {"paid", true, {cbChecked, cbUnchecked, cbGrayed, cbChecked, cbUnchecked}},
      // Alternatives regardless of case; a text in neither list is grayed.
      {"name", false, {cbChecked, cbChecked, cbUnchecked, cbGrayed, cbUnchecked}},
      {"name", true, {cbChecked, cbChecked, cbUnchecked, cbGrayed, cbGrayed}},
      {"qty", false, {cbChecked, cbUnchecked, cbUnchecked, cbGrayed, cbUnchecked}},
  };
  Box->SetValueChecked("Yes;Y;1");
  Box->SetValueUnchecked("No;N;0");
  for (const Case& C : Cases) {
    SCOPED_TRACE(std::string(C.Field) + (C.AllowGrayed ? " grayed allowed" : ""));
    Box->SetAllowGrayed(C.AllowGrayed);
    Box->SetDataField(C.Field);
    Q->First();
    for (std::size_t Row = 0; Row < C.Rows.size(); ++Row, Q->Next())
      EXPECT_EQ(Box->State(), C.Rows[Row]) << "row " << Row + 1;
  }
  Box->SetDataField("name");
  // The first name is 'yes'. Once "No" replaces the checked list, 'yes' stands in neither list, so
  // the box must turn grayed without any cursor move.
  Q->First();
  Box->SetValueChecked("No");
  EXPECT_EQ(Box->State(), cbGrayed) << "the lists are applied again when they change";
  Q->Close();
  EXPECT_EQ(Box->State(), cbUnchecked) << "no field";
}

// Space and clicks put the dataset into edit and step the state; leaving or posting writes
// it, and Escape brings back the field's.
TEST_P(DBCheckBoxTest, SpaceAndClicksWriteTheStateIntoTheField) {
  AddPaid("('Ann', 1, FALSE), ('Bob', 2, NULL)");
  Box->SetDataField("paid");
  Open();
  Enter();
  Space();
  EXPECT_EQ(Q->State(), dsEdit);
  EXPECT_TRUE(Box->Checked());
  EXPECT_FALSE(Q->FieldByName("paid")->AsBoolean()) << "written on leaving";
  Tab();
  EXPECT_TRUE(After->Focused());
  EXPECT_TRUE(Q->FieldByName("paid")->AsBoolean());
  // The field got its value when Tab left the box; Post carries it to the table. Bob's row stays
  // null, hence "T,-".
  Q->Post();
  EXPECT_EQ(StoredPaid(), "T,-");

  // The focus is on the second edit here, so the click has to both take the focus and step the
  // state from checked to unchecked.
  Box->HandleMouseClick(3, 3);
  EXPECT_TRUE(Box->Focused());
  EXPECT_FALSE(Box->Checked());
  Q->Post();  // the links write what they hold first
  EXPECT_EQ(StoredPaid(), "F,-");

  // With grayed allowed the cycle is unchecked, grayed, checked, unchecked; the steps below go
  // through all of it.
  Box->SetAllowGrayed(true);
  Space();
  EXPECT_EQ(Box->State(), cbGrayed) << "unchecked, grayed";
  Q->Next();  // posts the row on the way
  EXPECT_EQ(StoredPaid(), "-,-") << "grayed is null";
  EXPECT_EQ(Box->State(), cbGrayed);
  Space();
  EXPECT_EQ(Box->State(), cbChecked);
  Stroke(VK_ESCAPE, {}, 27);
  EXPECT_EQ(Box->State(), cbGrayed) << "the field's again";
  // From grayed, two steps pass checked and end at unchecked. Prior then posts FALSE into the
  // second row while the first keeps its null: "-,F".
  Space();
  Space();
  EXPECT_EQ(Box->State(), cbUnchecked);
  Q->Prior();
  EXPECT_EQ(StoredPaid(), "-,F");
}

TEST_P(DBCheckBoxTest, WritesTheFirstAlternativeIntoAFieldOfText) {
  AddPaid("('N', 1, NULL), ('Y', 2, NULL)");
  Box->SetDataField("name");
  Box->SetValueChecked("Y;Yes");
  Box->SetValueUnchecked("N;No");
  Open();
  Enter();
  // The first row's 'N' shows unchecked, so Space checks it and Next stores "Y", the head of
  // "Y;Yes". The second row goes the other way, from 'Y' to "N".
  Space();
  Q->Next();
  Space();
  Q->Post();
  EXPECT_EQ(Stored("name"), "Y,N");
  // A field that cannot take the text: the error goes to the application, the focus stays.
  Box->SetDataField("qty");
  Q->First();
  EXPECT_EQ(Box->State(), cbGrayed);
  // The qty of 1 is in neither list, so the box starts grayed; Space makes it checked, and the
  // text to write becomes "Y", which an integer field cannot convert.
  Space();
  // Empties the log so that the single entry expected below can come only from the Tab.
  TakeLog();
  Tab();
  EXPECT_TRUE(Box->Focused());
  ASSERT_EQ(Log.size(), 1u);
  EXPECT_EQ(Log[0].rfind("error: EConvertError", 0), 0u) << Log[0];
}

TEST_P(DBCheckBoxTest, RefusesWhenTheDataSetCannotEdit) {
  AddPaid("('Ann', 1, TRUE)");
  Box->SetDataField("paid");
  // Each case has exactly one obstacle to editing and leaves the other two settings permissive, so
  // a failure points at that obstacle.
  struct Row {
    const char* Name;
    bool Live, AutoEdit, ReadOnly;
  };
  for (const Row& R :
       {Row{"read-only result", false, true, false}, Row{"no automatic edit", true, false, false},
        Row{"read-only box", true, true, true}}) {
    SCOPED_TRACE(R.Name);
    delete Q;
    Open(R.Live);
    Source->SetAutoEdit(R.AutoEdit);
    Box->SetReadOnly(R.ReadOnly);
    Enter();
    Space();
    Box->HandleMouseClick(3, 3);
    EXPECT_TRUE(Box->Checked());
    // Space and the click together would bring the box back to checked, so the dataset's mode is
    // what shows that neither got through.
    EXPECT_EQ(Q->State(), dsBrowse);
    EXPECT_TRUE(TakeLog().empty()) << "refused quietly";
    Tab();
    EXPECT_TRUE(After->Focused());
    // The source and the box outlive the case, so their settings are put back before the next one.
    Source->SetAutoEdit(true);
    Box->SetReadOnly(false);
  }
  EXPECT_EQ(StoredPaid(), "T");
}

TEST_P(DBCheckBoxTest, StreamsItsBindingAndNotItsState) {
  AddPaid("('Ann', 1, TRUE)");
  Box->SetDataField("paid");
  Open();
  ASSERT_TRUE(Box->Checked());
  Box->SetValueChecked("Y;Yes");
  const std::string Text = WriteComponentText(*Form);
  const std::string Block = zel::testing::ObjectBlock(Text, "cbPaid");
  // Matched as one run of lines, which also fixes the order of the properties and that nothing
  // else stands between them.
  EXPECT_NE(Block.find("    DataField = 'paid'\n    DataSource = dsT\n    TabOrder = 1\n"
                       "    ValueChecked = 'Y;Yes'\n  end\n"),
            std::string::npos)
      << Block;
  EXPECT_EQ(Block.find("State"), std::string::npos) << "the state is the field's";
  // The line break and indent in the pattern keep "ValueChecked" from matching.
  EXPECT_EQ(Block.find("\n    Checked"), std::string::npos);
  EXPECT_EQ(Block.find("ValueUnchecked"), std::string::npos);
  auto Copy = ReadComponentText(Text);
  auto* Read = dynamic_cast<TDBCheckBox*>(Copy->FindComponent("cbPaid"));
  ASSERT_NE(Read, nullptr);
  EXPECT_EQ(Read->ValueChecked(), "Y;Yes");
  // The unchecked list was not streamed, so the copy must have it from its own default.
  EXPECT_EQ(Read->ValueUnchecked(), "False");
  EXPECT_EQ(WriteComponentText(*Copy), Text);
}

INSTANTIATE_TEST_SUITE_P(Engines, DBCheckBoxTest, ::testing::Values("sqlite", "postgresql"),
                         EngineName);

}  // namespace
}  // namespace vcl
