// Opening a query of 1,000,000 rows (every row read into the dataset's records, typed) beside
// stepping the same SELECT through SQLite's own C API: reading each column and dropping it,
// and reading the rows into a vector of structs, the least a program that keeps them does.
// Each reports peak_MiB: the most memory the run held at once above what it held before,
// counting both the program's own heap (operator new) and SQLite's (its memory status).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "vcl/data/DBTables.h"

// The program's heap in use and its high-water mark, kept by the operators below.
namespace heap {
std::size_t Used = 0;
std::size_t Peak = 0;
}  // namespace heap

void* operator new(std::size_t Size) {
  void* P = std::malloc(Size ? Size : 1);
  if (!P) throw std::bad_alloc();
  heap::Used += malloc_usable_size(P);
  heap::Peak = std::max(heap::Peak, heap::Used);
  return P;
}
// GCC takes this free for the mismatched partner of whichever new it inlines it after; every
// block here came from the malloc of the operator new above.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* P) noexcept {
  if (!P) return;
  heap::Used -= malloc_usable_size(P);
  std::free(P);
}
#pragma GCC diagnostic pop
void operator delete(void* P, std::size_t) noexcept { operator delete(P); }

namespace {

// The peak of one timed run: started before it, read after it.
class TPeakMemory {
 public:
  void Start() {
    heap::Peak = heap::Used;
    FHeapBefore = heap::Used;
    sqlite3_int64 Current = 0, High = 0;
    sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &Current, &High, 1);
    FSqliteBefore = Current;
  }
  void Stop() {
    sqlite3_int64 Current = 0, High = 0;
    sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &Current, &High, 0);
    const double Bytes =
        static_cast<double>(heap::Peak - FHeapBefore) + static_cast<double>(High - FSqliteBefore);
    FMost = std::max(FMost, Bytes);
  }
  double MiB() const { return FMost / (1024.0 * 1024.0); }

 private:
  std::size_t FHeapBefore = 0;
  sqlite3_int64 FSqliteBefore = 0;
  double FMost = 0;
};

constexpr int RowCount = 1000000;
const char* const Select = "SELECT id, code, amount, order_date FROM orders ORDER BY id";

// The orders table, written once per run into a temporary folder and removed at exit.
class TBenchDatabase {
 public:
  TBenchDatabase()
      : FDir(std::filesystem::temp_directory_path() /
             ("zel-bench-query-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(FDir);
    auto Db = vcl::OpenConnection(Address());
    Db->Execute(
        "CREATE TABLE orders (id INTEGER PRIMARY KEY, code VARCHAR(20) NOT NULL, "
        "amount REAL, order_date DATE)");
    Db->BeginTransaction();
    auto Insert = Db->Prepare("INSERT INTO orders (code, amount, order_date) VALUES (:c, :a, :d)");
    for (int I = 1; I <= RowCount; ++I) {
      Insert->Bind(0, "ORD-" + std::to_string(1000000 + I));
      Insert->Bind(1, I * 0.25);
      Insert->Bind(
          2, "2024-" + std::string(I % 12 < 9 ? "0" : "") + std::to_string(I % 12 + 1) + "-15");
      Insert->Step();
    }
    Db->Commit();
  }
  ~TBenchDatabase() { std::filesystem::remove_all(FDir); }

  std::string Path() const { return (FDir / "orders.db").string(); }
  std::string Address() const { return "sqlite:" + Path(); }

 private:
  std::filesystem::path FDir;
};

const TBenchDatabase& Database() {
  static const TBenchDatabase Instance;
  return Instance;
}

// Open, timed; Close (freeing the records), not timed. Range 0: RequestLive.
void BM_QueryOpen(benchmark::State& State) {
  vcl::TComponent Owner(nullptr);
  auto* Query = new vcl::TQuery(&Owner);
  Query->SetDatabaseName(Database().Address());
  Query->SetRequestLive(State.range(0) != 0);
  Query->SQL()->SetText(Select);
  TPeakMemory Peak;
  for (auto _ : State) {
    Peak.Start();
    Query->Open();
    benchmark::DoNotOptimize(Query->RecordCount());
    State.PauseTiming();
    Peak.Stop();
    Query->Close();
    State.ResumeTiming();
  }
  State.SetItemsProcessed(State.iterations() * RowCount);
  State.counters["peak_MiB"] = Peak.MiB();
}

struct TRawOrder {
  std::int64_t Id;
  std::string Code;
  double Amount;
  std::string OrderDate;
};

// Range 0: 1 keeps the rows in a vector, 0 reads each column and drops it.
void BM_RawSqliteStep(benchmark::State& State) {
  sqlite3* Db = nullptr;
  sqlite3_open_v2(Database().Path().c_str(), &Db, SQLITE_OPEN_READONLY, nullptr);
  const bool Keep = State.range(0) != 0;
  TPeakMemory Peak;
  for (auto _ : State) {
    Peak.Start();
    sqlite3_stmt* Stmt = nullptr;
    sqlite3_prepare_v2(Db, Select, -1, &Stmt, nullptr);
    std::vector<TRawOrder> Rows;
    std::int64_t Sum = 0;
    while (sqlite3_step(Stmt) == SQLITE_ROW) {
      const auto* Code = reinterpret_cast<const char*>(sqlite3_column_text(Stmt, 1));
      const auto* Date = reinterpret_cast<const char*>(sqlite3_column_text(Stmt, 3));
      if (Keep) {
        Rows.push_back({sqlite3_column_int64(Stmt, 0), Code, sqlite3_column_double(Stmt, 2), Date});
      } else {
        Sum += sqlite3_column_int64(Stmt, 0) +
               static_cast<std::int64_t>(sqlite3_column_double(Stmt, 2)) + Code[0] + Date[0];
      }
    }
    sqlite3_finalize(Stmt);
    benchmark::DoNotOptimize(Sum);
    benchmark::DoNotOptimize(Rows.data());
    State.PauseTiming();
    Peak.Stop();
    Rows = {};
    State.ResumeTiming();
  }
  sqlite3_close(Db);
  State.SetItemsProcessed(State.iterations() * RowCount);
  State.counters["peak_MiB"] = Peak.MiB();
}

BENCHMARK(BM_QueryOpen)->ArgName("live")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawSqliteStep)->ArgName("keep")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
