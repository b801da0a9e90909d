// One post of a new record into a TZelDataSet of 1,000 to 1,000,000 records, whose duplicate
// check then visits every record, beside the same post through a plain TQuery (the write
// alone) and beside an INSERT through SQLite's own C API into a table whose UNIQUE index on
// the key makes the engine refuse a duplicate itself. Every peer commits each row on its own
// to a database file; synchronous = OFF on every connection keeps the disk's flush times
// out of figures that are about finding a duplicate.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "dataset/ZelMekADODataSet.h"
#include "vcl/data/DBTables.h"

namespace {

// The databases of the run, in a temporary folder removed at exit.
class TBenchFolder {
 public:
  TBenchFolder()
      : FDir(std::filesystem::temp_directory_path() /
             ("zel-bench-duplicate-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(FDir);
  }
  ~TBenchFolder() { std::filesystem::remove_all(FDir); }
  std::string Path(const std::string& Name) const { return (FDir / Name).string(); }

 private:
  std::filesystem::path FDir;
};

const TBenchFolder& Folder() {
  static const TBenchFolder Instance;
  return Instance;
}

// A new database file holding t (id, code, note) with Rows distinct codes; with Unique, code
// carries a UNIQUE index.
std::string MakeTable(std::int64_t Rows, bool Unique) {
  const std::string Path = Folder().Path("t" + std::to_string(Rows) + (Unique ? "u" : "") + ".db");
  std::filesystem::remove(Path);
  auto Db = vcl::OpenConnection("sqlite:" + Path);
  Db->Execute(std::string("CREATE TABLE t (id INTEGER PRIMARY KEY, code VARCHAR(20)") +
              (Unique ? " UNIQUE" : "") + ", note VARCHAR(40))");
  Db->BeginTransaction();
  auto Insert = Db->Prepare("INSERT INTO t (code, note) VALUES (:code, 'x')");
  for (std::int64_t I = 0; I < Rows; ++I) {
    Insert->Bind(0, "K-" + std::to_string(I));
    Insert->Step();
  }
  Db->Commit();
  return Path;
}

// New keys, distinct from the table's and from each other across the whole run.
std::string NextKey() {
  static std::int64_t Count = 0;
  return "N-" + std::to_string(++Count);
}

// The one dataset kept open: reading a million records takes seconds, and the runner calls
// a benchmark several times for the same size.
vcl::TQuery& OpenDataSet(const vcl::TClassInfo& Class, std::int64_t Rows) {
  static std::unique_ptr<vcl::TComponent> Owner;
  static vcl::TQuery* DataSet = nullptr;
  static const vcl::TClassInfo* OpenClass = nullptr;
  static std::int64_t OpenRows = -1;
  if (OpenClass != &Class || OpenRows != Rows) {
    Owner.reset();  // the records of the previous size go first
    Owner = std::make_unique<vcl::TComponent>(nullptr);
    const std::string Address = "sqlite:" + MakeTable(Rows, false);
    // Queries of one address share their connection, so this setting holds for the dataset.
    auto* Settings = new vcl::TQuery(Owner.get());
    Settings->SetDatabaseName(Address);
    Settings->SQL()->SetText("PRAGMA synchronous = OFF");
    Settings->ExecSQL();
    DataSet = dynamic_cast<vcl::TQuery*>(Class.CreateInstance(Owner.get()));
    DataSet->SetDatabaseName(Address);
    DataSet->SetRequestLive(true);
    DataSet->SQL()->SetText("SELECT id, code, note FROM t ORDER BY id");
    DataSet->Open();
    DataSet->FieldByName("code")->SetTag(zel::TZelDataSet::KeyFieldTag);
    OpenClass = &Class;
    OpenRows = Rows;
  }
  return *DataSet;
}

void PostNewRecord(benchmark::State& State, const vcl::TClassInfo& Class) {
  const std::int64_t Rows = State.range(0);
  vcl::TQuery& DataSet = OpenDataSet(Class, Rows);
  vcl::TField* Code = DataSet.FieldByName("code");
  for (auto _ : State) {
    DataSet.Append();
    Code->SetAsString(NextKey());
    DataSet.Post();
    State.PauseTiming();
    if (DataSet.State() != vcl::dsBrowse) {
      State.SkipWithError("a post was held as a duplicate");
      break;
    }
    DataSet.Delete();  // the dataset keeps its size
    State.ResumeTiming();
  }
  State.SetComplexityN(Rows);
}

void BM_PostWithDuplicateCheck(benchmark::State& State) {
  PostNewRecord(State, zel::TZelDataSet::ClassInfoStatic());
}
void BM_PostPlainQuery(benchmark::State& State) {
  PostNewRecord(State, vcl::TQuery::ClassInfoStatic());
}

void Check(int Result, sqlite3* Db) {
  if (Result != SQLITE_OK && Result != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(Db));
}

// The engine's own guard: one bound INSERT, the UNIQUE index looked up and extended.
void BM_SqliteInsertUniqueIndex(benchmark::State& State) {
  const std::int64_t Rows = State.range(0);
  sqlite3* Db = nullptr;
  Check(sqlite3_open_v2(MakeTable(Rows, true).c_str(), &Db, SQLITE_OPEN_READWRITE, nullptr), Db);
  Check(sqlite3_exec(Db, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr), Db);
  sqlite3_stmt* Insert = nullptr;
  sqlite3_stmt* Remove = nullptr;
  Check(sqlite3_prepare_v2(Db, "INSERT INTO t (code) VALUES (?)", -1, &Insert, nullptr), Db);
  Check(sqlite3_prepare_v2(Db, "DELETE FROM t WHERE id = ?", -1, &Remove, nullptr), Db);
  for (auto _ : State) {
    const std::string Key = NextKey();
    sqlite3_bind_text(Insert, 1, Key.data(), static_cast<int>(Key.size()), SQLITE_TRANSIENT);
    Check(sqlite3_step(Insert), Db);
    sqlite3_reset(Insert);
    State.PauseTiming();  // the table keeps its size
    sqlite3_bind_int64(Remove, 1, sqlite3_last_insert_rowid(Db));
    Check(sqlite3_step(Remove), Db);
    sqlite3_reset(Remove);
    State.ResumeTiming();
  }
  sqlite3_finalize(Remove);
  sqlite3_finalize(Insert);
  sqlite3_close(Db);
  State.SetComplexityN(Rows);
}

}  // namespace

BENCHMARK(BM_PostWithDuplicateCheck)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();
BENCHMARK(BM_PostPlainQuery)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();
BENCHMARK(BM_SqliteInsertUniqueIndex)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

BENCHMARK_MAIN();
