/*
 * Checks how two keys are compared and how a list link turns a dataset into rows that can be found
 * by key. The link is tied to a live query through a data source and then told its key field and
 * list fields; with an unknown name or a closed dataset it is not ready. A counter in the link's
 * callback shows when the owner is told of a change.
 */
#include "vcl/DBLookup.h"

#include <gtest/gtest.h>

#include "data/DataTesting.h"

namespace vcl {
namespace {

// Null equals nothing, not even another null. Values of different types can match through their
// text, so 3 equals "3", and the case of letters counts.
TEST(SameKey, EqualValuesOfOneTypeOrTheSameText) {
  struct Case {
    Variant A, B;
    bool Same;
  };
  const Case Cases[] = {
      {Variant(3), Variant(3), true},        {Variant(3), Variant(3.0), true},
      {Variant(3), Variant("3"), true},      {Variant(3), Variant(4), false},
      {Variant("ab"), Variant("AB"), false}, {Variant(), Variant(), false},
      {Variant(), Variant(""), false},       {Variant(true), Variant(true), true},
      {Variant(2.5), Variant("2.5"), true},
  };
  for (const Case& C : Cases) {
    EXPECT_EQ(SameKey(C.A, C.B), C.Same) << VarToStr(C.A) << " / " << VarToStr(C.B);
    EXPECT_EQ(SameKey(C.B, C.A), C.Same);
  }
}

// A list link on a live query over customers (id, name, city).
class LookupListTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    if (IsSkipped()) return;
    Db->Execute(std::string("CREATE TABLE customers (id ") + AutoKey() +
                ", name VARCHAR(20), city VARCHAR(20))");
    Db->Execute(
        "INSERT INTO customers (name, city) VALUES ('Acme', 'Oslo'), ('Bolt', NULL), "
        "('Cord', 'Rome')");
    Q = OpenQuery("SELECT id, name, city FROM customers ORDER BY id");
    Source = new TDataSource(Form.get());
    Source->SetDataSet(Q);
    Link.SetOnListChange([this] { ++Changes; });
    Link.SetDataSource(Source);
  }
  void TearDown() override {
    // Link is a member and lives until the fixture is destroyed, which comes after TearDown, so it
    // lets go of the source before the base class tears down.
    Link.SetDataSource(nullptr);
    DataTest::TearDown();
  }

  TQuery* Q = nullptr;
  TDataSource* Source = nullptr;
  TLookupListLink Link;
  int Changes = 0;
};

TEST_P(LookupListTest, RowsByKeyWithTheirListFields) {
  Link.SetKeyField("id");
  Link.SetListField("name; city");
  ASSERT_TRUE(Link.Ready());
  EXPECT_EQ(Link.RowCount(), 3);
  EXPECT_EQ(Link.ColCount(), 2);
  EXPECT_EQ(Link.TextAt(2), "Bolt");
  // Rows count from 1 and columns from 0, so this is Cord's city.
  EXPECT_EQ(Link.CellAt(3, 1), "Rome");
  EXPECT_EQ(Link.CellAt(2, 1), "");
  EXPECT_EQ(Link.RowOfKey(Link.KeyAt(3)), 3);
  EXPECT_EQ(Link.RowOfKey(Variant(Link.KeyAt(2).AsString())), 2) << "a key as text";
  EXPECT_EQ(Link.RowOfKey(Variant(99)), 0);
  EXPECT_EQ(Link.RowOfKey(Variant()), 0);
  Link.SetListFieldIndex(1);
  EXPECT_EQ(Link.TextAt(1), "Oslo");
  Link.SetListFieldIndex(5);
  EXPECT_EQ(Link.TextAt(1), "Acme") << "an index past the fields shows the first";
  Link.SetListField("");
  EXPECT_EQ(Link.TextAt(1), Link.KeyAt(1).AsString()) << "no list field: the key";
  EXPECT_EQ(Q->RecNo(), 1) << "the cursor never moved";
}

TEST_P(LookupListTest, AnUnknownNameOrAClosedDataSetLeavesTheListEmpty) {
  for (const char* Key : {"nothing", ""}) {
    Link.SetKeyField(Key);
    Link.SetListField("name");
    EXPECT_FALSE(Link.Ready()) << Key;
    EXPECT_EQ(Link.RowCount(), 0);
  }
  Link.SetKeyField("id");
  // One unknown name among the list fields is enough to make the link not ready.
  Link.SetListField("name;nothing");
  EXPECT_FALSE(Link.Ready());
  Link.SetListField("name");
  EXPECT_TRUE(Link.Ready());
  Q->Close();
  EXPECT_FALSE(Link.Ready());
  Q->Open();
  EXPECT_TRUE(Link.Ready());
}

// The owner hears of new rows and values, not of a cursor moving among the rows read.
TEST_P(LookupListTest, TellsOfChangedRowsNotOfMoves) {
  Link.SetKeyField("id");
  Link.SetListField("name");
  // Setting the fields may itself have called back, so the count starts again here.
  Changes = 0;
  Q->Next();
  Q->Prior();
  EXPECT_EQ(Changes, 0);
  Q->Edit();
  Q->FieldByName("name")->SetAsString("Acme Ltd");
  EXPECT_GT(Changes, 0);
  EXPECT_EQ(Link.TextAt(1), "Acme Ltd") << "the values being typed";
  Q->Post();
  Changes = 0;
  Q->Append();
  EXPECT_GT(Changes, 0);
  // The appended record counts as a row before it is posted, 3 + 1 = 4, and Cancel takes it away
  // again.
  EXPECT_EQ(Link.RowCount(), 4);
  Q->Cancel();
  EXPECT_EQ(Link.RowCount(), 3);
}

INSTANTIATE_TEST_SUITE_P(Engines, LookupListTest, ::testing::Values("sqlite", "postgresql"),
                         EngineName);

}  // namespace
}  // namespace vcl
