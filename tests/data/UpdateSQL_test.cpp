#include "vcl/data/UpdateSQL.h"

#include <gtest/gtest.h>

#include "DataTesting.h"

namespace vcl {
namespace {

// Orders joined to their customers: a result no query can write by itself.
class UpdateSQLTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    if (IsSkipped()) return;
    Db->Execute("CREATE TABLE customers (id INTEGER PRIMARY KEY, name VARCHAR(20))");
    Db->Execute("INSERT INTO customers VALUES (1, 'Ann'), (2, 'Bob')");
    Db->Execute("CREATE TABLE orders (id INTEGER PRIMARY KEY, customer INTEGER, code VARCHAR(10))");
    Db->Execute("INSERT INTO orders VALUES (10, 1, 'A'), (11, 2, 'B')");
    Update = new TUpdateSQL(Form.get());
    Update->ModifySQL()->SetText(
        "UPDATE orders SET code = :code, customer = :customer WHERE id = :OLD_id AND code = "
        ":OLD_code");
    Update->InsertSQL()->SetText(
        "INSERT INTO orders (id, customer, code) VALUES (:id, :customer, :code)");
    Update->DeleteSQL()->SetText("DELETE FROM orders WHERE id = :OLD_id");
    Q = NewQuery(
        "SELECT o.id, o.customer, o.code, c.name FROM orders o JOIN customers c ON c.id = "
        "o.customer ORDER BY o.id");
    Q->SetCachedUpdates(true);
    Q->SetUpdateObject(Update);
    Q->Open();
  }
  std::string Orders() {
    return Peek(
        IsPostgres()
            ? "SELECT string_agg(id || ':' || customer || code, ',' ORDER BY id) FROM orders"
            : "SELECT group_concat(t, ',') FROM (SELECT id || ':' || customer || code AS t "
              "FROM orders ORDER BY id)");
  }

  TUpdateSQL* Update = nullptr;
  TQuery* Q = nullptr;
};

TEST_P(UpdateSQLTest, WritesAJoinThroughItsStatements) {
  ASSERT_TRUE(Q->CanModify());
  Q->Edit();
  Q->FieldByName("code")->SetAsString("A2");
  Q->FieldByName("customer")->SetAsInteger(2);
  Q->Post();
  Q->Append();
  Q->FieldByName("id")->SetAsInteger(12);
  Q->FieldByName("customer")->SetAsInteger(1);
  Q->FieldByName("code")->SetAsString("C");
  Q->Post();
  Q->Locate("id", Variant(11));
  Q->Delete();
  EXPECT_EQ(Orders(), "10:1A,11:2B");
  Q->ApplyUpdates();
  EXPECT_EQ(Orders(), "10:2A2,12:1C");
  EXPECT_FALSE(Q->UpdatesPending());
}

TEST_P(UpdateSQLTest, AWriteThatFindsNoRowAppliesNothing) {
  Q->Edit();
  Q->FieldByName("code")->SetAsString("A2");
  Q->Post();
  Q->Next();
  Q->Edit();
  Q->FieldByName("code")->SetAsString("B2");
  Q->Post();
  Db->Execute("UPDATE orders SET code = 'changed' WHERE id = 11");
  EXPECT_NE(DatabaseErrorOf([&] { Q->ApplyUpdates(); }).find("Record changed by another user"),
            std::string::npos);
  EXPECT_EQ(Orders(), "10:1A,11:2changed");
  EXPECT_TRUE(Q->UpdatesPending());

  // A statement missing, or a parameter that names no field, is said so.
  Db->Execute("UPDATE orders SET code = 'B' WHERE id = 11");
  Update->ModifySQL()->SetText("UPDATE orders SET code = :nothing WHERE id = :OLD_id");
  EXPECT_NE(DatabaseErrorOf([&] { Q->ApplyUpdates(); }).find(":nothing names no field"),
            std::string::npos);
  Update->ModifySQL()->Clear();
  EXPECT_NE(DatabaseErrorOf([&] { Q->ApplyUpdates(); }).find("ModifySQL is empty"),
            std::string::npos);
  EXPECT_EQ(Orders(), "10:1A,11:2B");
}

TEST_P(UpdateSQLTest, WithoutAnUpdateObjectTheJoinIsReadOnly) {
  EXPECT_EQ(Update->DataSet(), Q);
  delete Q;  // the update object does not keep a query that is gone
  EXPECT_EQ(Update->DataSet(), nullptr);
  Q = NewQuery("SELECT o.id, c.name FROM orders o JOIN customers c ON c.id = o.customer");
  Q->SetCachedUpdates(true);
  Q->SetUpdateObject(Update);
  Q->Open();
  delete Update;
  EXPECT_EQ(Q->UpdateObject(), nullptr);
  EXPECT_FALSE(Q->CanModify());
  EXPECT_THROW(Q->Edit(), EDatabaseError);
}

INSTANTIATE_TEST_SUITE_P(Engines, UpdateSQLTest, ::testing::Values("sqlite", "postgresql"),
                         EngineName);

}  // namespace
}  // namespace vcl
