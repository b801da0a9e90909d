// Test helpers for the drivers: a fresh, empty database on each engine the tests can
// reach, and readable printing of values. PostgreSQL comes from ZEL_PG_URI (started by
// scripts/services.sh or scripts/with-postgres); without it those tests skip.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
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
#ifndef ZEL_POSTGRESQL
      GTEST_SKIP() << "this build has no PostgreSQL support";
#endif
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

// A PostgreSQL cluster of its own that the test stops and starts (ZEL_PG_CTL, reached at
// ZEL_PG_CTL_URI); the lock in ZEL_PG_CTL_LOCK keeps tests that run in parallel from
// stopping it under each other. Whatever happened, the cluster is left running.
class ServerRestartTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifndef ZEL_POSTGRESQL
    GTEST_SKIP() << "this build has no PostgreSQL support";
#endif
    const char* Uri = Env("ZEL_PG_CTL_URI");
    const char* Lock = Env("ZEL_PG_CTL_LOCK");
    if (!Env("ZEL_PG_CTL") || !Uri || !Lock)
      GTEST_SKIP() << "ZEL_PG_CTL, ZEL_PG_CTL_URI or ZEL_PG_CTL_LOCK is not set; run with "
                      "scripts/with-postgres";
    FLockFile = open(Lock, O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(FLockFile, 0) << Lock;
    ASSERT_EQ(flock(FLockFile, LOCK_EX), 0) << Lock;
    FCtl = Env("ZEL_PG_CTL");
    FServerUri = Uri;
  }
  void TearDown() override {
    LeaveRunning();
    if (FLockFile >= 0) close(FLockFile);  // releases the lock
  }

  // Runs pg_ctl with Action ("stop -m fast", "start", "status"); whether it succeeded.
  bool Server(const std::string& Action) {
    const std::string Command = FCtl + " " + Action + " >/dev/null 2>&1";
    return std::system(Command.c_str()) == 0;
  }
  // For a TearDown that still needs the server before this one's.
  void LeaveRunning() {
    if (!FCtl.empty() && !Server("status")) Server("start");
  }
  const std::string& ServerUri() const { return FServerUri; }

 private:
  int FLockFile = -1;
  std::string FCtl;
  std::string FServerUri;
};

inline std::string EngineName(const ::testing::TestParamInfo<std::string>& Info) {
  return Info.param;
}

}  // namespace vcl
