#include "vcl/DBMemo.h"

#include <gtest/gtest.h>

#include "vcl/DataControlTesting.h"
#include "vcl/Streaming.h"

namespace vcl {
namespace {

// t gets a column note; the memo "mmNote" on it follows the plain edit in tab order, and a
// second edit follows the memo.
class DBMemoTest : public testing::DataControlTest {
 protected:
  void SetUp() override {
    DataControlTest::SetUp();
    if (IsSkipped()) return;
    Db->Execute("ALTER TABLE t ADD note VARCHAR(200)");
    Memo = Add<TDBMemo>("mmNote");
    Memo->SetHeight(60);
    Memo->SetDataSource(Source);
    Memo->SetDataField("note");
    After = Add<TEdit>("After");
  }
  TQuery* Open(bool Live = true) {
    Q = OpenQuery("SELECT id, name, note FROM t ORDER BY id", Live);
    Q->SetName("qT");
    Source->SetDataSet(Q);
    if (!Form->Visible()) Form->Show();
    Before->SetFocus();
    return Q;
  }
  void Enter() {
    Before->SetFocus();
    Tab();
    ASSERT_TRUE(Memo->Focused());
  }
  void Return() { Stroke(VK_RETURN, {}, '\r'); }

  TDBMemo* Memo = nullptr;
  TEdit* After = nullptr;
};

TEST_P(DBMemoTest, TypedLinesReachTheFieldOnLeaving) {
  Db->Execute("INSERT INTO t (name, note) VALUES ('Ann', 'Call first'), ('Bob', NULL)");
  Open();
  EXPECT_EQ(Memo->Text(), "Call first");
  Q->Next();
  EXPECT_EQ(Memo->Text(), "");
  Enter();
  Type("Ring twice");
  EXPECT_EQ(Q->State(), dsEdit);
  Return();
  Type("then wait");
  EXPECT_EQ(Memo->Lines()->Count(), 2);
  EXPECT_TRUE(Q->FieldByName("note")->IsNull()) << "written on leaving";
  Tab();
  EXPECT_TRUE(After->Focused());
  EXPECT_EQ(Q->FieldByName("note")->AsString(), "Ring twice\nthen wait");
  Q->Post();
  EXPECT_EQ(Peek("SELECT note FROM t WHERE name = 'Bob'"), "Ring twice\nthen wait");

  Q->First();
  Enter();
  Type("Fax");
  Stroke(VK_ESCAPE, {}, 27);
  EXPECT_EQ(Memo->Text(), "Call first");
  // The stored result is Mail alone, so typing after Escape replaces the restored text instead of
  // adding to it.
  Type("Mail");
  Q->Post();  // the memo writes what it holds first
  EXPECT_EQ(Peek("SELECT note FROM t WHERE name = 'Ann'"), "Mail");
}

TEST_P(DBMemoTest, RefusesKeysWhenTheDataSetCannotEdit) {
  Db->Execute("INSERT INTO t (name, note) VALUES ('Ann', 'Call')");
  struct Row {
    const char* Name;
    bool Live, AutoEdit, ReadOnly;
  };
  // Each case blocks editing in one way only: by the query, by the data source or by the memo
  // itself.
  for (const Row& R :
       {Row{"read-only result", false, true, false}, Row{"no automatic edit", true, false, false},
        Row{"read-only memo", true, true, true}}) {
    SCOPED_TRACE(R.Name);
    delete Q;
    Open(R.Live);
    Source->SetAutoEdit(R.AutoEdit);
    Memo->SetReadOnly(R.ReadOnly);
    Enter();
    // A character, a new line, two kinds of deletion and a paste with Shift+Insert each try to
    // change the text, and all of them have to be refused.
    Type("x");
    Return();
    Stroke(VK_BACK, {}, '\b');
    Stroke(VK_DELETE);
    WS.SetClipboardText("Zed");
    Stroke(VK_INSERT, {ssShift});
    EXPECT_EQ(Memo->Text(), "Call");
    EXPECT_EQ(Q->State(), dsBrowse);
    Tab();
    EXPECT_TRUE(After->Focused()) << "leaving needs no write";
    Source->SetAutoEdit(true);
    Memo->SetReadOnly(false);
  }
}

// Without AutoDisplay the field's name stands in for its text until Enter shows it.
TEST_P(DBMemoTest, WithoutAutoDisplayEnterShowsTheText) {
  Db->Execute("INSERT INTO t (name, note) VALUES ('Ann', 'Call'), ('Bob', 'Fax')");
  // Set before Open, so the first record already comes up with the name in place of its text.
  Memo->SetAutoDisplay(false);
  Open();
  EXPECT_EQ(Memo->Text(), "(note)");
  Enter();
  Type("x");
  EXPECT_EQ(Memo->Text(), "(note)");
  EXPECT_EQ(Q->State(), dsBrowse) << "the name is not the text to edit";
  Return();
  EXPECT_EQ(Memo->Text(), "Call");
  EXPECT_EQ(Q->State(), dsBrowse) << "showing is not editing";
  // End puts the caret behind the text, so the mark is added to Call instead of replacing it.
  Stroke(VK_END);
  Type("!");
  EXPECT_EQ(Memo->Text(), "Call!") << "the text stays shown as edit mode reads the record";
  Q->Next();  // posts
  // A new record starts again with the name, though the text of the one before was shown.
  EXPECT_EQ(Memo->Text(), "(note)");
  EXPECT_EQ(Peek("SELECT note FROM t WHERE name = 'Ann'"), "Call!");
  // Turning it on shows the text of the current record, Bob's, without a key or a move.
  Memo->SetAutoDisplay(true);
  EXPECT_EQ(Memo->Text(), "Fax");
  Q->Prior();
  EXPECT_EQ(Memo->Text(), "Call!");
}

TEST_P(DBMemoTest, StreamsItsBindingAndNotItsText) {
  Db->Execute("INSERT INTO t (name, note) VALUES ('Ann', 'Call')");
  Open();
  Memo->SetAutoDisplay(false);
  const std::string Text = WriteComponentText(*Form);
  const std::string Block = zel::testing::ObjectBlock(Text, "mmNote");
  EXPECT_NE(Block.find("    AutoDisplay = False\n    DataField = 'note'\n    DataSource = dsT\n"),
            std::string::npos)
      << Block;
  // ReadOnly was not changed in this test, and a property at its default is not written.
  for (const char* Absent : {"Lines", "Text", "ReadOnly"})
    EXPECT_EQ(Block.find(Absent), std::string::npos) << Absent;
  EXPECT_EQ(WriteComponentText(*ReadComponentText(Text)), Text);
}

INSTANTIATE_TEST_SUITE_P(Engines, DBMemoTest, ::testing::Values("sqlite", "postgresql"),
                         EngineName);

}  // namespace
}  // namespace vcl
