// Posts per second: one edited record of a live TQuery posted (Edit, one field set, Post),
// beside the same UPDATE through one driver statement prepared once and bound again for every
// row, on an SQLite file (synchronous = OFF, so that the disk's flush times stay out of
// figures about the write path) and, when ZEL_PG_URI names a server, on PostgreSQL (in a
// schema of its own, dropped at exit). The difference between the peers is what the dataset
// adds to a write: building the statement, finding the row, checking what it changed.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "vcl/data/DBTables.h"

namespace {

constexpr int Rows = 1000;

const char* PgUri() {
  const char* Uri = std::getenv("ZEL_PG_URI");
  return Uri && *Uri ? Uri : nullptr;
}

// The databases of the run, removed at exit.
class TBenchDatabases {
 public:
  TBenchDatabases()
      : FDir(std::filesystem::temp_directory_path() /
             ("zel-bench-post-" + std::to_string(getpid()))),
        FSchema("zel_bench_post_" + std::to_string(getpid())) {
    std::filesystem::create_directories(FDir);
    if (PgUri()) {
      FServer = vcl::OpenConnection(PgUri());
      FServer->Execute("CREATE SCHEMA " + FSchema);
    }
  }
  ~TBenchDatabases() {
    if (FServer) FServer->Execute("DROP SCHEMA " + FSchema + " CASCADE");
    std::filesystem::remove_all(FDir);
  }
  std::string Sqlite() const { return "sqlite:" + (FDir / "post.db").string(); }
  std::string Postgres() const {
    const std::string Uri = PgUri();
    return Uri + (Uri.find('?') == std::string::npos ? '?' : '&') + "options=-csearch_path%3D" +
           FSchema;
  }

 private:
  std::filesystem::path FDir;
  std::string FSchema;
  std::unique_ptr<vcl::TDbConnection> FServer;
};

const TBenchDatabases& Databases() {
  static const TBenchDatabases Instance;
  return Instance;
}

// The table t (id, code, qty) with Rows rows, made once per address.
void MakeTable(vcl::TDbConnection& Db, bool Postgres) {
  Db.Execute("DROP TABLE IF EXISTS t");
  Db.Execute(std::string("CREATE TABLE t (id ") +
             (Postgres ? "SERIAL PRIMARY KEY" : "INTEGER PRIMARY KEY") +
             ", code VARCHAR(20) NOT NULL, qty INTEGER)");
  if (!Postgres) Db.Execute("PRAGMA synchronous = OFF");
  Db.BeginTransaction();
  auto Insert = Db.Prepare("INSERT INTO t (code, qty) VALUES (:code, 0)");
  for (int I = 0; I < Rows; ++I) {
    Insert->Bind(0, "K-" + std::to_string(I));
    Insert->Step();
  }
  Db.Commit();
}

std::string Address(bool Postgres) {
  return Postgres ? Databases().Postgres() : Databases().Sqlite();
}

void PostEditedRecord(benchmark::State& State, bool Postgres) {
  if (Postgres && !PgUri()) {
    State.SkipWithError("ZEL_PG_URI is not set");
    return;
  }
  vcl::TComponent Owner(nullptr);
  auto* Q = new vcl::TQuery(&Owner);
  Q->SetDatabaseName(Address(Postgres));
  MakeTable(Q->Connection(), Postgres);
  Q->SetRequestLive(true);
  Q->SQL()->SetText("SELECT id, code, qty FROM t ORDER BY id");
  Q->Open();
  vcl::TField* Qty = Q->FieldByName("qty");
  std::int64_t Value = 0;
  for (auto _ : State) {
    if (Q->Eof()) Q->First();
    Q->Edit();
    Qty->SetAsInteger(static_cast<vcl::Integer>(++Value));
    Q->Post();
    Q->Next();
  }
  State.counters["posts"] =
      benchmark::Counter(static_cast<double>(State.iterations()), benchmark::Counter::kIsRate);
}

void UpdatePreparedOnce(benchmark::State& State, bool Postgres) {
  if (Postgres && !PgUri()) {
    State.SkipWithError("ZEL_PG_URI is not set");
    return;
  }
  auto Db = vcl::OpenConnection(Address(Postgres));
  MakeTable(*Db, Postgres);
  auto Update = Db->Prepare("UPDATE t SET qty = :qty WHERE id = :id");
  std::int64_t Value = 0;
  for (auto _ : State) {
    ++Value;
    Update->Bind(0, Value);
    Update->Bind(1, Value % Rows + 1);
    while (Update->Step()) {
    }
  }
  State.counters["posts"] =
      benchmark::Counter(static_cast<double>(State.iterations()), benchmark::Counter::kIsRate);
}

void BM_SqlitePost(benchmark::State& State) { PostEditedRecord(State, false); }
void BM_SqliteUpdatePreparedOnce(benchmark::State& State) { UpdatePreparedOnce(State, false); }
void BM_PostgresPost(benchmark::State& State) { PostEditedRecord(State, true); }
void BM_PostgresUpdatePreparedOnce(benchmark::State& State) { UpdatePreparedOnce(State, true); }

}  // namespace

BENCHMARK(BM_SqlitePost)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SqliteUpdatePreparedOnce)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_PostgresPost)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_PostgresUpdatePreparedOnce)->Unit(benchmark::kMicrosecond)->UseRealTime();

BENCHMARK_MAIN();
