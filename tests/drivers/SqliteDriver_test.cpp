// What only the SQLite driver does: files, rowid, and values SQLite stores without a type.
#include "vcl/drivers/SqliteDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "DriverTesting.h"

namespace vcl {
namespace {

class SqliteDriver : public ::testing::Test {
 protected:
  std::unique_ptr<TDbConnection> Db = OpenConnection("sqlite::memory:");
};

TEST_F(SqliteDriver, MemoryDatabasesArePrivate) {
  Db->Execute("CREATE TABLE t (v INTEGER)");
  auto Other = OpenConnection("sqlite::memory:");
  EXPECT_THROW(Other->Prepare("SELECT * FROM t"), EDatabaseError);
  EXPECT_TRUE(Db->IsConnected());
  EXPECT_EQ(Db->Address(), "sqlite::memory:");
}

TEST_F(SqliteDriver, FileIsCreatedAndBadPathsAreNamed) {
  const auto Dir =
      std::filesystem::temp_directory_path() / ("zel-drv-file-" + std::to_string(getpid()));
  std::filesystem::create_directories(Dir);
  const std::string Path = (Dir / "new.db").string();
  OpenConnection("sqlite:" + Path)->Execute("CREATE TABLE t (v INTEGER)");
  EXPECT_TRUE(std::filesystem::exists(Path));
  std::filesystem::remove_all(Dir);

  try {
    OpenConnection("sqlite:" + (Dir / "missing" / "x.db").string());
    ADD_FAILURE();
  } catch (const EDatabaseError& E) {
    EXPECT_NE(E.Message().find("missing/x.db"), std::string::npos) << E.Message();
  }
  EXPECT_THROW(OpenConnection("sqlite:"), EDatabaseError);
}

TEST_F(SqliteDriver, FileThatIsNoDatabaseFailsToOpen) {
  const auto Path =
      std::filesystem::temp_directory_path() / ("zel-drv-text-" + std::to_string(getpid()));
  {
    std::ofstream Out(Path);
    Out << "this is a text file, long enough to hold what a database header would hold.\n";
  }
  try {
    OpenConnection("sqlite:" + Path.string());
    ADD_FAILURE();
  } catch (const EDatabaseError& E) {
    EXPECT_NE(E.Message().find("file is not a database"), std::string::npos) << E.Message();
  }
  std::filesystem::remove(Path);
}

TEST_F(SqliteDriver, TableWithoutKeyIsReachedByRowid) {
  Db->Execute("CREATE TABLE loose (v TEXT); INSERT INTO loose VALUES ('a'), ('b')");
  EXPECT_TRUE(Db->PrimaryKey("", "loose").empty());
  EXPECT_TRUE(Db->PrimaryKey("", "LOOSE").empty());  // SQLite's names ignore case
  auto Update = Db->Prepare("UPDATE loose SET v = :v WHERE rowid = :rowid");
  Update->Bind("v", "B");
  Update->Bind("rowid", Db->LastInsertId());
  Update->Step();
  auto Select = Db->Prepare("SELECT rowid, v FROM loose ORDER BY rowid");
  ASSERT_TRUE(Select->Step());
  EXPECT_EQ(Select->Column(1), TDbValue("a"));
  ASSERT_TRUE(Select->Step());
  EXPECT_EQ(Select->Column(0), TDbValue(2));
  EXPECT_EQ(Select->Column(1), TDbValue("B"));
}

// The row id is reached under the first of its names that no column of the table takes.
TEST_F(SqliteDriver, RowIdNameIsOneNoColumnTakes) {
  Db->Execute(
      "CREATE TABLE plain (v TEXT); CREATE TABLE one (ROWID TEXT); "
      "CREATE TABLE two (rowid TEXT, _rowid_ TEXT); CREATE TABLE three (rowid, _rowid_, oid); "
      "CREATE TABLE keyed (k TEXT PRIMARY KEY, v TEXT) WITHOUT ROWID; "
      "CREATE TEMP TABLE plain (rowid TEXT)");
  const std::pair<const char*, const char*> Cases[] = {
      {"plain", "rowid"}, {"one", "_rowid_"}, {"two", "oid"}, {"three", ""}, {"keyed", ""}};
  for (const auto& [Table, Name] : Cases) EXPECT_EQ(Db->RowIdName("main", Table), Name) << Table;
  EXPECT_EQ(Db->RowIdName("temp", "plain"), "_rowid_");
  EXPECT_EQ(Db->RowIdName("", "plain"), "_rowid_") << "the bare name reaches temp first";
  EXPECT_EQ(Db->RowIdName("main", "missing"), "");
}

// SQLite keeps booleans as integers and whole NUMERIC numbers as integers; the declared
// kind gives back what was stored. A value in a column of another kind comes back as it is.
TEST_F(SqliteDriver, DeclaredKindRestoresTheValue) {
  Db->Execute("CREATE TABLE t (flag BOOLEAN, amount NUMERIC(10, 2), n INTEGER, loose)");
  Db->Execute("INSERT INTO t VALUES (1, 3, 'seven', 2.5)");
  auto Select = Db->Prepare("SELECT * FROM t");
  EXPECT_EQ(Select->Columns()[3].DataType, ftUnknown);
  ASSERT_TRUE(Select->Step());
  EXPECT_EQ(Select->Column(0), TDbValue(true));
  EXPECT_EQ(Select->Column(1), TDbValue(3.0));
  EXPECT_EQ(Select->Column(2), TDbValue("seven"));
  EXPECT_EQ(Select->Column(3), TDbValue(2.5));
  EXPECT_EQ(Select->Columns()[3].DataType, ftFloat);  // no declared type: the first value's
}

TEST_F(SqliteDriver, ExpressionKindComesFromTheFirstRow) {
  auto Select = Db->Prepare("SELECT 1 + 1, 'a' || 'b', 0.5 * 3, NULL");
  for (const TDbColumn& Column : Select->Columns()) EXPECT_EQ(Column.DataType, ftUnknown);
  ASSERT_TRUE(Select->Step());
  const TFieldType Kinds[] = {ftLargeint, ftString, ftFloat, ftUnknown};
  for (int I = 0; I < 4; ++I)
    EXPECT_EQ(Select->Columns()[static_cast<std::size_t>(I)].DataType, Kinds[I]);
}

TEST_F(SqliteDriver, NulInTextSurvives) {
  auto Select = Db->Prepare("SELECT :v");
  Select->Bind(0, std::string("a\0b", 3));
  ASSERT_TRUE(Select->Step());
  EXPECT_EQ(Select->Column(0), TDbValue(std::string("a\0b", 3)));
}

}  // namespace
}  // namespace vcl
