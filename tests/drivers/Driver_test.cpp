// The driver interface's contract, held by every engine.
#include "vcl/drivers/Driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "DriverTesting.h"

namespace vcl {
namespace {

TEST(TDbValue, KindFollowsTheConstructor) {
  EXPECT_EQ(TDbValue().Kind(), dvNull);
  EXPECT_EQ(TDbValue(nullptr).Kind(), dvNull);
  EXPECT_EQ(TDbValue(7).Kind(), dvInteger);
  EXPECT_EQ(TDbValue(std::uint16_t{7}).Kind(), dvInteger);
  EXPECT_EQ(TDbValue(2.5).Kind(), dvFloat);
  EXPECT_EQ(TDbValue(2.5L).Kind(), dvFloat);
  EXPECT_EQ(TDbValue(true).Kind(), dvBoolean);
  EXPECT_EQ(TDbValue("text").Kind(), dvText);
  EXPECT_EQ(TDbValue::Blob("text").Kind(), dvBlob);
  EXPECT_NE(TDbValue("1"), TDbValue(1));
  EXPECT_NE(TDbValue("x"), TDbValue::Blob("x"));
  EXPECT_NE(TDbValue(1), TDbValue(true));
}

TEST(TDbValue, ReadersDoNotConvert) {
  EXPECT_THROW(TDbValue(1).AsFloat(), EDatabaseError);
  EXPECT_THROW(TDbValue("1").AsInteger(), EDatabaseError);
  EXPECT_THROW(TDbValue().AsText(), EDatabaseError);
  EXPECT_THROW(TDbValue(1).AsBoolean(), EDatabaseError);
  EXPECT_THROW(TDbValue("x").AsBlob(), EDatabaseError);
  try {
    TDbValue("1").AsInteger();
  } catch (const EDatabaseError& E) {
    EXPECT_STREQ(E.ClassName(), "EDatabaseError");
    EXPECT_EQ(E.Message(), "The value is text, not an integer");
  }
}

TEST(OpenConnection, UnknownSchemeNamesOnlyTheScheme) {
  for (const char* Address : {"mysql://root:secret@host/db", "odbc:dsn", "plain.db", ""}) {
    try {
      OpenConnection(Address);
      ADD_FAILURE() << Address;
    } catch (const EDatabaseError& E) {
      EXPECT_NE(E.Message().find("sqlite:PATH"), std::string::npos) << E.Message();
      EXPECT_EQ(E.Message().find("secret"), std::string::npos) << E.Message();
    }
  }
}

TEST(OpenConnection, UnreachableServerIsADatabaseError) {
  try {
    OpenConnection("postgresql://zel@127.0.0.1:1/zel?connect_timeout=5");
    ADD_FAILURE();
  } catch (const EDatabaseError& E) {
    EXPECT_NE(E.Message().find("Cannot connect to the database server: "), std::string::npos)
        << E.Message();
    EXPECT_NE(E.Message().find("127.0.0.1"), std::string::npos) << E.Message();
  }
}

// ---- Values ------------------------------------------------------------------------

TEST_P(EngineTest, EveryKindRoundTrips) {
  Db->Execute(
      "CREATE TABLE kinds (i INTEGER, b BIGINT, f DOUBLE PRECISION, s VARCHAR(40), t TEXT, "
      "flag BOOLEAN, d DATE, ts TIMESTAMP, bin BYTEA)");
  const std::int64_t Big = std::numeric_limits<std::int64_t>::max();
  const std::vector<std::vector<TDbValue>> Rows = {
      {1, Big, 0.1, "héllo 世界", "two\nlines", true, "2024-02-29", "2024-02-29 13:45:10",
       TDbValue::Blob(std::string("\0\x01\xff\x7f", 4))},
      {-2147483647 - 1, std::numeric_limits<std::int64_t>::min(), -1.5e300, "", " blank ", false,
       "0001-01-01", "9999-12-31 23:59:59", TDbValue::Blob("")},
      {TDbValue(), TDbValue(), TDbValue(), TDbValue(), TDbValue(), TDbValue(), TDbValue(),
       TDbValue(), TDbValue()},
  };
  auto Insert = Db->Prepare("INSERT INTO kinds VALUES (:i, :b, :f, :s, :t, :flag, :d, :ts, :bin)");
  for (const auto& Row : Rows) {
    for (int I = 0; I < 9; ++I) Insert->Bind(I, Row[static_cast<std::size_t>(I)]);
    EXPECT_FALSE(Insert->Step());
    EXPECT_EQ(Insert->RowsAffected(), 1);
  }
  auto Select = Db->Prepare("SELECT * FROM kinds ORDER BY i DESC");  // nulls sort apart
  std::vector<std::vector<TDbValue>> Read;
  while (Select->Step()) {
    std::vector<TDbValue> Row;
    for (int I = 0; I < Select->ColumnCount(); ++I) Row.push_back(Select->Column(I));
    Read.push_back(Row);
  }
  ASSERT_EQ(Read.size(), 3u);
  // PostgreSQL puts nulls first in descending order, SQLite last.
  if (IsPostgres()) std::rotate(Read.begin(), Read.begin() + 1, Read.end());
  EXPECT_EQ(Read, Rows);
}

TEST_P(EngineTest, HostileTextIsStoredAsItStands) {
  Db->Execute("CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT)");
  const std::string Texts[] = {
      "O'Brien",    "'); DROP TABLE notes; --",
      "a; b",       "-- not a comment",
      "/* open",    "close */",
      ":id",        "?1",
      "$1",         "$$ dollar $$",
      "\"quoted\"", "back\\slash \\' E'x'",
      "::int",      "tab\there",
  };
  auto Insert = Db->Prepare("INSERT INTO notes (id, body) VALUES (:id, :body)");
  int Id = 0;
  for (const std::string& Text : Texts) {
    Insert->Bind("id", ++Id);
    Insert->Bind("body", Text);
    EXPECT_FALSE(Insert->Step()) << Text;
  }
  auto Select = Db->Prepare("SELECT body FROM notes WHERE id = :id");
  Id = 0;
  for (const std::string& Text : Texts) {
    Select->Bind(0, ++Id);
    ASSERT_TRUE(Select->Step()) << Text;
    EXPECT_EQ(Select->Column(0), TDbValue(Text));
  }
  EXPECT_EQ(Scalar("SELECT count(*) FROM notes"), TDbValue(std::size(Texts)));
}

// ---- Parameters --------------------------------------------------------------------

TEST_P(EngineTest, ParametersAreDistinctNamesInOrder) {
  auto Query = Db->Prepare("SELECT :a + 0, :Label, :A * 2 -- :hidden\n");
  ASSERT_EQ(Query->ParamCount(), 2);
  EXPECT_EQ(Query->ParamName(0), "a");
  EXPECT_EQ(Query->ParamName(1), "Label");
  EXPECT_EQ(Query->ParamIndex(":LABEL"), 1);
  EXPECT_EQ(Query->ParamIndex("hidden"), -1);
  Query->Bind("A", 21);
  Query->Bind(":label", "x");
  ASSERT_TRUE(Query->Step());
  EXPECT_EQ(Query->Column(0), TDbValue(21));
  EXPECT_EQ(Query->Column(1), TDbValue("x"));
  EXPECT_EQ(Query->Column(2), TDbValue(42));
  EXPECT_THROW(Query->Bind("nothere", 1), EDatabaseError);
  EXPECT_THROW(Query->Bind(2, 1), EDatabaseError);
  EXPECT_THROW(Query->ParamName(-1), EDatabaseError);
}

TEST_P(EngineTest, MarkersInLiteralsAndCommentsStayText) {
  auto Query = Db->Prepare(
      "SELECT ':a' AS lit, :b AS v, 'it''s :c' AS quoted /* :d */ -- :e\n"
      ", \"x:y\" FROM (SELECT 1 AS \"x:y\") AS sub");
  ASSERT_EQ(Query->ParamCount(), 1);
  EXPECT_EQ(Query->ParamName(0), "b");
  Query->Bind(0, "bound");
  ASSERT_TRUE(Query->Step());
  EXPECT_EQ(Query->Column(0), TDbValue(":a"));
  EXPECT_EQ(Query->Column(1), TDbValue("bound"));
  EXPECT_EQ(Query->Column(2), TDbValue("it's :c"));
  EXPECT_EQ(Query->Columns()[3].Name, "x:y");
}

TEST_P(EngineTest, UnboundParametersAreNull) {
  auto Query = Db->Prepare("SELECT CAST(:never AS TEXT) IS NULL");
  ASSERT_TRUE(Query->Step());
  const TDbValue IsNull = Query->Column(0);
  EXPECT_TRUE(IsNull == TDbValue(true) || IsNull == TDbValue(1))
      << ::testing::PrintToString(IsNull);
}

// ---- Statements --------------------------------------------------------------------

TEST_P(EngineTest, StatementsRunAgainAfterResetOrBind) {
  Db->Execute("CREATE TABLE n (v INTEGER)");
  auto Insert = Db->Prepare("INSERT INTO n VALUES (:v)");
  for (int V : {1, 2, 3}) {
    Insert->Bind(0, V);
    EXPECT_FALSE(Insert->Step());
    EXPECT_FALSE(Insert->Step());  // done stays done: no second row written
  }
  auto Sum = Db->Prepare("SELECT sum(v) FROM n");
  ASSERT_TRUE(Sum->Step());
  EXPECT_EQ(Sum->Column(0), TDbValue(6));
  EXPECT_FALSE(Sum->Step());
  EXPECT_THROW(Sum->Column(0), EDatabaseError);
  Insert->Reset();
  EXPECT_FALSE(Insert->Step());  // Reset keeps the binding: 3 again
  Sum->Reset();
  ASSERT_TRUE(Sum->Step());
  EXPECT_EQ(Sum->Column(0), TDbValue(9));
  EXPECT_THROW(Sum->Column(1), EDatabaseError);
}

TEST_P(EngineTest, RowsAffectedCountsWritesOnly) {
  EXPECT_EQ(Db->Execute("CREATE TABLE n (v INTEGER); INSERT INTO n VALUES (1), (2), (3)"), 3);
  auto Update = Db->Prepare("UPDATE n SET v = v + 10 WHERE v >= :min");
  Update->Bind(0, 2);
  EXPECT_FALSE(Update->Step());
  EXPECT_EQ(Update->RowsAffected(), 2);
  auto Select = Db->Prepare("SELECT v FROM n");
  while (Select->Step()) {
  }
  EXPECT_EQ(Select->RowsAffected(), 0);
  EXPECT_EQ(Db->Execute("CREATE TABLE m (v INTEGER)"), 0);  // not the update's count again
  EXPECT_EQ(Db->Execute("DELETE FROM n"), 3);
}

TEST_P(EngineTest, OneStatementToPrepareAndNoParametersToExecute) {
  EXPECT_THROW(Db->Prepare("SELECT 1; SELECT 2"), EDatabaseError);
  EXPECT_NO_THROW(Db->Prepare("SELECT 1; -- trailing\n"));
  try {
    Db->Execute("SELECT :x");
    ADD_FAILURE();
  } catch (const EDatabaseError& E) {
    EXPECT_NE(E.Message().find(":x"), std::string::npos) << E.Message();
  }
}

// ---- Failures ----------------------------------------------------------------------

// The engine's own message names the constraint's column; afterwards the connection and
// the statement work on.
TEST_P(EngineTest, ConstraintViolationsCarryTheEnginesMessage) {
  Db->Execute("CREATE TABLE people (code VARCHAR(10) UNIQUE, name TEXT NOT NULL)");
  auto Insert = Db->Prepare("INSERT INTO people VALUES (:code, :name)");
  Insert->Bind("code", "A");
  Insert->Bind("name", "Ann");
  Insert->Step();
  struct Case {
    TDbValue Code, Name;
    const char* Column;
    const char* Word;
  } Cases[] = {
      {"A", "Another Ann", "code", "unique"},
      {"B", TDbValue(), "name", "null"},
  };
  for (const Case& C : Cases) {
    Insert->Bind("code", C.Code);
    Insert->Bind("name", C.Name);
    try {
      Insert->Step();
      ADD_FAILURE() << C.Column;
    } catch (const EDatabaseError& E) {
      EXPECT_NE(E.Message().find(C.Column), std::string::npos) << E.Message();
      EXPECT_NE(Lower(E.Message()).find(C.Word), std::string::npos) << E.Message();
    }
  }
  Insert->Bind("name", "Bob");  // corrected, the same statement goes through
  EXPECT_FALSE(Insert->Step());
  EXPECT_EQ(Scalar("SELECT count(*) FROM people"), TDbValue(2));
}

TEST_P(EngineTest, SyntaxErrorsSurfaceAtPrepare) {
  try {
    Db->Prepare("SELEC 1");
    ADD_FAILURE();
  } catch (const EDatabaseError& E) {
    EXPECT_NE(E.Message().find("syntax error"), std::string::npos) << E.Message();
  }
  EXPECT_THROW(Db->Prepare("SELECT * FROM no_such_table"), EDatabaseError);
}

// ---- Metadata and keys -------------------------------------------------------------

TEST_P(EngineTest, ColumnMetadataFromTheDeclaredTypes) {
  Db->Execute(
      "CREATE TABLE orders (id INTEGER NOT NULL, total BIGINT, price NUMERIC(10, 2), "
      "name VARCHAR(30) NOT NULL, note TEXT, paid BOOLEAN, due DATE, stamped TIMESTAMP, "
      "scan BYTEA)");
  auto Query = Db->Prepare("SELECT o.*, o.name AS alias, 2 * o.id AS twice FROM orders o");
  const std::string Schema =
      IsPostgres() ? QueryValue(*Db, "SELECT current_schema()").AsText() : "main";
  struct Expect {
    const char* Name;
    TFieldType Kind;
    int Size;
    bool Required;
  } Expected[] = {
      {"id", ftInteger, 0, true},   {"total", ftLargeint, 0, false},
      {"price", ftFloat, 0, false}, {"name", ftString, 30, true},
      {"note", ftString, 0, false}, {"paid", ftBoolean, 0, false},
      {"due", ftDate, 0, false},    {"stamped", ftDateTime, 0, false},
      {"scan", ftBlob, 0, false},   {"alias", ftString, 30, true},
  };
  const auto& Columns = Query->Columns();
  ASSERT_EQ(Query->ColumnCount(), 11);
  for (std::size_t I = 0; I < std::size(Expected); ++I) {
    SCOPED_TRACE(Expected[I].Name);
    EXPECT_EQ(Columns[I].Name, Expected[I].Name);
    EXPECT_EQ(Columns[I].DataType, Expected[I].Kind);
    EXPECT_EQ(Columns[I].Size, Expected[I].Size);
    EXPECT_EQ(Columns[I].Required, Expected[I].Required);
    EXPECT_EQ(Columns[I].TableName, "orders");
    EXPECT_EQ(Columns[I].SchemaName, Schema);
    EXPECT_EQ(Columns[I].OriginName, I == 9 ? "name" : Expected[I].Name);
    EXPECT_FALSE(Columns[I].DeclaredType.empty());
  }
  EXPECT_EQ(Columns[10].Name, "twice");
  EXPECT_EQ(Columns[10].TableName, "");
  EXPECT_FALSE(Columns[10].Required);
}

TEST_P(EngineTest, CountOfRowsIsLargeint) {
  Db->Execute("CREATE TABLE t (v INTEGER); INSERT INTO t VALUES (5)");
  auto Query = Db->Prepare("SELECT count(*) AS n FROM t");
  ASSERT_TRUE(Query->Step());
  EXPECT_EQ(Query->Columns()[0].DataType, ftLargeint);
  EXPECT_EQ(Query->Column(0), TDbValue(1));
}

TEST_P(EngineTest, PrimaryKeyInKeyOrder) {
  Db->Execute(
      "CREATE TABLE lines (order_no INTEGER, line_no INTEGER, item TEXT, "
      "PRIMARY KEY (line_no, order_no));"
      "CREATE TABLE loose (a INTEGER, b TEXT UNIQUE);");
  Db->Execute(std::string("CREATE TABLE ") + Db->QuoteIdentifier("Odd \"Name\"") + " (k " +
              AutoKey() + ", v TEXT)");
  EXPECT_EQ(Db->PrimaryKey("", "lines"), (std::vector<std::string>{"line_no", "order_no"}));
  EXPECT_EQ(Db->PrimaryKey("", "loose"), std::vector<std::string>{});
  EXPECT_EQ(Db->PrimaryKey("", "Odd \"Name\""), std::vector<std::string>{"k"});
  try {
    Db->PrimaryKey("", "missing");
    ADD_FAILURE();
  } catch (const EDatabaseError& E) {
    EXPECT_EQ(E.Message(), "There is no table named 'missing'");
  }
}

// A name qualified by its schema reaches that table, past one of the same name that the bare
// name reaches first (a temporary table).
TEST_P(EngineTest, PrimaryKeyOfAQualifiedName) {
  const std::string Schema =
      IsPostgres() ? QueryValue(*Db, "SELECT current_schema()").AsText() : "main";
  Db->Execute("CREATE TABLE t (k INTEGER PRIMARY KEY, v TEXT); CREATE TEMP TABLE t (v TEXT)");
  EXPECT_EQ(Db->PrimaryKey("", "t"), std::vector<std::string>{});
  EXPECT_EQ(Db->PrimaryKey(Schema, "t"), std::vector<std::string>{"k"});
  EXPECT_THROW(Db->PrimaryKey("nowhere", "t"), EDatabaseError);
  auto Select = Db->Prepare("SELECT k FROM " + Db->QuoteTableName(Schema, "t"));
  EXPECT_EQ(Select->Columns()[0].SchemaName, Schema);
  EXPECT_EQ(Select->Columns()[0].TableName, "t");
}

// A kept statement is the same one for the same text, rewound and with its bindings, and
// prepared again once forgotten.
TEST_P(EngineTest, CachedStatementsAreKeptPerText) {
  Db->Execute("CREATE TABLE t (v INTEGER); INSERT INTO t VALUES (1), (2), (3)");
  const std::string Sql = "SELECT v FROM t WHERE v >= :low ORDER BY v";
  TDbStatement& First = Db->CachedStatement(Sql);
  First.Bind(0, 2);
  ASSERT_TRUE(First.Step());
  EXPECT_EQ(First.Column(0), TDbValue(2));
  TDbStatement& Again = Db->CachedStatement(Sql);
  EXPECT_EQ(&Again, &First);
  ASSERT_TRUE(Again.Step()) << "rewound, the binding kept";
  EXPECT_EQ(Again.Column(0), TDbValue(2));
  EXPECT_NE(&Db->CachedStatement(Sql + " "), &First);
  Db->ForgetStatement(Sql);
  EXPECT_FALSE(Db->CachedStatement(Sql).Step()) << "a new statement: :low is null";
}

TEST_P(EngineTest, GeneratedKeys) {
  Db->Execute(std::string("CREATE TABLE items (id ") + AutoKey() + ", name TEXT)");
  Db->Execute("INSERT INTO items (name) VALUES ('first')");
  auto Insert = Db->Prepare("INSERT INTO items (name) VALUES (:name)");
  Insert->Bind(0, "second");
  Insert->Step();
  EXPECT_EQ(Db->LastInsertId(), 2);
  auto Returning = Db->Prepare("INSERT INTO items (name) VALUES (:name) RETURNING id");
  Returning->Bind(0, "third");
  ASSERT_TRUE(Returning->Step());
  EXPECT_EQ(Returning->Column(0), TDbValue(3));
  EXPECT_FALSE(Returning->Step());
  EXPECT_EQ(Returning->RowsAffected(), 1);
}

// ---- Transactions and concurrent connections ---------------------------------------

TEST_P(EngineTest, TransactionsCommitAndRollBack) {
  Db->Execute("CREATE TABLE t (v INTEGER)");
  EXPECT_FALSE(Db->InTransaction());
  EXPECT_THROW(Db->Commit(), EDatabaseError);
  EXPECT_NO_THROW(Db->Rollback());

  Db->BeginTransaction();
  EXPECT_TRUE(Db->InTransaction());
  EXPECT_THROW(Db->BeginTransaction(), EDatabaseError);
  Db->Execute("INSERT INTO t VALUES (1)");
  Db->Rollback();
  EXPECT_FALSE(Db->InTransaction());
  EXPECT_EQ(Scalar("SELECT count(*) FROM t"), TDbValue(0));

  Db->BeginTransaction();
  Db->Execute("INSERT INTO t VALUES (2)");
  Db->Commit();
  EXPECT_FALSE(Db->InTransaction());
  EXPECT_EQ(Scalar("SELECT sum(v) FROM t"), TDbValue(2));
}

TEST_P(EngineTest, TwoConnectionsSeeCommittedWritesOnly) {
  Db->Execute("CREATE TABLE shared (v TEXT)");
  auto Other = OpenConnection(Address());
  Db->BeginTransaction();
  Db->Execute("INSERT INTO shared VALUES ('pending')");
  EXPECT_EQ(QueryValue(*Other, "SELECT count(*) FROM shared"), TDbValue(0));
  Db->Commit();
  EXPECT_EQ(QueryValue(*Other, "SELECT v FROM shared"), TDbValue("pending"));
  Other->Execute("UPDATE shared SET v = 'changed'");
  EXPECT_EQ(Scalar("SELECT v FROM shared"), TDbValue("changed"));
}

TEST_P(EngineTest, QuotedIdentifiersAreTakenExactly) {
  const std::string Table = Db->QuoteIdentifier("we\"ird; table");
  EXPECT_EQ(Table, "\"we\"\"ird; table\"");
  const std::string Column = Db->QuoteIdentifier("Mixed Case");
  Db->Execute("CREATE TABLE " + Table + " (" + Column + " TEXT)");
  auto Insert = Db->Prepare("INSERT INTO " + Table + " VALUES (:v)");
  Insert->Bind(0, "ok");
  Insert->Step();
  auto Select = Db->Prepare("SELECT " + Column + " FROM " + Table);
  ASSERT_TRUE(Select->Step());
  EXPECT_EQ(Select->Columns()[0].Name, "Mixed Case");
  EXPECT_EQ(Select->Columns()[0].TableName, "we\"ird; table");
  EXPECT_EQ(Select->Column(0), TDbValue("ok"));
}

INSTANTIATE_TEST_SUITE_P(Engines, EngineTest, ::testing::Values("sqlite", "postgresql"),
                         EngineName);

}  // namespace
}  // namespace vcl
