#include "vcl/drivers/ParamMarkers.h"

#include <gtest/gtest.h>

#include "vcl/drivers/Driver.h"

namespace vcl {
namespace {

struct TCase {
  const char* Sql;
  const char* Sqlite;    // the text for SQLite
  const char* Postgres;  // the text for PostgreSQL
  std::vector<std::string> Names;
};

TEST(TranslateParamMarkers, Cases) {
  const TCase Cases[] = {
      {"SELECT 1", "SELECT 1", "SELECT 1", {}},
      {"WHERE a = :a AND b = :b", "WHERE a = ?1 AND b = ?2", "WHERE a = $1 AND b = $2", {"a", "b"}},
      // a name used again, in any case, is the same parameter
      {":x + :y + :X", "?1 + ?2 + ?1", "$1 + $2 + $1", {"x", "y"}},
      {"(:_1,:n2)", "(?1,?2)", "($1,$2)", {"_1", "n2"}},
      {":名前 = 1", "?1 = 1", "$1 = 1", {"名前"}},
      // a colon that starts no name is text
      {"a : b :1 :", "a : b :1 :", "a : b :1 :", {}},
      // casts
      {":v::int", "?1::int", "$1::int", {"v"}},
      {"x::text || :y", "x::text || ?1", "x::text || $1", {"y"}},
      // strings and quoted identifiers
      {"':a' || :b", "':a' || ?1", "':a' || $1", {"b"}},
      {"'it''s :a' || :b", "'it''s :a' || ?1", "'it''s :a' || $1", {"b"}},
      {"\":a\" = :b", "\":a\" = ?1", "\":a\" = $1", {"b"}},
      {"\"x\"\":a\" = :b", "\"x\"\":a\" = ?1", "\"x\"\":a\" = $1", {"b"}},
      // comments
      {"-- :a\n:b", "-- :a\n?1", "-- :a\n$1", {"b"}},
      {"/* :a */ :b", "/* :a */ ?1", "/* :a */ $1", {"b"}},
      {":a -- :b", "?1 -- :b", "$1 -- :b", {"a"}},
      {"- :a / :b", "- ?1 / ?2", "- $1 / $2", {"a", "b"}},
      // not closed: passed on for the engine to reject
      {":a 'open :b", "?1 'open :b", "$1 'open :b", {"a"}},
      {":a /* open :b", "?1 /* open :b", "$1 /* open :b", {"a"}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Sql);
    const TParamMarkers Sqlite = TranslateParamMarkers(C.Sql, sdSqlite);
    EXPECT_EQ(Sqlite.Sql, C.Sqlite);
    EXPECT_EQ(Sqlite.Names, C.Names);
    const TParamMarkers Postgres = TranslateParamMarkers(C.Sql, sdPostgres);
    EXPECT_EQ(Postgres.Sql, C.Postgres);
    EXPECT_EQ(Postgres.Names, C.Names);
  }
}

// Quoting the two engines do not share.
TEST(TranslateParamMarkers, DialectQuoting) {
  struct TDialectCase {
    TSqlDialect Dialect;
    const char* Sql;
    const char* Expected;
  } Cases[] = {
      {sdSqlite, "[:a] = :b", "[:a] = ?1"},
      {sdSqlite, "`:a` = :b", "`:a` = ?1"},
      {sdPostgres, "[:a]", "[$1]"},  // an array slice bound
      {sdPostgres, "E'\\' :a' || :b", "E'\\' :a' || $1"},
      {sdPostgres, "name'x' || :b", "name'x' || $1"},
      {sdSqlite, "E'\\' :b", "E'\\' ?1"},  // no escape strings in SQLite
      {sdPostgres, "$$ :a $$ || :b", "$$ :a $$ || $1"},
      {sdPostgres, "$fn$ :a $x$ $fn$ || :b", "$fn$ :a $x$ $fn$ || $1"},
      {sdPostgres, "/* /* :a */ :a */ :b", "/* /* :a */ :a */ $1"},
      {sdSqlite, "/* /* :a */ :b */", "/* /* :a */ ?1 */"},  // SQLite comments do not nest
  };
  for (const TDialectCase& C : Cases) {
    SCOPED_TRACE(C.Sql);
    EXPECT_EQ(TranslateParamMarkers(C.Sql, C.Dialect).Sql, C.Expected);
  }
}

TEST(CheckNoParamMarkers, NamesTheFirstMarker) {
  EXPECT_NO_THROW(CheckNoParamMarkers("SELECT ':a', x::int -- :b", sdPostgres));
  try {
    CheckNoParamMarkers("UPDATE t SET a = :first, b = :second", sdSqlite);
    ADD_FAILURE();
  } catch (const EDatabaseError& E) {
    EXPECT_NE(E.Message().find(":first"), std::string::npos) << E.Message();
  }
}

}  // namespace
}  // namespace vcl
