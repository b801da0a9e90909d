// Test helpers for the drivers: a fresh, empty database on each engine the tests can
// reach, and readable printing of values. PostgreSQL comes from ZEL_PG_URI (started by
// scripts/services.sh or scripts/with-postgres); without it those tests skip.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "vcl/drivers/Driver.h"

namespace vcl {

inline void PrintTo(const TDbValue& Value, std::ostream* Out) {
  switch (Value.Kind()) {
    case dvNull: *Out << "null"; break;
    case dvInteger: *Out << Value.AsInteger(); break;
    case dvFloat: *Out << Value.AsFloat() << " (float)"; break;
    case dvText: *Out << '\'' << Value.AsText() << '\''; break;
    case dvBoolean: *Out << (Value.AsBoolean() ? "true" : "false"); break;
    case dvBlob: *Out << "blob of " << Value.AsBlob().size() << " bytes"; break;
  }
}

inline std::string Lower(std::string S) {
  for (char& C : S)
    if (C >= 'A' && C <= 'Z') C = static_cast<char>(C - 'A' + 'a');
  return S;
}

inline const char* Env(const char* Name) {
  const char* Value = std::getenv(Name);
  return Value && *Value ? Value : nullptr;
}

// The single value of a one-row, one-column query.
inline TDbValue QueryValue(TDbConnection& On, const std::string& Sql) {
  auto Query = On.Prepare(Sql);
  EXPECT_TRUE(Query->Step()) << Sql;
  return Query->Column(0);
}

// An address on the PostgreSQL URI that keeps to the given schema.
inline std::string InSchema(const std::string& Uri, const std::string& Schema) {
  return Uri + (Uri.find('?') == std::string::npos ? '?' : '&') + "options=-csearch_path%3D" +
         Schema;
}

// The parameter is the engine: "sqlite" or "postgresql". Every test gets a database of
// its own: a new file for SQLite, a new schema on the shared server for PostgreSQL (the
// tests run in parallel processes).
class EngineTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (IsPostgres()) {
      const char* Uri = Env("ZEL_PG_URI");
      if (!Uri) GTEST_SKIP() << "ZEL_PG_URI is not set; run with scripts/with-postgres";
      static int Count = 0;
      FSchema = "zel_drv_" + std::to_string(getpid()) + "_" + std::to_string(++Count);
      FServer = OpenConnection(Uri);
      FServer->Execute("CREATE SCHEMA " + FSchema);
      FAddress = InSchema(Uri, FSchema);
    } else {
      std::string Dir = (std::filesystem::temp_directory_path() / "zel-drv-XXXXXX").string();
      ASSERT_NE(mkdtemp(Dir.data()), nullptr);
      FDir = Dir;
      FAddress = "sqlite:" + Dir + "/test.db";
    }
    Db = OpenConnection(FAddress);
  }

  void TearDown() override {
    Db.reset();
    if (FServer) FServer->Execute("DROP SCHEMA " + FSchema + " CASCADE");
    if (!FDir.empty()) std::filesystem::remove_all(FDir);
  }

  bool IsPostgres() const { return GetParam() == "postgresql"; }
  const std::string& Address() const { return FAddress; }
  // The column type of a key the engine numbers by itself.
  const char* AutoKey() const {
    return IsPostgres() ? "SERIAL PRIMARY KEY" : "INTEGER PRIMARY KEY";
  }

  TDbValue Scalar(const std::string& Sql) { return QueryValue(*Db, Sql); }

  std::unique_ptr<TDbConnection> Db;

 private:
  std::string FAddress;
  std::string FSchema;
  std::string FDir;
  std::unique_ptr<TDbConnection> FServer;
};

inline std::string EngineName(const ::testing::TestParamInfo<std::string>& Info) {
  return Info.param;
}

}  // namespace vcl
