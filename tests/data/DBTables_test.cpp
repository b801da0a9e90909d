#include "vcl/data/DBTables.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <limits>
#include <utility>

#include "DataTesting.h"
#include "vcl/Streaming.h"
#include "vcl/data/UpdateSQL.h"

namespace vcl {
namespace {

class QueryTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    if (IsSkipped()) return;
    Db->Execute(std::string("CREATE TABLE items (id ") + AutoKey() +
                ", code VARCHAR(60) NOT NULL UNIQUE, qty INTEGER, price REAL, due DATE, "
                "done BOOLEAN)");
    Db->Execute(
        "INSERT INTO items (code, qty, price, due, done) VALUES "
        "('A', 1, 1.5, '2024-03-05', FALSE), ('B', 2, 2.5, NULL, TRUE)");
  }
  TQuery* Items(TUpdateMode Mode = upWhereAll) {
    TQuery* Q = NewQuery("SELECT id, code, qty, price, due, done FROM items ORDER BY id");
    Q->SetUpdateMode(Mode);
    Q->Open();
    return Q;
  }
  std::string Field(TQuery* Q, const char* Name) { return Q->FieldByName(Name)->AsString(); }
};

const TDateTime March5 = EncodeDate(2024, 3, 5);

TEST_P(QueryTest, LiveResultWritesEachChange) {
  TQuery* Q = Items();
  ASSERT_TRUE(Q->CanModify());
  Q->Append();
  Q->FieldByName("code")->SetAsString("C");
  Q->FieldByName("qty")->SetAsInteger(3);
  Q->FieldByName("due")->SetAsDateTime(March5 + 1);
  Q->Post();
  EXPECT_EQ(Field(Q, "id"), Peek("SELECT id FROM items WHERE code = 'C'")) << "the generated key";
  EXPECT_FALSE(Q->FieldByName("id")->IsNull());
  EXPECT_EQ(Peek("SELECT CAST(due AS TEXT) FROM items WHERE code = 'C'"), "2024-03-06");

  Q->First();
  Q->Edit();
  Q->FieldByName("qty")->SetAsInteger(10);
  Q->FieldByName("done")->SetAsBoolean(true);
  Q->Post();
  EXPECT_EQ(Peek("SELECT qty FROM items WHERE code = 'A'"), "10");
  EXPECT_EQ(Peek("SELECT count(*) FROM items WHERE done"), "2");

  Q->Next();
  Q->Delete();
  EXPECT_EQ(ListOf("code", "items"), "A,C");
  EXPECT_EQ(Q->RecordCount(), 2);
  EXPECT_EQ(Field(Q, "code"), "C");

  Q->Close();
  Q->Open();
  EXPECT_EQ(Q->RecordCount(), 2);
  EXPECT_EQ(Field(Q, "qty"), "10");
}

// A value goes back as it was read: a date SQLite keeps in another layout is shown as a
// date but not rewritten in ours, so the row is still found by it.
TEST_P(QueryTest, ValuesAreWrittenBackAsTheyWereRead) {
  if (IsPostgres()) GTEST_SKIP() << "PostgreSQL keeps every date in one layout";
  Db->Execute("INSERT INTO items (code, due) VALUES ('odd', '2024-03-05 00:00:00')");
  TQuery* Q = Items();
  ASSERT_TRUE(Q->Locate("code", Variant("odd")));
  EXPECT_EQ(Q->FieldByName("due")->AsDateTime(), March5);
  EXPECT_EQ(Field(Q, "due"), "2024-03-05");
  Q->Edit();
  Q->FieldByName("qty")->SetAsInteger(3);
  Q->Post();
  EXPECT_EQ(Peek("SELECT due FROM items WHERE code = 'odd' AND qty = 3"), "2024-03-05 00:00:00");
}

// Each kind of column comes into the records as its own kind of value, dates as date-times,
// the extremes and nulls included, and reads the same at any row and as the current record.
TEST_P(QueryTest, EveryKindOfColumnIsReadAsItsValue) {
  Db->Execute(
      "CREATE TABLE kinds (n INTEGER, i INTEGER, b BIGINT, f DOUBLE PRECISION, s VARCHAR(40), "
      "flag BOOLEAN, d DATE, ts TIMESTAMP, bin BYTEA)");
  const std::int64_t Big = std::numeric_limits<std::int64_t>::max();
  const std::string Bytes("\0\x01\xff\x7f", 4);
  Db->Execute("INSERT INTO kinds VALUES (1, -2147483648, " + std::to_string(Big) +
              ", -1.5e300, 'h\xC3\xA9llo', TRUE, '2024-02-29', '2024-02-29 13:45:10', NULL)");
  auto Insert = Db->Prepare("INSERT INTO kinds (n, bin) VALUES (2, :bin)");
  Insert->Bind(0, TDbValue::Blob(Bytes));
  Insert->Step();
  Db->Execute("INSERT INTO kinds (n, s, bin) VALUES (3, '', NULL)");
  const std::vector<std::vector<Variant>> Rows = {
      {1, -2147483647 - 1, Big, -1.5e300, "h\xC3\xA9llo", true,
       Variant::FromDateTime(EncodeDate(2024, 2, 29)),
       Variant::FromDateTime(EncodeDate(2024, 2, 29) + (13 * 3600 + 45 * 60 + 10) / 86400.0),
       Null()},
      {2, Null(), Null(), Null(), Null(), Null(), Null(), Null(), Bytes},
      {3, Null(), Null(), Null(), "", Null(), Null(), Null(), Null()},
  };
  TQuery* Q = OpenQuery("SELECT * FROM kinds ORDER BY n");
  ASSERT_EQ(Q->RecordCount(), 3);
  for (int Row = 1; Row <= 3; ++Row) {
    for (int F = 0; F < Q->FieldCount(); ++F) {
      SCOPED_TRACE(Q->Fields(F)->FieldName() + " of row " + std::to_string(Row));
      const Variant& Wanted = Rows[static_cast<std::size_t>(Row - 1)][static_cast<std::size_t>(F)];
      EXPECT_EQ(Q->FieldValueAt(*Q->Fields(F), Row), Wanted);
      EXPECT_EQ(Q->Fields(F)->IsNull(), Wanted.IsNull());
    }
    Q->Next();
  }
}

TEST_P(QueryTest, ResultsThatCannotBeLiveAreReadOnly) {
  Db->Execute(std::string("CREATE TABLE notes (id ") + AutoKey() + ", item_id INTEGER, body TEXT)");
  Db->Execute("INSERT INTO notes (item_id, body) VALUES (1, 'n')");
  const std::pair<const char*, bool> Cases[] = {
      {"SELECT code FROM items", false},  // not asked for
      {"SELECT i.code, n.body FROM items i JOIN notes n ON n.item_id = i.id", true},  // two tables
      {"SELECT count(*) AS n FROM items", true},  // no table at all
  };
  for (const auto& [Sql, Live] : Cases) {
    SCOPED_TRACE(Sql);
    TQuery* Q = OpenQuery(Sql, Live);
    EXPECT_FALSE(Q->CanModify());
    for (auto Operation :
         {&TDataSet::Edit, &TDataSet::Insert, &TDataSet::Append, &TDataSet::Delete})
      EXPECT_NE(DatabaseErrorOf([&] { (Q->*Operation)(); }).find("read-only dataset"),
                std::string::npos);
    EXPECT_EQ(Q->State(), dsBrowse);
  }
  if (IsPostgres()) {
    // PostgreSQL has no row id to fall back on when the key is not selected.
    TQuery* Q = OpenQuery("SELECT code, qty FROM items");
    EXPECT_FALSE(Q->CanModify());
  }
}

// A failed write leaves the record in its state with every value the user typed.
TEST_P(QueryTest, ConstraintViolationsKeepTheRecord) {
  TQuery* Q = Items();
  Q->Append();
  Q->FieldByName("code")->SetAsString("A");  // taken
  Q->FieldByName("qty")->SetAsInteger(7);
  Q->FieldByName("price")->SetAsFloat(9.25);
  Q->FieldByName("due")->SetAsDateTime(March5);
  Q->FieldByName("done")->SetAsBoolean(true);
  const std::string Message = DatabaseErrorOf([&] { Q->Post(); });
  EXPECT_NE(Message.find(IsPostgres() ? "duplicate key" : "UNIQUE"), std::string::npos) << Message;
  EXPECT_EQ(Q->State(), dsInsert);
  EXPECT_TRUE(Q->Modified());
  EXPECT_EQ(Field(Q, "code"), "A");
  EXPECT_EQ(Q->FieldByName("qty")->AsInteger(), 7);
  EXPECT_DOUBLE_EQ(Q->FieldByName("price")->AsFloat(), 9.25);
  EXPECT_EQ(Q->FieldByName("due")->AsDateTime(), March5);
  EXPECT_TRUE(Q->FieldByName("done")->AsBoolean());
  EXPECT_TRUE(Q->FieldByName("id")->IsNull());
  EXPECT_THROW(Q->Next(), EDatabaseError) << "settling fails the same way, and stays";
  EXPECT_EQ(Q->State(), dsInsert);
  Q->FieldByName("code")->SetAsString("D");
  Q->Post();
  EXPECT_EQ(Peek("SELECT qty FROM items WHERE code = 'D'"), "7");
  EXPECT_EQ(Q->RecordCount(), 3);

  Q->First();
  Q->Edit();
  Q->FieldByName("code")->Clear();
  Q->FieldByName("qty")->SetAsInteger(11);
  const std::string NotNull = DatabaseErrorOf([&] { Q->Post(); });
  EXPECT_NE(NotNull.find(IsPostgres() ? "null value" : "NOT NULL"), std::string::npos) << NotNull;
  EXPECT_EQ(Q->State(), dsEdit);
  EXPECT_TRUE(Q->FieldByName("code")->IsNull());
  EXPECT_EQ(Q->FieldByName("qty")->AsInteger(), 11);
  Q->Cancel();
  EXPECT_EQ(Field(Q, "code"), "A");
  EXPECT_EQ(Field(Q, "qty"), "1");

  // OnPostError may retry after correcting the record, or abandon silently.
  Q->Edit();
  Q->FieldByName("code")->SetAsString("B");
  Q->SetOnPostError([](TDataSet* D, EDatabaseError&, TDataAction& Action) {
    D->FieldByName("code")->SetAsString("A1");
    Action = daRetry;
  });
  Q->Post();
  EXPECT_EQ(Peek("SELECT code FROM items WHERE qty = 1"), "A1");
  Q->Edit();
  Q->FieldByName("code")->SetAsString("B");
  Q->SetOnPostError([](TDataSet*, EDatabaseError&, TDataAction& Action) { Action = daAbort; });
  EXPECT_THROW(Q->Post(), EAbort);
  EXPECT_EQ(Q->State(), dsEdit);
  Q->Cancel();
}

// Another user changes or deletes the row between our read and our write.
TEST_P(QueryTest, RowChangedByAnotherUser) {
  struct Case {
    const char* What;
    TUpdateMode Mode;
    const char* Other;  // what the other user runs on row A
    bool Delete;        // we delete A instead of changing its code to Ours
    bool Conflict;
    const char* Check;  // afterwards, on the other connection
    const char* Expected;
  } Cases[] = {
      {"other column, where all", upWhereAll, "UPDATE items SET qty = 5 WHERE code = 'A'", false,
       true, "SELECT qty FROM items WHERE code = 'A'", "5"},
      {"other column, where changed", upWhereChanged, "UPDATE items SET qty = 5 WHERE code = 'A'",
       false, false, "SELECT qty FROM items WHERE code = 'Ours'", "5"},
      {"same column, where changed", upWhereChanged, "UPDATE items SET code = 'X' WHERE code = 'A'",
       false, true, "SELECT qty FROM items WHERE code = 'X'", "1"},
      {"same column, where key only", upWhereKeyOnly,
       "UPDATE items SET code = 'X' WHERE code = 'A'", false, false,
       "SELECT qty FROM items WHERE code = 'Ours'", "1"},
      {"deleted, where key only", upWhereKeyOnly, "DELETE FROM items WHERE code = 'A'", false, true,
       "SELECT count(*) FROM items", "1"},
      {"delete a changed row, where all", upWhereAll, "UPDATE items SET qty = 5 WHERE code = 'A'",
       true, true, "SELECT qty FROM items WHERE code = 'A'", "5"},
      {"delete a changed row, where key only", upWhereKeyOnly,
       "UPDATE items SET qty = 5 WHERE code = 'A'", true, false, "SELECT count(*) FROM items", "1"},
      {"delete a deleted row", upWhereChanged, "DELETE FROM items WHERE code = 'A'", true, true,
       "SELECT count(*) FROM items", "1"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    Db->Execute("DELETE FROM items");
    Db->Execute("INSERT INTO items (code, qty) VALUES ('A', 1), ('B', 2)");
    TQuery* Q = Items(C.Mode);
    if (!C.Delete) {
      Q->Edit();
      Q->FieldByName("code")->SetAsString("Ours");
    }
    Db->Execute(C.Other);
    const auto Write = [&] { C.Delete ? Q->Delete() : Q->Post(); };
    if (C.Conflict) {
      const std::string Message = DatabaseErrorOf(Write);
      EXPECT_NE(Message.find("Record changed by another user"), std::string::npos) << Message;
      EXPECT_EQ(Q->RecordCount(), 2);
      EXPECT_EQ(Q->State(), C.Delete ? dsBrowse : dsEdit);
      EXPECT_EQ(Field(Q, "code"), C.Delete ? "A" : "Ours");
    } else {
      Write();
      EXPECT_EQ(Q->State(), dsBrowse);
    }
    EXPECT_EQ(Peek(C.Check), C.Expected);
    Q->Close();
  }
}

// Values and parameters are bound, never written into the SQL: texts that would break it
// are stored and found as they are.
TEST_P(QueryTest, HostileTextsRoundTrip) {
  const std::string Texts[] = {
      "O'Brien",
      "'; DROP TABLE items; --",
      "x'); DELETE FROM items; --",
      "\"quoted\"",
      "a -- b",
      "/* c */ d",
      ":code ?1 $1",
      "back\\slash '' \\'",
      "\xC3\x9cn\xC3\xAF c\xC3\xB6"
      "de",
      " trailing ",
      "semi;colon",
  };
  TQuery* Q = Items();
  int Number = 0;
  for (const std::string& Text : Texts) {
    Q->Append();
    Q->FieldByName("code")->SetAsString(Text);
    Q->FieldByName("qty")->SetAsInteger(++Number);
    Q->Post();
  }
  TQuery* Find = NewQuery("SELECT code, qty FROM items WHERE code = :code AND qty > :low", false);
  EXPECT_EQ(Find->ParamCount(), 2);
  for (const std::string& Text : Texts) {
    SCOPED_TRACE(Text);
    Find->Close();
    Find->ParamByName("code").SetAsString(Text);
    Find->ParamByName("low").SetAsInteger(0);
    Find->Open();
    ASSERT_EQ(Find->RecordCount(), 1);
    EXPECT_EQ(Find->FieldByName("code")->AsString(), Text);
  }
  EXPECT_EQ(Peek("SELECT count(*) FROM items"), std::to_string(2 + std::size(Texts)));

  // The values a row was read with find it again, hostile ones included.
  Q->Close();
  Q->Open();
  Q->Locate("code", Variant(Texts[1]));
  Q->Edit();
  Q->FieldByName("code")->SetAsString(Texts[2] + "!");
  Q->Post();
  Q->Delete();
  EXPECT_EQ(Peek("SELECT count(*) FROM items"), std::to_string(1 + std::size(Texts)));
}

TEST_P(QueryTest, ParamsComeFromTheMarkers) {
  TQuery* Q = NewQuery(
      "SELECT code FROM items WHERE qty >= :low AND qty <= :HIGH "
      "AND code <> ':literal' AND qty <> :low -- :comment\n"
      "ORDER BY code",
      false);
  ASSERT_EQ(Q->ParamCount(), 2);
  EXPECT_EQ(Q->Params()[0].Name(), "low");
  EXPECT_EQ(Q->Params()[1].Name(), "HIGH");
  EXPECT_THROW(Q->ParamByName("literal"), EDatabaseError);
  Q->ParamByName("low").SetAsInteger(0);
  Q->ParamByName("high").SetAsInteger(5);
  Q->Open();
  EXPECT_EQ(Q->RecordCount(), 2);

  // A new text keeps the values of the names it still has, and closes the query.
  Q->SQL()->SetText("SELECT code FROM items WHERE qty <= :high AND due = :due");
  EXPECT_FALSE(Q->Active());
  EXPECT_EQ(Q->ParamByName("HIGH").AsInteger(), 5);
  Q->ParamByName("due").SetAsDate(March5);
  Q->Open();
  ASSERT_EQ(Q->RecordCount(), 1);
  EXPECT_EQ(Q->FieldByName("code")->AsString(), "A");

  Q->Close();
  Q->ParamByName("due").Clear();
  Q->Open();
  EXPECT_EQ(Q->RecordCount(), 0) << "a null parameter equals nothing";
}

TEST_P(QueryTest, ExecSQLAndRefresh) {
  TQuery* Q = Items();
  Q->Last();  // B
  TQuery* Exec = NewQuery("UPDATE items SET qty = qty + :step", false);
  Exec->ParamByName("step").SetAsInteger(10);
  Exec->ExecSQL();
  EXPECT_EQ(Exec->RowsAffected(), 2);
  Db->Execute("INSERT INTO items (code) VALUES ('0 first')");

  EXPECT_EQ(Field(Q, "qty"), "2");
  Q->Refresh();
  EXPECT_EQ(Q->RecordCount(), 3);
  EXPECT_EQ(Field(Q, "code"), "B") << "the same record, found by its key";
  EXPECT_EQ(Field(Q, "qty"), "12");

  Exec->SQL()->SetText("DELETE FROM items WHERE code = 'nothing'");
  Exec->ExecSQL();
  EXPECT_EQ(Exec->RowsAffected(), 0);
  Exec->SQL()->Clear();
  EXPECT_THROW(Exec->ExecSQL(), EDatabaseError);
  EXPECT_THROW(Exec->Open(), EDatabaseError);
}

// Without a key among its columns, an SQLite result finds its rows by rowid.
TEST_P(QueryTest, SqliteRowidStandsInForTheKey) {
  if (IsPostgres()) GTEST_SKIP() << "rowid is SQLite's";
  Db->Execute("CREATE TABLE loose (name TEXT, n INTEGER)");
  for (const char* Sql :
       {"SELECT name, n FROM loose ORDER BY n", "select * from loose order by n"}) {
    SCOPED_TRACE(Sql);
    Db->Execute("DELETE FROM loose; INSERT INTO loose VALUES ('a', 1), ('b', 2)");
    TQuery* Q = OpenQuery(Sql);
    ASSERT_TRUE(Q->CanModify());
    EXPECT_EQ(Q->FieldCount(), 2) << "the row id is no field";
    Q->Edit();
    Q->FieldByName("name")->SetAsString("A");
    Q->Post();
    Q->Append();
    Q->FieldByName("name")->SetAsString("c");
    Q->Post();
    Q->Delete();
    EXPECT_EQ(Peek("SELECT group_concat(name) FROM (SELECT name FROM loose ORDER BY n)"), "A,b");
    Q->First();
    Q->Delete();
    EXPECT_EQ(Peek("SELECT group_concat(name) FROM loose"), "b");
    Q->Close();
  }
  EXPECT_FALSE(OpenQuery("SELECT DISTINCT name FROM loose")->CanModify());
}

// A result is live on the table it reads, named with its schema (an SQLite database): a
// table of the same name that the bare name reaches first (a temporary one, or main beside an
// attached database) is never written, whatever values its rows hold.
TEST_P(QueryTest, WritesReachTheQualifiedTableOnly) {
  const std::string Columns =
      " (id INTEGER PRIMARY KEY, code VARCHAR(60) NOT NULL, qty INTEGER, price REAL, due DATE, "
      "done BOOLEAN)";
  struct Case {
    std::string Read, Other, Setup;
  };
  std::vector<Case> Cases;
  if (IsPostgres()) {
    const std::string Schema = Peek("SELECT current_schema()");
    Cases.push_back({Schema + ".items", "pg_temp.items",
                     "CREATE TEMP TABLE items" + Columns +
                         "; INSERT INTO pg_temp.items SELECT * FROM " + Schema + ".items"});
  } else {
    const std::string Archive = Address().substr(7, Address().size() - 7 - 7) + "archive.db";
    Cases.push_back({"main.items", "temp.items",
                     "CREATE TEMP TABLE items" + Columns +
                         "; INSERT INTO temp.items SELECT * FROM main.items"});
    Cases.push_back({"archive.items", "main.items",
                     "DROP TABLE temp.items; ATTACH DATABASE '" + Archive +
                         "' AS archive; CREATE TABLE archive.items" + Columns +
                         "; DELETE FROM main.items; INSERT INTO main.items (id, code, qty) VALUES "
                         "(1, 'A', 1), (2, 'B', 2); INSERT INTO archive.items SELECT * FROM "
                         "main.items"});
  }
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Read);
    TQuery* Q = NewQuery("SELECT id, code, qty FROM " + C.Read + " ORDER BY id");
    TDbConnection& Own = Q->Connection();  // the temporary and attached tables are its own
    Own.Execute(C.Setup);
    Q->Open();
    ASSERT_TRUE(Q->CanModify());
    Q->Edit();
    Q->FieldByName("qty")->SetAsInteger(10);
    Q->Post();
    Q->Last();
    Q->Delete();
    Q->Append();
    Q->FieldByName("code")->SetAsString("C");
    Q->FieldByName("qty")->SetAsInteger(5);
    Q->Post();
    const auto Summary = [&](const std::string& Table) {
      return QueryValue(
          Own, "SELECT CAST(count(*) AS TEXT) || ':' || CAST(sum(qty) AS TEXT) FROM " + Table);
    };
    EXPECT_EQ(Summary(C.Read), TDbValue("2:15"));
    EXPECT_EQ(Summary(C.Other), TDbValue("2:3")) << "the other table is as it was";
    Q->Close();
  }
}

// One post or delete changes one row: a key that holds nulls (SQLite lets a primary key hold
// them) finds the record by its row id, under a name no user column hides; with no row id to
// fall back on, a write that would reach several rows is refused or undone.
TEST_P(QueryTest, OneWriteChangesOneRow) {
  if (IsPostgres()) GTEST_SKIP() << "PostgreSQL keys hold no nulls, and its tables have no row id";
  Db->Execute(
      "CREATE TABLE nullkey (k TEXT PRIMARY KEY, v INTEGER); "
      "CREATE TABLE hidden (rowid TEXT, v INTEGER)");
  const std::pair<const char*, const char*> Tables[] = {{"nullkey", "(NULL, 1), (NULL, 2)"},
                                                        {"hidden", "('x', 1), ('x', 2)"}};
  for (const auto& [Table, Rows] : Tables) {
    for (TUpdateMode Mode : {upWhereKeyOnly, upWhereAll}) {
      SCOPED_TRACE(std::string(Table) + (Mode == upWhereAll ? " where all" : " where key only"));
      Db->Execute(std::string("DELETE FROM ") + Table + "; INSERT INTO " + Table + " VALUES " +
                  Rows);
      TQuery* Q = NewQuery(std::string("SELECT * FROM ") + Table + " ORDER BY v");
      Q->SetUpdateMode(Mode);
      Q->Open();
      ASSERT_TRUE(Q->CanModify());
      EXPECT_EQ(Q->FieldCount(), 2) << "the row id is no field";
      Q->Edit();
      Q->FieldByName("v")->SetAsInteger(10);
      Q->Post();
      EXPECT_EQ(
          Peek(std::string("SELECT group_concat(v) FROM (SELECT v FROM ") + Table + " ORDER BY v)"),
          "2,10");
      Q->Delete();
      EXPECT_EQ(Peek(std::string("SELECT group_concat(v) FROM ") + Table), "2");
      Q->Close();
    }
  }

  // Every name of the row id taken by a column: rows that hold the same values in every
  // column the write can compare are not told apart.
  Db->Execute(
      "CREATE TABLE taken (rowid TEXT, _rowid_ TEXT, oid TEXT, k TEXT PRIMARY KEY, v INTEGER); "
      "INSERT INTO taken VALUES ('r', 'r', 'r', NULL, 1), ('r', 'r', 'r', NULL, 1)");
  TQuery* Q = NewQuery("SELECT * FROM taken");
  Q->SetUpdateMode(upWhereKeyOnly);
  Q->Open();
  ASSERT_TRUE(Q->CanModify());
  Q->Edit();
  Q->FieldByName("v")->SetAsInteger(7);
  EXPECT_NE(DatabaseErrorOf([&] { Q->Post(); }).find("its key holds no value"), std::string::npos);
  EXPECT_EQ(Q->State(), dsEdit);
  Q->Cancel();
  EXPECT_NE(DatabaseErrorOf([&] { Q->Delete(); }).find("its key holds no value"),
            std::string::npos);
  Q->Close();
  Q->SetUpdateMode(upWhereAll);
  Q->Open();
  // Inside the application's transaction the refused write undoes itself only.
  Q->Connection().BeginTransaction();
  Q->Connection().Execute("INSERT INTO taken (k, v) VALUES ('kept', 3)");
  Q->Edit();
  Q->FieldByName("v")->SetAsInteger(7);
  const std::string Message = DatabaseErrorOf([&] { Q->Post(); });
  EXPECT_NE(Message.find("changed 2 rows"), std::string::npos) << Message;
  EXPECT_EQ(Q->State(), dsEdit);
  EXPECT_EQ(Q->FieldByName("v")->AsInteger(), 7);
  EXPECT_TRUE(Q->Connection().InTransaction());
  EXPECT_THROW(Q->Delete(), EDatabaseError);
  Q->Connection().Commit();
  EXPECT_EQ(Peek("SELECT group_concat(v) FROM (SELECT v FROM taken ORDER BY v)"), "1,1,3");
}

// A row another session holds locked ends the wait after the lock timeout, with the values
// typed kept; the same post succeeds once the lock is gone.
TEST_P(QueryTest, LockedRecordFailsAfterTheLockTimeout) {
  TQuery* Q = Items();
  EXPECT_EQ(Q->Connection().LockTimeout(), 5000);
  Q->Connection().SetLockTimeout(200);
  Db->BeginTransaction();
  Db->Execute("UPDATE items SET qty = 99 WHERE code = 'A'");
  Q->Edit();
  Q->FieldByName("qty")->SetAsInteger(7);
  for (auto Write : {&TDataSet::Post, &TDataSet::Delete}) {
    const auto Start = std::chrono::steady_clock::now();
    try {
      (Q->*Write)();
      ADD_FAILURE() << "the write went through a lock";
    } catch (const EDatabaseLocked& E) {
      EXPECT_NE(E.Message().find("the record is locked by another user"), std::string::npos)
          << E.Message();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - Start, std::chrono::seconds(3));
    EXPECT_EQ(Q->State(), Write == &TDataSet::Post ? dsEdit : dsBrowse);
    if (Write == &TDataSet::Post) {
      EXPECT_EQ(Q->FieldByName("qty")->AsInteger(), 7);
      Q->Cancel();
    }
  }
  Db->Rollback();
  Q->Edit();
  Q->FieldByName("qty")->SetAsInteger(7);
  Q->Post();
  EXPECT_EQ(Peek("SELECT qty FROM items WHERE code = 'A'"), "7");
  Q->Connection().SetLockTimeout(5000);
}

// OnEditError and OnDeleteError answer a failed edit or delete as OnPostError does a post:
// daRetry runs it again (here once the other session let go of its lock), daAbort abandons
// it silently, daFail raises the error.
TEST_P(QueryTest, ErrorEventsRetryAbortOrFail) {
  TQuery* Q = Items();
  Q->Connection().SetLockTimeout(200);
  Db->BeginTransaction();
  Db->Execute("UPDATE items SET qty = 99 WHERE code = 'A'");
  int Calls = 0;
  TDataAction Answer = daAbort;
  Q->SetOnDeleteError([&](TDataSet*, EDatabaseError& E, TDataAction& Action) {
    ++Calls;
    EXPECT_NE(E.Message().find("locked by another user"), std::string::npos) << E.Message();
    if (Answer == daRetry) Db->Rollback();
    Action = Answer;
  });
  EXPECT_THROW(Q->Delete(), EAbort);
  Answer = daFail;
  EXPECT_THROW(Q->Delete(), EDatabaseError);
  EXPECT_EQ(Q->RecordCount(), 2);
  EXPECT_EQ(Field(Q, "code"), "A");
  Answer = daRetry;
  Q->Delete();
  EXPECT_EQ(Calls, 3);
  EXPECT_EQ(ListOf("code", "items"), "B");
  EXPECT_EQ(Q->RecordCount(), 1);

  TQuery* ReadOnly = OpenQuery("SELECT code FROM items", false);
  for (TDataAction EditAnswer : {daAbort, daFail}) {
    ReadOnly->SetOnEditError(
        [&](TDataSet*, EDatabaseError&, TDataAction& Action) { Action = EditAnswer; });
    if (EditAnswer == daAbort)
      EXPECT_THROW(ReadOnly->Edit(), EAbort);
    else
      EXPECT_THROW(ReadOnly->Edit(), EDatabaseError);
    EXPECT_EQ(ReadOnly->State(), dsBrowse);
  }
  Q->Connection().SetLockTimeout(5000);
}

// The published list is the class library's: its 48 properties and events besides Name, in
// the order its forms store a query.
TEST(QueryClass, PublishesTheClassLibrarysListInItsOrder) {
  const std::vector<std::string> Order = {"Name",
                                          "Tag",
                                          "Active",
                                          "AutoCalcFields",
                                          "CachedUpdates",
                                          "Filter",
                                          "Filtered",
                                          "FilterOptions",
                                          "BeforeOpen",
                                          "AfterOpen",
                                          "BeforeClose",
                                          "AfterClose",
                                          "BeforeInsert",
                                          "AfterInsert",
                                          "BeforeEdit",
                                          "AfterEdit",
                                          "BeforePost",
                                          "AfterPost",
                                          "BeforeCancel",
                                          "AfterCancel",
                                          "BeforeDelete",
                                          "AfterDelete",
                                          "BeforeScroll",
                                          "AfterScroll",
                                          "BeforeRefresh",
                                          "AfterRefresh",
                                          "OnCalcFields",
                                          "OnDeleteError",
                                          "OnEditError",
                                          "OnFilterRecord",
                                          "OnNewRecord",
                                          "OnPostError",
                                          "OnServerYield",
                                          "OnUpdateError",
                                          "OnUpdateRecord",
                                          "AutoRefresh",
                                          "DatabaseName",
                                          "SessionName",
                                          "Constrained",
                                          "Constraints",
                                          "DataSource",
                                          "ObjectView",
                                          "ParamCheck",
                                          "RequestLive",
                                          "SQL",
                                          "Params",
                                          "UniDirectional",
                                          "UpdateMode",
                                          "UpdateObject"};
  std::vector<std::string> Published;
  for (const TPropInfo* Prop : TQuery::ClassInfoStatic().Published())
    Published.push_back(Prop->Name);
  EXPECT_EQ(Published, Order);
}

// A stored query with its published properties set is read, opens, works as set, and is
// written back as it was read.
TEST_P(QueryTest, StoredQueryReadsRunsAndWritesBack) {
  const std::string Text =
      "object Form1: TComponent\n"
      "  object qItems: TQuery\n"
      "    Tag = 3\n"
      "    Active = True\n"
      "    Filter = 'code = \"b*\"'\n"
      "    Filtered = True\n"
      "    FilterOptions = [foCaseInsensitive]\n"
      "    DatabaseName = 'default'\n"
      "    SessionName = 'Default'\n"
      "    Constrained = True\n"
      "    ObjectView = True\n"
      "    RequestLive = True\n"
      "    SQL.Strings = (\n"
      "      'SELECT id, code, qty FROM items ORDER BY id')\n"
      "    UpdateMode = upWhereKeyOnly\n"
      "  end\n"
      "end\n";
  SetDefaultDatabaseName(Address());
  std::unique_ptr<TComponent> Loaded = ReadComponentText(Text);
  SetDefaultDatabaseName({});
  auto* Q = dynamic_cast<TQuery*>(Loaded->FindComponent("qItems"));
  ASSERT_NE(Q, nullptr);
  EXPECT_TRUE(Q->Active());
  EXPECT_EQ(Q->RecordCount(), 1);
  EXPECT_EQ(Q->FieldByName("code")->AsString(), "B");
  EXPECT_EQ(Q->UpdateMode(), upWhereKeyOnly);
  EXPECT_TRUE(Q->CanModify());
  EXPECT_EQ(WriteComponentText(*Loaded), Text);
}

TEST_P(QueryTest, QueriesOfOneAddressShareTheirConnection) {
  TQuery* A = NewQuery("SELECT code FROM items");
  TQuery* B = NewQuery("SELECT code FROM items");
  EXPECT_EQ(&A->Connection(), &B->Connection());
  B->SetDatabaseName("");
  EXPECT_NE(DatabaseErrorOf([&] { B->Open(); }).find("No database for"), std::string::npos);
  // An empty name or 'default' stands for the default database once there is one.
  SetDefaultDatabaseName(Address());
  B->SetDatabaseName("Default");
  EXPECT_EQ(B->DatabaseAddress(), Address());
  EXPECT_EQ(&A->Connection(), &B->Connection());
  SetDefaultDatabaseName({});
  B->SetDatabaseName("mysql://nowhere");
  EXPECT_THROW(B->Open(), EDatabaseError);
  EXPECT_FALSE(B->Active());
}

// Runs Check in a child process, as an ordinary user when the tests run as root (whom file
// permissions do not bind); returns what the child reported ("" when it went as expected).
std::string InUnprivilegedChild(const std::filesystem::path& Dir,
                                const std::function<std::string()>& Check) {
  int Pipe[2];
  if (pipe(Pipe) != 0) return "no pipe";
  if (geteuid() == 0 && chown(Dir.c_str(), 65534, 65534) != 0) return "cannot hand over the folder";
  const pid_t Child = fork();
  if (Child == 0) {
    close(Pipe[0]);
    std::string Report;
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) Report = "cannot drop root";
    if (Report.empty()) {
      try {
        Report = Check();
      } catch (const std::exception& E) {
        Report = std::string("unexpected: ") + E.what();
      }
    }
    if (write(Pipe[1], Report.data(), Report.size()) < 0) _exit(2);
    _exit(0);
  }
  close(Pipe[1]);
  std::string Report;
  char Buffer[256];
  for (ssize_t N; (N = read(Pipe[0], Buffer, sizeof Buffer)) > 0;) Report.append(Buffer, N);
  close(Pipe[0]);
  int Status = 0;
  waitpid(Child, &Status, 0);
  return WIFEXITED(Status) && WEXITSTATUS(Status) == 0 ? Report : "the child failed: " + Report;
}

// A file that was read-only when the query first used it is written once its permissions
// allow it: the failed write lets the connection go, and the retry opens the file afresh.
TEST(Query, ReadOnlyFileIsWrittenOnceItsPermissionsAreFixed) {
  std::string Dir = (std::filesystem::temp_directory_path() / "zel-ro-XXXXXX").string();
  ASSERT_NE(mkdtemp(Dir.data()), nullptr);
  const std::string Report = InUnprivilegedChild(Dir, [&]() -> std::string {
    const std::string Path = Dir + "/ro.db";
    OpenConnection("sqlite:" + Path)
        ->Execute("CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT); INSERT INTO t VALUES (1, 'a')");
    std::filesystem::permissions(Path, std::filesystem::perms::owner_read);
    TComponent Form(nullptr);
    auto* Q = new TQuery(&Form);
    Q->SetDatabaseName("sqlite:" + Path);
    Q->SetRequestLive(true);
    Q->SQL()->SetText("SELECT id, v FROM t");
    Q->Open();
    Q->Edit();
    Q->FieldByName("v")->SetAsString("typed");
    try {
      Q->Post();
      return "a read-only file was written";
    } catch (const EDatabaseError& E) {
      if (std::string(E.what()).find("readonly") == std::string::npos)
        return std::string("another error: ") + E.what();
    }
    if (Q->State() != dsEdit) return "the record left the edit state";
    std::filesystem::permissions(
        Path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    Q->Post();
    const TDbValue Stored = QueryValue(*OpenConnection("sqlite:" + Path), "SELECT v FROM t");
    return Stored == TDbValue("typed") ? "" : "the retry did not store the value";
  });
  std::filesystem::remove_all(Dir);
  EXPECT_EQ(Report, "");
}

TEST(Query, MemoryDatabaseIsSharedWhileAQueryHoldsIt) {
  TComponent Form(nullptr);
  auto* Make = new TQuery(&Form);
  Make->SetDatabaseName("sqlite::memory:");
  Make->SQL()->SetText("CREATE TABLE t (v TEXT)");
  Make->ExecSQL();
  auto* Read = new TQuery(&Form);
  Read->SetDatabaseName("sqlite::memory:");
  Read->SQL()->SetText("SELECT v FROM t");
  Read->Open();
  EXPECT_TRUE(Read->IsEmpty());
}

// What the engine puts into a row (defaults, a generated key) is in the record after a post.
TEST_P(QueryTest, PostReadsBackWhatTheServerMadeOfTheRow) {
  Db->Execute(std::string("CREATE TABLE notes (id ") + AutoKey() +
              ", body VARCHAR(20), state VARCHAR(10) DEFAULT 'new', n INTEGER DEFAULT 7)");
  TQuery* Q = NewQuery("SELECT id, body, state, n FROM notes");
  Q->SetAutoRefresh(true);
  Q->Open();
  Q->Append();
  Q->FieldByName("body")->SetAsString("hello");
  Q->Post();
  EXPECT_FALSE(Q->FieldByName("id")->IsNull());
  EXPECT_EQ(Q->FieldByName("state")->AsString(), "new");
  EXPECT_EQ(Q->FieldByName("n")->AsInteger(), 7);
}

// Forward only: one record held at a time, read as the cursor moves on; moving back refuses.
TEST_P(QueryTest, UniDirectionalReadsForwardOnly) {
  Db->Execute("INSERT INTO items (code) VALUES ('C'), ('D')");
  TQuery* Q = NewQuery("SELECT code FROM items ORDER BY id");
  Q->SetUniDirectional(true);
  Q->Open();
  EXPECT_FALSE(Q->CanModify()) << "a forward-only result is read-only, RequestLive or not";
  std::string Seen;
  for (; !Q->Eof(); Q->Next()) {
    Seen += Q->Fields(0)->AsString();
    EXPECT_EQ(Q->RowCount(), 1) << "only the current record is kept";
  }
  EXPECT_EQ(Seen, "ABCD");
  EXPECT_EQ(Q->Fields(0)->AsString(), "D") << "the last record stays current at the end";
  for (const auto& [What, Move] : std::vector<std::pair<std::string, std::function<void()>>>{
           {"Prior", [&] { Q->Prior(); }},
           {"Last", [&] { Q->Last(); }},
           {"Locate", [&] { Q->Locate("code", Variant("A")); }},
           {"RecordCount", [&] { (void)Q->RecordCount(); }},
           {"FindPrior", [&] { Q->FindPrior(); }},
           {"FindLast", [&] { Q->FindLast(); }},
           {"A bookmark", [&] { (void)Q->GetBookmark(); }}}) {
    EXPECT_NE(DatabaseErrorOf(Move).find(What + " needs a dataset that can move back"),
              std::string::npos)
        << What;
  }
  EXPECT_THROW(Q->Edit(), EDatabaseError);
  EXPECT_EQ(Q->MoveBy(3), 0);
  Q->First();  // runs the query again
  EXPECT_EQ(Q->Fields(0)->AsString(), "A");
  EXPECT_EQ(Q->MoveBy(2), 2);
  EXPECT_EQ(Q->Fields(0)->AsString(), "C");
  EXPECT_NE(DatabaseErrorOf([&] { Q->SetUniDirectional(false); }).find("close it first"),
            std::string::npos);
  Q->Close();
  Q->SetUniDirectional(false);
  Q->Open();
  Q->Last();
  EXPECT_EQ(Q->RecordCount(), 4);
}

// Forward only and filtered: the records the filter or the handler refuse are read past, the
// one record kept is always one that passes, and none passing leaves the dataset empty.
TEST_P(QueryTest, UniDirectionalReadsPastTheRecordsTheFilterRefuses) {
  Db->Execute("INSERT INTO items (code, qty) VALUES ('C', 3), ('D', 4), ('E', 5)");
  TQuery* Q = NewQuery("SELECT code, qty FROM items ORDER BY id");
  Q->SetUniDirectional(true);
  for (const char* Name : {"code", "qty", "twice"}) {
    TField* Field = std::string(Name) == "code" ? static_cast<TField*>(new TStringField(Form.get()))
                                                : new TIntegerField(Form.get());
    Field->SetFieldName(Name);
    if (std::string(Name) == "twice") Field->SetFieldKind(fkCalculated);
    Field->SetDataSet(Q);
  }
  Q->SetOnCalcFields([](TDataSet* D) {
    D->FieldByName("twice")->SetAsInteger(2 * D->FieldByName("qty")->AsInteger());
  });
  Q->SetFilter("twice > 2");  // a calculated field, worked out before the record is tried
  Q->SetFiltered(true);
  Q->SetOnFilterRecord(
      [](TDataSet* D, bool& Accept) { Accept = D->FieldByName("code")->AsString() != "D"; });
  const auto Walk = [&] {
    std::string Seen;
    for (; !Q->Eof(); Q->Next()) Seen += Q->Fields(0)->AsString();
    return Seen;
  };
  Q->Open();
  EXPECT_EQ(Walk(), "BCE");
  EXPECT_EQ(Q->Fields(0)->AsString(), "E");
  Q->First();
  EXPECT_EQ(Q->Fields(0)->AsString(), "B");
  EXPECT_EQ(Q->MoveBy(5), 2);
  EXPECT_EQ(Q->RowCount(), 1);

  // Finds try the filter and the handler whether or not Filtered is set.
  Q->SetFiltered(false);
  EXPECT_TRUE(Q->FindFirst());
  EXPECT_EQ(Q->Fields(0)->AsString(), "B");
  EXPECT_TRUE(Q->FindNext());
  EXPECT_EQ(Q->Fields(0)->AsString(), "C");
  EXPECT_TRUE(Q->FindNext());
  EXPECT_FALSE(Q->FindNext());
  EXPECT_TRUE(Q->Eof());
  EXPECT_EQ(Q->Fields(0)->AsString(), "E");

  // A new filter moves on from a record it refuses, and First looks for its first again.
  Q->First();
  Q->SetOnFilterRecord({});
  Q->SetFilter("code >= 'C'");
  Q->SetFiltered(true);
  EXPECT_EQ(Q->Fields(0)->AsString(), "C");
  Q->SetFilter("qty < 3");
  EXPECT_TRUE(Q->IsEmpty()) << "no record after C passes";
  Q->First();
  EXPECT_EQ(Walk(), "AB");
  Q->SetFilter("qty > 10");
  EXPECT_TRUE(Q->IsEmpty());
  Q->Close();
  Q->Open();
  EXPECT_TRUE(Q->IsEmpty() && Q->Bof() && Q->Eof());
}

// The parameters a form stores come back as they were written, and bind as their kinds:
// a number, a float, a text, a date and a Boolean select row A; a parameter without a value
// stores none and binds null.
TEST_P(QueryTest, StoredParamDataReadsBindsAndWritesBack) {
  const std::string Text =
      "object Form1: TComponent\n"
      "  object qItems: TQuery\n"
      "    Active = True\n"
      "    DatabaseName = 'default'\n"
      "    SQL.Strings = (\n"
      "      'SELECT code FROM items WHERE qty >= :low AND price < :price'\n"
      "      'AND code <> :skip AND due = :due AND done = :done'\n"
      "      'AND COALESCE(:none, '#39'x'#39') = '#39'x'#39)\n"
      "    Left = 16\n"
      "    Top = 8\n"
      "    ParamData = <\n"
      "      item\n"
      "        DataType = ftInteger\n"
      "        Name = 'low'\n"
      "        ParamType = ptInput\n"
      "        Value = 1\n"
      "      end\n"
      "      item\n"
      "        DataType = ftFloat\n"
      "        Name = 'price'\n"
      "        ParamType = ptInput\n"
      "        Value = 9.500000000000000000\n"
      "      end\n"
      "      item\n"
      "        DataType = ftString\n"
      "        Name = 'skip'\n"
      "        ParamType = ptInput\n"
      "        Value = 'B'\n"
      "      end\n"
      "      item\n"
      "        DataType = ftDate\n"
      "        Name = 'due'\n"
      "        ParamType = ptInput\n"
      "        Value = 45356d\n"
      "      end\n"
      "      item\n"
      "        DataType = ftBoolean\n"
      "        Name = 'done'\n"
      "        ParamType = ptInput\n"
      "        Value = False\n"
      "      end\n"
      "      item\n"
      "        DataType = ftUnknown\n"
      "        Name = 'none'\n"
      "        ParamType = ptUnknown\n"
      "      end>\n"
      "  end\n"
      "end\n";
  SetDefaultDatabaseName(Address());
  std::unique_ptr<TComponent> Loaded = ReadComponentText(Text);
  SetDefaultDatabaseName({});
  auto* Q = dynamic_cast<TQuery*>(Loaded->FindComponent("qItems"));
  ASSERT_NE(Q, nullptr);
  ASSERT_EQ(Q->ParamCount(), 6);
  EXPECT_EQ(Q->ParamByName("due").AsDateTime(), March5);
  EXPECT_EQ(Q->ParamByName("price").AsFloat(), 9.5);
  EXPECT_TRUE(Q->ParamByName("none").IsNull());
  ASSERT_TRUE(Q->Active());
  ASSERT_EQ(Q->RecordCount(), 1);
  EXPECT_EQ(Q->Fields(0)->AsString(), "A");
  EXPECT_EQ(WriteComponentText(*Loaded), Text);

  // The published Params is the same collection, never written twice.
  const TPropInfo* Params = GetPropInfo(*Q, "Params");
  ASSERT_NE(Params, nullptr);
  EXPECT_EQ(std::get<TObject*>(Params->Get(*Q)), &Q->Params());
  EXPECT_FALSE(Params->IsStored(*Q));
}

// Values go to the engine as their kinds, whatever the parameter was given: SQLite sees the
// storage class of each, PostgreSQL computes with them.
TEST_P(QueryTest, ParamsBindAsTheirKinds) {
  TQuery* Q = NewQuery(
      IsPostgres() ? "SELECT CAST(:i AS INTEGER) + 1, CAST(:f AS DOUBLE PRECISION) * 2, "
                     "CAST(:s AS TEXT) || '!', CAST(:d AS DATE) + 1, CAST(:n AS INTEGER) IS NULL"
                   : "SELECT typeof(:i) || ' ' || (:i + 1), typeof(:f) || ' ' || (:f * 2), "
                     "typeof(:s) || ' ' || :s || '!', typeof(:d) || ' ' || date(:d, '+1 day'), "
                     "typeof(:n)",
      false);
  Q->ParamByName("i").SetAsInteger(41);
  Q->ParamByName("f").SetAsFloat(1.25);
  Q->ParamByName("s").SetAsString("x");
  Q->ParamByName("d").SetAsDate(March5);
  Q->ParamByName("n").SetDataType(ftInteger);
  Q->Open();
  std::vector<std::string> Got;
  for (int I = 0; I < Q->FieldCount(); ++I) Got.push_back(Q->Fields(I)->AsString());
  EXPECT_EQ(Joined(Got), IsPostgres() ? "42 2.5 x! 2024-03-06 True"
                                      : "integer 42 real 2.5 text x! text 2024-03-06 null");

  // A value given as text travels as the kind the parameter has.
  Q->Close();
  Q->ParamByName("i").SetValue(Variant("41"));
  Q->ParamByName("f").SetValue(Variant(3));
  Q->Open();
  EXPECT_EQ(Q->Fields(0)->AsString(), IsPostgres() ? "42" : "integer 42");
  EXPECT_EQ(Q->Fields(1)->AsString(), IsPostgres() ? "6" : "real 6.0");
}

// ParamCheck off: the text goes to the engine as written and Params stays as the
// application made it, bound in order to the engine's own markers. A PostgreSQL cast is
// never a parameter, with ParamCheck on or off.
TEST_P(QueryTest, ParamCheckOffLeavesTheTextAndTheParamsAlone) {
  TQuery* Q = NewQuery("SELECT code FROM items WHERE qty = :qty", false);
  Q->SetParamCheck(false);
  Q->Params().Clear();
  Q->Params().CreateParam(ftInteger, "first", ptInput).SetAsInteger(2);
  Q->SQL()->SetText(IsPostgres() ? "SELECT code::text || ':' || qty::text FROM items "
                                   "WHERE qty = $1 OR code = ANY ((ARRAY['A','B'])[2:qty])"
                                 : "SELECT code || ':' || qty FROM items WHERE qty = ?1");
  ASSERT_EQ(Q->ParamCount(), 1) << "a new text leaves the parameters alone";
  EXPECT_EQ(Q->Params()[0].Name(), "first");
  Q->Open();
  ASSERT_EQ(Q->RecordCount(), 1);
  EXPECT_EQ(Q->Fields(0)->AsString(), "B:2");

  // On again, the markers are the parameters: the slice's bound is a column no more.
  Q->Close();
  Q->SetParamCheck(true);
  Q->SQL()->SetText(IsPostgres() ? "SELECT code::text FROM items WHERE qty = :qty::integer"
                                 : "SELECT code FROM items WHERE qty = :qty");
  ASSERT_EQ(Q->ParamCount(), 1);
  EXPECT_EQ(Q->Params()[0].Name(), "qty");
  Q->ParamByName("qty").SetAsString("1");
  Q->Open();
  ASSERT_EQ(Q->RecordCount(), 1);
  EXPECT_EQ(Q->Fields(0)->AsString(), "A");
}

// A prepared query runs the one statement again at every open and ExecSQL, bound anew each
// time, until the SQL changes or it is unprepared.
TEST_P(QueryTest, PreparedStatementIsReusedUntilUnprepared) {
  TQuery* Q = NewQuery("SELECT code FROM items WHERE qty > :low ORDER BY id", false);
  // The server's statements of this query's text on its connection.
  auto ServerStatements = [&] {
    if (!IsPostgres()) return -1;
    auto Count = Q->Connection().Prepare(
        "SELECT count(*) FROM pg_prepared_statements WHERE strpos(statement, 'qty ' || '> $1') > "
        "0");
    EXPECT_TRUE(Count->Step());
    return static_cast<int>(Count->Column(0).AsInteger());
  };
  Q->Prepare();
  EXPECT_TRUE(Q->Prepared());
  std::string Seen;
  for (int Low : {0, 1, 2, 0}) {
    Q->ParamByName("low").SetAsInteger(Low);
    Q->Open();
    Seen += std::to_string(Q->RecordCount());
    Q->Close();
  }
  EXPECT_EQ(Seen, "2102");
  EXPECT_EQ(ServerStatements(), IsPostgres() ? 1 : -1);
  Q->Unprepare();
  EXPECT_FALSE(Q->Prepared());
  EXPECT_EQ(ServerStatements(), IsPostgres() ? 0 : -1);
  Q->Open();
  EXPECT_EQ(Q->RecordCount(), 2);
  Q->Close();

  TQuery* Exec = NewQuery("UPDATE items SET qty = qty + 1 WHERE code = :code", false);
  Exec->Prepare();
  for (const char* Code : {"A", "B", "none", "A"}) {
    Exec->ParamByName("code").SetAsString(Code);
    Exec->ExecSQL();
    EXPECT_EQ(Exec->RowsAffected(), std::string(Code) == "none" ? 0 : 1) << Code;
  }
  EXPECT_EQ(ListOf("qty", "items"), "3,3");
  Exec->SQL()->SetText("DELETE FROM items WHERE code = :code");
  EXPECT_FALSE(Exec->Prepared()) << "a new text unprepares";

  // Forward only, the prepared statement is the cursor; unpreparing under it keeps it.
  Q->SetUniDirectional(true);
  Q->Prepare();
  Q->ParamByName("low").SetAsInteger(0);
  Q->Open();
  Q->Unprepare();
  Q->Next();
  EXPECT_EQ(Q->Fields(0)->AsString(), "B");
  Q->Close();

  TQuery* Bad = NewQuery("SELECT nothing FROM nowhere", false);
  EXPECT_THROW(Bad->Prepare(), EDatabaseError);
  EXPECT_FALSE(Bad->Prepared());
}

INSTANTIATE_TEST_SUITE_P(Engines, QueryTest, ::testing::Values("sqlite", "postgresql"), EngineName);

// A form with handlers for every event of its query, bound by name as a stored form binds
// them; each writes what it heard into Log.
class TQueryForm : public TComponent {
  VCL_CLASS(TQueryForm, TComponent)

 public:
  using TComponent::TComponent;
  static constexpr const char* Notified[] = {
      "BeforeOpen",   "AfterOpen",     "BeforeClose",  "AfterClose",  "BeforeInsert",
      "AfterInsert",  "BeforeEdit",    "AfterEdit",    "BeforePost",  "AfterPost",
      "BeforeCancel", "AfterCancel",   "BeforeDelete", "AfterDelete", "BeforeScroll",
      "AfterScroll",  "BeforeRefresh", "AfterRefresh"};
  template <int N>
  void Note(TDataSet*) {
    Log.push_back(Notified[N]);
  }
  void qOrdersCalcFields(TDataSet* D) {
    D->FieldByName("Twice")->SetAsInteger(2 * D->FieldByName("qty")->AsInteger());
  }
  void qOrdersFilterRecord(TDataSet* D, bool& Accept) {
    Accept = D->FieldByName("code")->AsString() != "A3";
  }
  void qOrdersNewRecord(TDataSet* D) {
    Log.push_back("NewRecord");
    auto* Cust = dynamic_cast<TDataSet*>(FindComponent("qCust"));
    D->FieldByName("cust")->SetAsInteger(Cust->FieldByName("id")->AsInteger());
    D->FieldByName("qty")->SetAsInteger(1);
  }
  void QueryError(TDataSet*, EDatabaseError& E, TDataAction& Action) {
    Log.push_back("Error: " + E.Message());
    Action = daAbort;
  }
  void qOrdersServerYield(TDataSet*, bool&) { Log.push_back("ServerYield"); }
  void qOrdersUpdateError(TDataSet*, EDatabaseError&, TUpdateKind, TUpdateAction& Action) {
    Log.push_back("UpdateError");
    Action = uaSkip;
  }
  void qOrdersUpdateRecord(TDataSet* D, TUpdateKind Kind, TUpdateAction& Action) {
    D->UpdateObject()->Apply(Kind);
    Action = uaApplied;
  }
  // The names heard since the last call, of those given ("" for all).
  std::string Take(const std::vector<std::string>& Only = {}) {
    std::vector<std::string> Heard;
    for (const std::string& Name : Log)
      if (Only.empty() || std::find(Only.begin(), Only.end(), Name) != Only.end())
        Heard.push_back(Name);
    Log.clear();
    return Joined(Heard);
  }

  std::vector<std::string> Log;
};

VCL_REGISTER_CLASS(TQueryForm, [](auto& C) {
  C.PublishInherited();
  [&]<int... N>(std::integer_sequence<int, N...>) {
    (C.Method(std::string("qOrders") + TQueryForm::Notified[N], &TQueryForm::Note<N>), ...);
  }
  (std::make_integer_sequence<int, std::size(TQueryForm::Notified)>());
  C.Method("qOrdersCalcFields", &TQueryForm::qOrdersCalcFields);
  C.Method("qOrdersFilterRecord", &TQueryForm::qOrdersFilterRecord);
  C.Method("qOrdersNewRecord", &TQueryForm::qOrdersNewRecord);
  C.Method("QueryError", &TQueryForm::QueryError);
  C.Method("qOrdersServerYield", &TQueryForm::qOrdersServerYield);
  C.Method("qOrdersUpdateError", &TQueryForm::qOrdersUpdateError);
  C.Method("qOrdersUpdateRecord", &TQueryForm::qOrdersUpdateRecord);
})

// Customers 1 Alpha and 2 Beta; their orders A1 2, A2 0, A3 5, A4 3 and B1 1, B2 4, the codes
// unique.
class QueryFormTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    if (IsSkipped()) return;
    Db->Execute("CREATE TABLE cust (id INTEGER PRIMARY KEY, name VARCHAR(30))");
    Db->Execute("INSERT INTO cust VALUES (1, 'Alpha'), (2, 'Beta')");
    Db->Execute(std::string("CREATE TABLE orders (id ") + AutoKey() +
                ", cust INTEGER, code VARCHAR(10) UNIQUE, qty INTEGER)");
    Db->Execute(
        "INSERT INTO orders (cust, code, qty) VALUES (1, 'A1', 2), (1, 'A2', 0), (1, 'A3', 5), "
        "(1, 'A4', 3), (2, 'B1', 1), (2, 'B2', 4)");
    SetDefaultDatabaseName(Address());
  }
  void TearDown() override {
    SetDefaultDatabaseName({});
    DataTest::TearDown();
  }
  std::string Table() { return ListOf("code", "orders") + "/" + ListOf("qty", "orders"); }
};

// Every published property and event of a query, set as an application's stored form sets
// them (handlers bound to the form's methods, a master, parameters, persistent data,
// calculated and lookup fields, an update object): read, written back byte for byte, and run.
TEST_P(QueryFormTest, AFormUsingEveryPropertyAndEventReadsWritesBackAndRuns) {
  const std::string Text =
      "object QueryForm: TQueryForm\n"
      "  object qCust: TQuery\n"
      "    Active = True\n"
      "    DatabaseName = 'default'\n"
      "    SQL.Strings = (\n"
      "      'SELECT id, name FROM cust ORDER BY id')\n"
      "  end\n"
      "  object dsCust: TDataSource\n"
      "    DataSet = qCust\n"
      "  end\n"
      "  object updOrders: TUpdateSQL\n"
      "    DeleteSQL.Strings = (\n"
      "      'DELETE FROM orders WHERE id = :OLD_id')\n"
      "    InsertSQL.Strings = (\n"
      "      'INSERT INTO orders (cust, code, qty) VALUES (:cust, :code, :qty)')\n"
      "    ModifySQL.Strings = (\n"
      "      'UPDATE orders SET code = :code, qty = :qty WHERE id = :OLD_id')\n"
      "  end\n"
      "  object qNotes: TQuery\n"
      "    OnEditError = QueryError\n"
      "    DatabaseName = 'default'\n"
      "    ParamCheck = False\n"
      "    SQL.Strings = (\n"
      "      'SELECT code FROM orders ORDER BY id')\n"
      "    UniDirectional = True\n"
      "  end\n"
      "  object qOrders: TQuery\n"
      "    Tag = 7\n"
      "    Active = True\n"
      "    AutoCalcFields = False\n"
      "    CachedUpdates = True\n"
      "    Filter = 'qty > 0'\n"
      "    Filtered = True\n"
      "    FilterOptions = [foCaseInsensitive, foNoPartialCompare]\n"
      "    BeforeOpen = qOrdersBeforeOpen\n"
      "    AfterOpen = qOrdersAfterOpen\n"
      "    BeforeClose = qOrdersBeforeClose\n"
      "    AfterClose = qOrdersAfterClose\n"
      "    BeforeInsert = qOrdersBeforeInsert\n"
      "    AfterInsert = qOrdersAfterInsert\n"
      "    BeforeEdit = qOrdersBeforeEdit\n"
      "    AfterEdit = qOrdersAfterEdit\n"
      "    BeforePost = qOrdersBeforePost\n"
      "    AfterPost = qOrdersAfterPost\n"
      "    BeforeCancel = qOrdersBeforeCancel\n"
      "    AfterCancel = qOrdersAfterCancel\n"
      "    BeforeDelete = qOrdersBeforeDelete\n"
      "    AfterDelete = qOrdersAfterDelete\n"
      "    BeforeScroll = qOrdersBeforeScroll\n"
      "    AfterScroll = qOrdersAfterScroll\n"
      "    BeforeRefresh = qOrdersBeforeRefresh\n"
      "    AfterRefresh = qOrdersAfterRefresh\n"
      "    OnCalcFields = qOrdersCalcFields\n"
      "    OnDeleteError = QueryError\n"
      "    OnEditError = QueryError\n"
      "    OnFilterRecord = qOrdersFilterRecord\n"
      "    OnNewRecord = qOrdersNewRecord\n"
      "    OnPostError = QueryError\n"
      "    OnServerYield = qOrdersServerYield\n"
      "    OnUpdateError = qOrdersUpdateError\n"
      "    OnUpdateRecord = qOrdersUpdateRecord\n"
      "    AutoRefresh = True\n"
      "    DatabaseName = 'default'\n"
      "    SessionName = 'Default'\n"
      "    Constrained = True\n"
      "    Constraints = <\n"
      "      item\n"
      "        CustomConstraint = 'qty >= 0'\n"
      "        ErrorMessage = 'No negative quantities'\n"
      "      end>\n"
      "    DataSource = dsCust\n"
      "    ObjectView = True\n"
      "    RequestLive = True\n"
      "    SQL.Strings = (\n"
      "      'SELECT id, cust, code, qty FROM orders'\n"
      "      'WHERE cust = :id ORDER BY id')\n"
      "    UpdateMode = upWhereKeyOnly\n"
      "    UpdateObject = updOrders\n"
      "    Left = 96\n"
      "    Top = 8\n"
      "    ParamData = <\n"
      "      item\n"
      "        DataType = ftInteger\n"
      "        Name = 'id'\n"
      "        ParamType = ptInput\n"
      "      end>\n"
      "    object qOrdersid: TIntegerField\n"
      "      FieldName = 'id'\n"
      "    end\n"
      "    object qOrderscust: TIntegerField\n"
      "      FieldName = 'cust'\n"
      "    end\n"
      "    object qOrderscode: TStringField\n"
      "      FieldName = 'code'\n"
      "      Size = 10\n"
      "    end\n"
      "    object qOrdersqty: TIntegerField\n"
      "      FieldName = 'qty'\n"
      "    end\n"
      "    object qOrdersCustName: TStringField\n"
      "      FieldKind = fkLookup\n"
      "      FieldName = 'CustName'\n"
      "      LookupDataSet = qCust\n"
      "      LookupKeyFields = 'id'\n"
      "      LookupResultField = 'name'\n"
      "      KeyFields = 'cust'\n"
      "      Size = 30\n"
      "      Lookup = True\n"
      "    end\n"
      "    object qOrdersTwice: TIntegerField\n"
      "      FieldKind = fkCalculated\n"
      "      FieldName = 'Twice'\n"
      "      Calculated = True\n"
      "    end\n"
      "  end\n"
      "end\n";
  std::unique_ptr<TComponent> Loaded = ReadComponentText(Text);
  auto* Form = dynamic_cast<TQueryForm*>(Loaded.get());
  auto* Q = dynamic_cast<TQuery*>(Loaded->FindComponent("qOrders"));
  ASSERT_TRUE(Form && Q);
  EXPECT_EQ(WriteComponentText(*Loaded), Text);
  EXPECT_EQ(Form->Take(), "BeforeOpen AfterOpen AfterScroll");

  // The master's first customer; the filter's expression and handler; the lookup and
  // calculated fields of each record.
  const auto Walk = [&] {
    std::string Seen;
    for (Q->First(); !Q->Eof(); Q->Next())
      Seen += Q->FieldByName("code")->AsString() + Q->FieldByName("CustName")->AsString() +
              Q->FieldByName("Twice")->AsString() + " ";
    return Seen;
  };
  EXPECT_EQ(Walk(), "A1Alpha4 A4Alpha6 ");
  EXPECT_EQ(Q->RecordCount(), 2);
  Q->First();
  Form->Take();

  // A broken constraint reaches OnPostError, which abandons the post; a mended record is
  // cached, and OnNewRecord gives a new one its defaults.
  Q->Edit();
  Q->FieldByName("qty")->SetAsInteger(-1);
  EXPECT_THROW(Q->Post(), EAbort);
  EXPECT_EQ(Form->Take(), "BeforeEdit AfterEdit BeforePost Error: No negative quantities");
  EXPECT_EQ(Q->State(), dsEdit);
  Q->FieldByName("qty")->SetAsInteger(7);
  Q->Post();
  EXPECT_EQ(Q->FieldByName("Twice")->AsInteger(), 14);
  Q->Append();
  Q->FieldByName("code")->SetAsString("A5");
  Q->Post();
  Q->Locate("code", Variant("A4"));
  Q->Delete();
  EXPECT_EQ(Form->Take(),
            "BeforePost AfterPost BeforeInsert BeforeScroll NewRecord AfterInsert "
            "AfterScroll BeforePost AfterPost BeforeScroll AfterScroll BeforeDelete "
            "BeforeScroll AfterDelete AfterScroll");
  EXPECT_EQ(Table(), "A1,A2,A3,A4,B1,B2/2,0,5,3,1,4") << "cached, not written";

  // OnUpdateRecord writes each change through the update object; one the table refuses is
  // skipped by OnUpdateError and stays pending, which holds the master where it is.
  Q->Locate("code", Variant("A1"));
  Q->Edit();
  Q->FieldByName("code")->SetAsString("A2");
  Q->Post();
  Q->ApplyUpdates();
  EXPECT_EQ(Form->Take({"UpdateError"}), "UpdateError");
  EXPECT_EQ(Table(), "A1,A2,A3,B1,B2,A5/2,0,5,1,4,1");
  EXPECT_TRUE(Q->UpdatesPending());
  auto* Cust = dynamic_cast<TQuery*>(Loaded->FindComponent("qCust"));
  EXPECT_THROW(Cust->Next(), EDatabaseError);
  Q->CancelUpdates();
  Q->Refresh();
  EXPECT_EQ(Form->Take({"BeforeRefresh", "AfterRefresh"}), "BeforeRefresh AfterRefresh");
  EXPECT_EQ(Walk(), "A1Alpha4 A5Alpha2 ");

  // The master's next customer reads the detail again with its id.
  Cust->Next();
  EXPECT_EQ(Walk(), "B1Beta2 B2Beta8 ");
  Form->Take();
  Q->Close();
  EXPECT_EQ(Form->Take(), "BeforeClose AfterClose");

  // A forward-only query that sends its SQL as written is read-only: its OnEditError hears
  // the refusal.
  auto* Notes = dynamic_cast<TQuery*>(Loaded->FindComponent("qNotes"));
  EXPECT_EQ(Notes->ParamCount(), 0);
  Notes->Open();
  EXPECT_THROW(Notes->Edit(), EAbort);
  EXPECT_EQ(Form->Take(), "Error: qNotes: Cannot modify a read-only dataset");
  EXPECT_EQ(Notes->MoveBy(10), 5);
}

INSTANTIATE_TEST_SUITE_P(Engines, QueryFormTest, ::testing::Values("sqlite", "postgresql"),
                         EngineName);

// The PostgreSQL server goes away during a session and comes back (the cluster of ZEL_PG_CTL,
// which tests that stop it hold the lock in ZEL_PG_CTL_LOCK for).
class QueryServerRestart : public ServerRestartTest {
 protected:
  void SetUp() override {
    ServerRestartTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Schema = "zel_data_restart_" + std::to_string(getpid());
    OpenConnection(ServerUri())
        ->Execute("DROP SCHEMA IF EXISTS " + Schema + " CASCADE; CREATE SCHEMA " + Schema);
    Address = InSchema(ServerUri(), Schema);
    OpenConnection(Address)->Execute(
        "CREATE TABLE items (id SERIAL PRIMARY KEY, code TEXT NOT NULL, qty INTEGER); "
        "INSERT INTO items (code, qty) VALUES ('A', 1)");
  }
  void TearDown() override {
    Form.reset();
    LeaveRunning();
    // A new connection: one from before the restart would report the lost link first.
    if (!Schema.empty()) OpenConnection(ServerUri())->Execute("DROP SCHEMA " + Schema + " CASCADE");
    ServerRestartTest::TearDown();
  }

  std::string Schema, Address;
  std::unique_ptr<TComponent> Form = std::make_unique<TComponent>(nullptr);
};

TEST_F(QueryServerRestart, PostFailsClearlyKeepsTheValuesAndSucceedsOnceTheServerIsBack) {
  auto* Q = new TQuery(Form.get());
  Q->SetDatabaseName(Address);
  Q->SetRequestLive(true);
  Q->SQL()->SetText("SELECT id, code, qty FROM items ORDER BY id");
  Q->Open();
  Q->Edit();
  Q->FieldByName("code")->SetAsString("typed while down");
  Q->FieldByName("qty")->SetAsInteger(42);

  ASSERT_TRUE(Server("stop -m fast"));
  for (int Attempt = 0; Attempt < 2; ++Attempt) {
    const std::string Message = DatabaseErrorOf([&] { Q->Post(); });
    EXPECT_NE(Message.find("database server"), std::string::npos) << Message;
    EXPECT_EQ(Q->State(), dsEdit);
    EXPECT_EQ(Q->FieldByName("code")->AsString(), "typed while down");
    EXPECT_EQ(Q->FieldByName("qty")->AsInteger(), 42);
  }

  ASSERT_TRUE(Server("start"));
  Q->Post();
  EXPECT_EQ(Q->State(), dsBrowse);
  Q->Append();
  Q->FieldByName("code")->SetAsString("after");
  Q->Post();
  EXPECT_EQ(Q->FieldByName("id")->AsInteger(), 2);
  EXPECT_EQ(QueryValue(*OpenConnection(Address), "SELECT code || qty FROM items WHERE id = 1"),
            TDbValue("typed while down42"));
}

// An application answers a lost server by bringing it back and retrying: OnPostError and
// OnDeleteError with daRetry write once it is there; daAbort and daFail leave the record
// in the query, for the retry to delete from the server.
TEST_F(QueryServerRestart, ErrorEventsRetryOnceTheServerIsBack) {
  auto* Q = new TQuery(Form.get());
  Q->SetDatabaseName(Address);
  Q->SetRequestLive(true);
  Q->SQL()->SetText("SELECT id, code, qty FROM items ORDER BY id");
  Q->Open();
  std::vector<std::string> Heard;
  const auto BringBack = [&](TDataSet*, EDatabaseError& E, TDataAction& Action) {
    Heard.push_back(E.Message());
    ASSERT_TRUE(Server("start"));
    Action = daRetry;
  };
  Q->SetOnPostError(BringBack);
  Q->Edit();
  Q->FieldByName("qty")->SetAsInteger(42);
  ASSERT_TRUE(Server("stop -m fast"));
  Q->Post();
  ASSERT_EQ(Heard.size(), 1u);
  EXPECT_NE(Heard[0].find("database server"), std::string::npos) << Heard[0];
  EXPECT_EQ(Q->State(), dsBrowse);
  EXPECT_EQ(QueryValue(*OpenConnection(Address), "SELECT qty FROM items"), TDbValue(42));

  ASSERT_TRUE(Server("stop -m fast"));
  for (TDataAction Answer : {daAbort, daFail}) {
    SCOPED_TRACE(Answer == daAbort ? "daAbort" : "daFail");
    Q->SetOnDeleteError([&](TDataSet*, EDatabaseError&, TDataAction& Action) { Action = Answer; });
    if (Answer == daAbort)
      EXPECT_THROW(Q->Delete(), EAbort);
    else
      EXPECT_THROW(Q->Delete(), EDatabaseError);
    EXPECT_EQ(Q->RecordCount(), 1);
    EXPECT_EQ(Q->FieldByName("qty")->AsInteger(), 42);
  }
  Heard.clear();
  Q->SetOnDeleteError(BringBack);
  Q->Delete();
  EXPECT_EQ(Heard.size(), 1u);
  EXPECT_TRUE(Q->IsEmpty());
  EXPECT_EQ(QueryValue(*OpenConnection(Address), "SELECT COUNT(*) FROM items"), TDbValue(0));
}

}  // namespace
}  // namespace vcl
