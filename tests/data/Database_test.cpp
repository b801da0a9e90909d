#include "vcl/data/Database.h"

#include <gtest/gtest.h>

#include "DataTesting.h"
#include "vcl/Streaming.h"

namespace vcl {
namespace {

// A database dbMain on this test's database, and the live query Q of its alias on a table
// orders (id, code, qty) holding A 1 and B 2.
class DatabaseTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    if (IsSkipped()) return;
    Db->Execute(std::string("CREATE TABLE orders (id ") + AutoKey() +
                ", code VARCHAR(10) NOT NULL, qty INTEGER)");
    Db->Execute("INSERT INTO orders (code, qty) VALUES ('A', 1), ('B', 2)");
    Database = new TDatabase(Form.get());
    Database->SetName("dbMain");
    Database->SetDatabaseName("Main");
    Database->Params()->Add("ADDRESS=" + StoredAddress());
    Q = AliasQuery("SELECT id, code, qty FROM orders ORDER BY id");
  }
  TQuery* AliasQuery(const std::string& Sql) {
    TQuery* Query = NewQuery(Sql);
    Query->SetDatabaseName("main");
    return Query;
  }
  std::string Table() { return ListOf("code", "orders") + "/" + ListOf("qty", "orders"); }

  TDatabase* Database = nullptr;
  TQuery* Q = nullptr;
};

TEST_P(DatabaseTest, TheQueriesOfTheAliasShareItsConnection) {
  TQuery* Other = AliasQuery("SELECT code FROM orders");
  Q->Open();
  Other->Open();
  EXPECT_TRUE(Database->Connected()) << "a query of the alias connects its database";
  EXPECT_EQ(&Q->Connection(), &Database->Connection());
  EXPECT_EQ(&Other->Connection(), &Database->Connection());
  EXPECT_EQ(Q->DatabaseAddress(), StoredAddress());
  EXPECT_EQ(Database->DataSets().size(), 2u);

  // Disconnecting closes them; they connect it again when they open.
  Database->Close();
  EXPECT_FALSE(Q->Active());
  EXPECT_FALSE(Other->Active());
  EXPECT_TRUE(Database->DataSets().empty());
  Q->Open();
  EXPECT_TRUE(Database->Connected());
  EXPECT_EQ(Q->RecordCount(), 2);

  // A query that changes its DatabaseName leaves the database; one destroyed, too.
  Other->SetDatabaseName(Address());
  EXPECT_EQ(Database->DataSets().size(), 1u);
  delete Q;
  EXPECT_TRUE(Database->DataSets().empty());
}

TEST_P(DatabaseTest, RollbackLeavesTheTableAsItWasCommitKeepsTheChanges) {
  Q->Open();
  Database->StartTransaction();
  EXPECT_TRUE(Database->InTransaction());
  EXPECT_NE(DatabaseErrorOf([&] { Database->StartTransaction(); }).find("already active"),
            std::string::npos);
  Q->Edit();
  Q->FieldByName("qty")->SetAsInteger(10);
  Q->Post();
  Q->Append();
  Q->FieldByName("code")->SetAsString("C");
  Q->Post();
  Q->First();
  Q->Next();
  Q->Delete();
  Database->Rollback();
  EXPECT_FALSE(Database->InTransaction());
  EXPECT_EQ(Table(), "A,B/1,2");
  // The query shows the table as it is again, and writes to it as it is.
  EXPECT_EQ(Q->RecordCount(), 2);
  Q->First();
  EXPECT_EQ(Q->FieldByName("qty")->AsInteger(), 1);
  Q->Edit();
  Q->FieldByName("qty")->SetAsInteger(5);
  Q->Post();
  EXPECT_EQ(Table(), "A,B/5,2") << "outside a transaction each post is written at once";

  Database->StartTransaction();
  Q->Last();
  Q->Edit();
  Q->FieldByName("qty")->SetAsInteger(20);
  Q->Post();
  Database->Commit();
  EXPECT_EQ(Table(), "A,B/5,20");
  EXPECT_NE(DatabaseErrorOf([&] { Database->Commit(); }).find("No transaction"), std::string::npos);
  Database->Rollback();  // nothing to undo

  // A transaction still open when the database disconnects is undone.
  Database->StartTransaction();
  Q->Edit();
  Q->FieldByName("qty")->SetAsInteger(99);
  Q->Post();
  Database->Close();
  EXPECT_EQ(Table(), "A,B/5,20");
}

TEST_P(DatabaseTest, TransIsolation) {
  if (!IsPostgres()) GTEST_SKIP() << "SQLite's transactions are always serializable";
  TQuery* Qty = AliasQuery("SELECT qty FROM orders WHERE code = 'A'");
  auto QtyNow = [&] {
    Qty->Close();
    Qty->Open();
    return Qty->Fields(0)->AsInteger();
  };
  for (const TTransIsolation Level : {tiReadCommitted, tiRepeatableRead}) {
    Database->SetTransIsolation(Level);
    Database->StartTransaction();
    const int Before = QtyNow();
    Db->Execute("UPDATE orders SET qty = qty + 1 WHERE code = 'A'");
    EXPECT_EQ(QtyNow(), Level == tiRepeatableRead ? Before : Before + 1) << Level;
    Database->Commit();
  }
}

TEST_P(DatabaseTest, ConnectingRefusals) {
  TDatabase Other(nullptr);
  EXPECT_NE(DatabaseErrorOf([&] { Other.SetDatabaseName("MAIN"); }).find("Duplicate database name"),
            std::string::npos);
  EXPECT_NE(DatabaseErrorOf([&] { Other.Open(); }).find("needs a DatabaseName"), std::string::npos);
  Other.SetDatabaseName("Other");
  EXPECT_NE(DatabaseErrorOf([&] { Other.Open(); }).find("No address"), std::string::npos);

  // A password never comes from what a form stores.
  for (const std::string Line : {"PASSWORD=secret", "ADDRESS=postgresql://u:secret@host/db",
                                 "ADDRESS=postgresql://host/db?password=secret"}) {
    Other.Params()->SetText(Line);
    const std::string Message = DatabaseErrorOf([&] { Other.Open(); });
    EXPECT_NE(Message.find("password is not kept"), std::string::npos) << Line;
    EXPECT_EQ(Message.find("secret"), std::string::npos) << Message;
  }
  EXPECT_FALSE(Other.Connected());

  Q->Open();
  EXPECT_NE(DatabaseErrorOf([&] { Database->SetDatabaseName("x"); }).find("close it first"),
            std::string::npos);
}

TEST_P(DatabaseTest, ReadOnlyRefusesWrites) {
  Database->SetReadOnly(true);
  Q->Open();
  Q->Edit();
  Q->FieldByName("qty")->SetAsInteger(10);
  EXPECT_THROW(Q->Post(), EDatabaseError);
  EXPECT_EQ(Q->State(), dsEdit);
  EXPECT_EQ(Table(), "A,B/1,2");
}

TEST_P(DatabaseTest, OnLoginGivesTheUser) {
  if (!IsPostgres()) GTEST_SKIP() << "SQLite has no users";
  const std::string User = Peek("SELECT current_user");
  std::string Seen;
  Database->SetOnLogin([&](TDatabase*, TStrings* Login) {
    for (int I = 0; I < Login->Count(); ++I) Seen += Login->Strings(I) + ";";
    Login->SetText("USER NAME=" + User + "\nPASSWORD=");
  });
  Database->Params()->Add("USER NAME=nobody_here");
  Database->SetLoginPrompt(false);
  EXPECT_THROW(Database->Open(), EDatabaseError) << "the user of Params, and no login";
  EXPECT_EQ(Seen, "");
  Database->SetLoginPrompt(true);
  Database->Open();
  EXPECT_EQ(Seen, "USER NAME=nobody_here;PASSWORD=;");
  Q->Open();
  EXPECT_EQ(Q->RecordCount(), 2);
}

// A stored form with a database and a query of its alias: read, written back as it was
// read, and run.
TEST_P(DatabaseTest, StoredForm) {
  std::string Quoted;
  for (char C : StoredAddress()) Quoted += C == '\'' ? std::string("''") : std::string(1, C);
  Form.reset();
  const std::string Text =
      "object Form1: TComponent\n"
      "  object dbOrders: TDatabase\n"
      "    AliasName = 'ORDERS'\n"
      "    Connected = True\n"
      "    DatabaseName = 'Orders'\n"
      "    DriverName = 'STANDARD'\n"
      "    Exclusive = True\n"
      "    HandleShared = True\n"
      "    KeepConnection = False\n"
      "    LoginPrompt = False\n"
      "    Params.Strings = (\n"
      "      'ADDRESS=" +
      Quoted +
      "')\n"
      "    ReadOnly = True\n"
      "    SessionName = 'Default'\n"
      "    TransIsolation = tiRepeatableRead\n"
      "    Left = 8\n"
      "    Top = 8\n"
      "  end\n"
      "  object updOrders: TUpdateSQL\n"
      "    DeleteSQL.Strings = (\n"
      "      'delete from orders where id = :OLD_id')\n"
      "    ModifySQL.Strings = (\n"
      "      'update orders set code = :code where id = :OLD_id')\n"
      "    Left = 72\n"
      "    Top = 8\n"
      "  end\n"
      "  object qOrders: TQuery\n"
      "    Active = True\n"
      "    CachedUpdates = True\n"
      "    AutoRefresh = True\n"
      "    DatabaseName = 'Orders'\n"
      "    SessionName = 'Default'\n"
      "    Constrained = True\n"
      "    ObjectView = True\n"
      "    RequestLive = True\n"
      "    SQL.Strings = (\n"
      "      'select code from orders order by id')\n"
      "    UniDirectional = True\n"
      "    UpdateMode = upWhereKeyOnly\n"
      "    UpdateObject = updOrders\n"
      "    Left = 40\n"
      "    Top = 8\n"
      "  end\n"
      "end\n";
  std::unique_ptr<TComponent> Loaded = ReadComponentText(Text);
  auto* D = dynamic_cast<TDatabase*>(Loaded->FindComponent("dbOrders"));
  auto* Query = dynamic_cast<TQuery*>(Loaded->FindComponent("qOrders"));
  ASSERT_TRUE(D && Query);
  EXPECT_TRUE(D->Connected());
  EXPECT_TRUE(Query->Active());
  EXPECT_EQ(&Query->Connection(), &D->Connection());
  EXPECT_EQ(Query->Fields(0)->AsString(), "A");
  EXPECT_EQ(D->TransIsolation(), tiRepeatableRead);
  EXPECT_EQ(D->SessionName(), "Default");
  EXPECT_EQ(Query->UpdateObject(), Loaded->FindComponent("updOrders"));
  EXPECT_TRUE(Query->CachedUpdates() && Query->UniDirectional() && Query->AutoRefresh());
  // (The writer breaks a long address over two lines; the form it writes reads as itself.)
  const std::string Written = WriteComponentText(*Loaded);
  if (Written != Text) {
    Loaded.reset();
    EXPECT_EQ(WriteComponentText(*ReadComponentText(Written)), Written);
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, DatabaseTest, ::testing::Values("sqlite", "postgresql"),
                         EngineName);

}  // namespace
}  // namespace vcl
