#include "vcl/data/CachedUpdates.h"

#include <gtest/gtest.h>

#include "DataTesting.h"
#include "vcl/data/Database.h"

namespace vcl {
namespace {

// Orders A 1, B 2 (codes unique) in a query with cached updates.
class CachedUpdatesTest : public OrdersTest {
 protected:
  void SetUp() override {
    OrdersTest::SetUp();
    if (IsSkipped()) return;
    OpenOrders("('A', 1), ('B', 2)");
    Db->Execute("CREATE UNIQUE INDEX orders_code ON orders (code)");
    Q->SetCachedUpdates(true);
  }
  std::string Table() { return ListOf("code", "orders") + "/" + ListOf("qty", "orders"); }
  std::string Shown() {
    std::string Text;
    for (int Row = 1; Row <= Q->RecordCount(); ++Row)
      Text += (Row > 1 ? "," : "") + Q->FieldByName("code")->DisplayTextAt(Row) +
              Q->FieldByName("qty")->DisplayTextAt(Row);
    return Text;
  }
  void SetQty(int Qty) {
    Q->Edit();
    Q->FieldByName("qty")->SetAsInteger(Qty);
    Q->Post();
  }
  void AppendCode(const std::string& Code, int Qty = 0) {
    Q->Append();
    Q->FieldByName("code")->SetAsString(Code);
    Q->FieldByName("qty")->SetAsInteger(Qty);
    Q->Post();
  }
  // A modified, C inserted, B deleted: "A10,C3" shown, nothing written.
  void ThreeChanges() {
    Q->First();
    SetQty(10);
    AppendCode("C", 3);
    Q->Locate("code", Variant("B"));
    Q->Delete();
  }
};

TEST_P(CachedUpdatesTest, ChangesStayInTheRecordsUntilApplied) {
  ThreeChanges();
  EXPECT_EQ(Shown(), "A10,C3");
  EXPECT_EQ(Table(), "A,B/1,2") << "nothing is written before ApplyUpdates";
  EXPECT_TRUE(Q->UpdatesPending());
  Q->First();
  EXPECT_EQ(Q->UpdateStatus(), usModified);
  Q->Last();
  EXPECT_EQ(Q->UpdateStatus(), usInserted);
  EXPECT_TRUE(Q->FieldByName("id")->IsNull());
  EXPECT_NE(DatabaseErrorOf([&] { Q->Refresh(); }).find("cached updates are pending"),
            std::string::npos);

  Q->ApplyUpdates();
  EXPECT_EQ(Table(), "A,C/10,3");
  EXPECT_FALSE(Q->UpdatesPending());
  EXPECT_EQ(Q->UpdateStatus(), usUnmodified);
  EXPECT_EQ(Q->FieldByName("id")->AsString(), Peek("SELECT id FROM orders WHERE code = 'C'"))
      << "the inserted record has its generated key";
  // Written changes are ordinary records again: the next change is one of its own.
  SetQty(4);
  Q->ApplyUpdates();
  EXPECT_EQ(Table(), "A,C/10,4");
}

// A change that fails half-way leaves the table as it was and every change pending.
TEST_P(CachedUpdatesTest, FailedHalfWayAppliesNothing) {
  Q->First();
  SetQty(10);
  AppendCode("B", 5);  // the second change breaks the unique code
  Q->First();
  Q->Next();
  SetQty(20);
  EXPECT_THROW(Q->ApplyUpdates(), EDatabaseError);
  EXPECT_EQ(Table(), "A,B/1,2");
  EXPECT_TRUE(Q->UpdatesPending());
  EXPECT_EQ(Shown(), "A10,B20,B5");
  Q->Last();
  EXPECT_EQ(Q->UpdateStatus(), usInserted);
  EXPECT_TRUE(Q->FieldByName("id")->IsNull());

  Q->Edit();
  Q->FieldByName("code")->SetAsString("C");
  Q->Post();
  Q->ApplyUpdates();
  EXPECT_EQ(Table(), "A,B,C/10,20,5");
  EXPECT_FALSE(Q->UpdatesPending());
}

TEST_P(CachedUpdatesTest, OnUpdateErrorDecides) {
  struct Case {
    TUpdateAction Action;
    std::string Table;  // after ApplyUpdates
    bool Pending;
  };
  for (const Case& C : {Case{uaFail, "A,B/1,2", true}, Case{uaAbort, "A,B/1,2", true},
                        Case{uaSkip, "A,B/10,2", true}, Case{uaApplied, "A,B/10,2", false},
                        Case{uaRetry, "A,C,B/10,2,5", false}}) {
    SCOPED_TRACE(static_cast<int>(C.Action));
    Q->First();
    SetQty(10);
    AppendCode("B", 5);
    int Calls = 0;
    Q->SetOnUpdateError([&](TDataSet*, EDatabaseError&, TUpdateKind Kind, TUpdateAction& Action) {
      EXPECT_EQ(Kind, ukInsert);
      EXPECT_EQ(Action, uaFail);
      ++Calls;
      Action = C.Action;
      // Before the retry the handler renames the other B, in the transaction of the apply.
      if (C.Action == uaRetry)
        Q->Connection().Execute("UPDATE orders SET code = 'C' WHERE code = 'B'");
    });
    try {
      Q->ApplyUpdates();
      EXPECT_NE(C.Action, uaFail);
      EXPECT_NE(C.Action, uaAbort);
    } catch (const EAbort&) {
      EXPECT_EQ(C.Action, uaAbort);
    } catch (const EDatabaseError&) {
      EXPECT_EQ(C.Action, uaFail);
    }
    EXPECT_EQ(Calls, 1);
    EXPECT_EQ(Table(), C.Table);
    EXPECT_EQ(Q->UpdatesPending(), C.Pending);
    // The next case starts from the table as it was.
    Q->SetOnUpdateError({});
    Q->CancelUpdates();
    Db->Execute(
        "DELETE FROM orders WHERE id > 2; UPDATE orders SET code = 'B' WHERE id = 2; "
        "UPDATE orders SET qty = 1 WHERE code = 'A'");
    Q->SetCachedUpdates(false);
    Q->Refresh();
    Q->SetCachedUpdates(true);
  }
}

TEST_P(CachedUpdatesTest, OnUpdateRecordWritesTheRecord) {
  ThreeChanges();
  std::vector<std::string> Seen;
  Q->SetOnUpdateRecord([&](TDataSet* DataSet, TUpdateKind Kind, TUpdateAction& Action) {
    const TApplyingRecord* R = DataSet->ApplyingRecord();
    ASSERT_NE(R, nullptr);
    auto Text = [](const Variant& V) { return V.IsNull() ? std::string("-") : V.AsString(); };
    Seen.push_back(std::to_string(Kind) + ":" + Text((*R->Old)[1]) + ">" + Text((*R->New)[1]));
    Action = Kind == ukDelete ? uaSkip : uaApplied;
  });
  Q->ApplyUpdates();
  EXPECT_EQ(Joined(Seen), "0:A>A 1:->C 2:B>B") << "in the order the changes were made";
  EXPECT_EQ(Table(), "A,B/1,2") << "the handler wrote nothing";
  EXPECT_TRUE(Q->UpdatesPending()) << "the skipped delete";
  EXPECT_EQ(Q->ApplyingRecord(), nullptr);
}

TEST_P(CachedUpdatesTest, CancelAndRevert) {
  ThreeChanges();
  Q->First();
  Q->RevertRecord();
  EXPECT_EQ(Shown(), "A1,C3");
  Q->Last();
  Q->RevertRecord();
  EXPECT_EQ(Shown(), "A1");
  EXPECT_TRUE(Q->UpdatesPending()) << "the delete of B";
  Q->CancelUpdates();
  EXPECT_EQ(Shown(), "A1,B2");
  EXPECT_FALSE(Q->UpdatesPending());

  ThreeChanges();
  Q->Append();
  Q->FieldByName("code")->SetAsString("typed");
  Q->CancelUpdates();  // the record being typed goes too
  EXPECT_EQ(Q->State(), dsBrowse);
  EXPECT_EQ(Shown(), "A1,B2");
  Q->ApplyUpdates();
  EXPECT_EQ(Table(), "A,B/1,2");
}

// Inside the application's transaction the changes stay pending until CommitUpdates, so that
// a rollback loses none of them.
TEST_P(CachedUpdatesTest, InsideTheApplicationsTransaction) {
  auto* Database = new TDatabase(Form.get());
  Database->SetDatabaseName("orders_db");
  Database->Params()->Add("ADDRESS=" + StoredAddress());
  Q->Close();
  Q->SetDatabaseName("orders_db");
  Q->Open();
  ThreeChanges();
  Database->StartTransaction();
  Q->ApplyUpdates();
  EXPECT_TRUE(Q->UpdatesPending());
  Database->Rollback();
  EXPECT_EQ(Table(), "A,B/1,2");
  EXPECT_EQ(Shown(), "A10,C3") << "the changes are still there";

  Database->StartTransaction();
  Q->ApplyUpdates();
  Database->Commit();
  Q->CommitUpdates();
  EXPECT_FALSE(Q->UpdatesPending());
  EXPECT_EQ(Table(), "A,C/10,3");
}

INSTANTIATE_TEST_SUITE_P(Engines, CachedUpdatesTest, ::testing::Values("sqlite", "postgresql"),
                         EngineName);

}  // namespace
}  // namespace vcl
