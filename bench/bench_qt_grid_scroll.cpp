// Scrolling a 1,000,000-row SQLite table in a grid on Qt: the data grid (TDBGrid over a
// TQuery, its window a QTableView fed from the dataset's records as it paints) beside a plain
// QTableView over Qt's own QSqlQueryModel of the same table, in the same run. Each is measured
// opening (until the first page is painted), paging down with the Page Down key (one page and
// its repaint), and going to the last row with Ctrl+End. The counters give the memory each
// holds, in MiB of heap grown since before its open: when done, and the most after a step.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSqlDatabase>
#include <QSqlQueryModel>
#include <QTableView>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/QtBenchMain.h"
#include "vcl/DBGrid.h"
#include "vcl/Forms.h"
#include "vcl/data/DBTables.h"
#include "vcl/drivers/Driver.h"
#include "vcl/widgetset/qt/QtGridPeer.h"
#include "vcl/widgetset/qt/QtWidgetSet.h"

namespace {

using namespace vcl;

constexpr int RowCount = 1000000;
const char* const Select = "SELECT id, name, amount, qty FROM t ORDER BY id";

// The table, made once in a folder of its own.
const std::string& DatabaseFile() {
  static const std::string File = [] {
    std::string Dir = (std::filesystem::temp_directory_path() / "zel-bench-grid-XXXXXX").string();
    if (!mkdtemp(Dir.data())) std::abort();
    const std::string Path = Dir + "/t.db";
    auto Db = OpenConnection("sqlite:" + Path);
    Db->Execute(
        "CREATE TABLE t (id INTEGER PRIMARY KEY, name VARCHAR(20), amount DOUBLE PRECISION, "
        "qty INTEGER)");
    Db->Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                std::to_string(RowCount) +
                ") INSERT INTO t (name, amount, qty) SELECT 'customer ' || i, i * 1.25, i % 100 "
                "FROM n");
    return Path;
  }();
  return File;
}

// The bytes the heap holds for the program now (small blocks and mapped ones). Unlike the
// resident size it falls when memory is freed, so each peer's share can be read in one run.
double HeapMiB() {
  const struct mallinfo2 M = mallinfo2();
  return static_cast<double>(M.uordblks + M.hblkhd) / (1024 * 1024);
}

// What a peer holds: the heap's growth since Start when the work is done (held_MiB), and the
// largest growth seen after any step (peak_MiB).
class TMemory {
 public:
  TMemory() : FStart(HeapMiB()) {}
  void Step() { FPeak = std::max(FPeak, HeapMiB() - FStart); }
  void Report(benchmark::State& State) {
    Step();
    State.counters["held_MiB"] = HeapMiB() - FStart;
    State.counters["peak_MiB"] = FPeak;
  }

 private:
  double FStart;
  double FPeak = 0;
};

void Key(QWidget* Target, Qt::Key K, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
  QKeyEvent Press(QEvent::KeyPress, K, Modifiers);
  QCoreApplication::sendEvent(Target, &Press);
  QKeyEvent Release(QEvent::KeyRelease, K, Modifiers);
  QCoreApplication::sendEvent(Target, &Release);
}

// ---- The data grid

struct TGridForm {
  TForm Form{nullptr};
  TQuery* Query;
  TDataSource* Source;
  TDBGrid* Grid;
  QTableView* View = nullptr;

  TGridForm() {
    Form.SetBounds(0, 0, 640, 480);
    Query = new TQuery(&Form);
    Query->SetDatabaseName("sqlite:" + DatabaseFile());
    Query->SQL()->SetText(Select);
    Source = new TDataSource(&Form);
    Source->SetDataSet(Query);
    Grid = new TDBGrid(&Form);
    Grid->SetParent(&Form);
    Grid->SetBounds(0, 0, 640, 480);
    Grid->SetDataSource(Source);
  }
  void Open() {
    Query->Open();
    Form.Show();
    Grid->SetFocus();
    View = static_cast<TQtGridPeer*>(Grid->Peer())->View();
    View->viewport()->repaint();
  }
};

void GridOpen(benchmark::State& State) {
  DatabaseFile();
  TMemory Memory;
  TGridForm F;
  for (auto _ : State) F.Open();
  Memory.Report(State);
  if (F.Grid->RowCount() != RowCount) State.SkipWithError("not every row was read");
}

void GridPageDown(benchmark::State& State) {
  TMemory Memory;
  TGridForm F;
  F.Open();
  for (auto _ : State) {
    Key(F.View, Qt::Key_PageDown);
    F.View->viewport()->repaint();
  }
  Memory.Report(State);
  State.counters["rows_per_page"] = F.Grid->VisibleRowCount();
  if (F.Query->RecNo() <= 1) State.SkipWithError("the key did not move the cursor");
}

void GridToEnd(benchmark::State& State) {
  TMemory Memory;
  TGridForm F;
  F.Open();
  for (auto _ : State) {
    Key(F.View, Qt::Key_End, Qt::ControlModifier);
    F.View->viewport()->repaint();
  }
  Memory.Report(State);
  if (F.Query->RecNo() != RowCount) State.SkipWithError("not at the last row");
}

// ---- Qt's own: a QTableView over a QSqlQueryModel, which fetches rows as they are scrolled
// into view (256 at a time with the SQLite driver).

struct TModelView {
  QSqlDatabase Db;
  QSqlQueryModel Model;
  QTableView View;

  TModelView() {
    Db = QSqlDatabase::addDatabase("QSQLITE", "bench");
    Db.setDatabaseName(QString::fromStdString(DatabaseFile()));
    Db.open();
    View.setGeometry(0, 0, 640, 480);
    View.verticalHeader()->hide();
    View.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    View.setSelectionBehavior(QAbstractItemView::SelectRows);
    View.setSelectionMode(QAbstractItemView::SingleSelection);
  }
  ~TModelView() {
    View.setModel(nullptr);
    Model.clear();
    Db.close();
    Db = QSqlDatabase();
    QSqlDatabase::removeDatabase("bench");
  }
  void Open() {
    Model.setQuery(Select, Db);
    View.setModel(&Model);
    View.show();
    View.setFocus();
    View.setCurrentIndex(Model.index(0, 0));
    View.viewport()->repaint();
  }
};

void ModelOpen(benchmark::State& State) {
  DatabaseFile();
  TMemory Memory;
  TModelView M;
  for (auto _ : State) M.Open();
  Memory.Report(State);
}

void ModelPageDown(benchmark::State& State) {
  TMemory Memory;
  TModelView M;
  M.Open();
  for (auto _ : State) {
    Key(&M.View, Qt::Key_PageDown);
    M.View.viewport()->repaint();
    Memory.Step();
  }
  Memory.Report(State);
  if (M.View.currentIndex().row() <= 0) State.SkipWithError("the key did not move the row");
}

void ModelToEnd(benchmark::State& State) {
  TMemory Memory;
  TModelView M;
  M.Open();
  for (auto _ : State) {
    // Ctrl+End goes to the last row fetched; more rows come each time the end is reached,
    // until there are none.
    while (true) {
      Key(&M.View, Qt::Key_End, Qt::ControlModifier);
      M.View.viewport()->repaint();
      if (M.Model.canFetchMore())
        M.Model.fetchMore();
      else if (M.View.currentIndex().row() == M.Model.rowCount() - 1)
        break;
    }
  }
  Memory.Report(State);
  if (M.View.currentIndex().row() != RowCount - 1) State.SkipWithError("not at the last row");
}

// One open, 2,000 pages from the top (56,000 rows at 28 a page), one trip to the end.
BENCHMARK(GridOpen)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ModelOpen)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(GridPageDown)->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(ModelPageDown)->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(GridToEnd)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ModelToEnd)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  const int Status = RunBenchmarksOnQt(argc, argv);
  std::filesystem::remove_all(std::filesystem::path(DatabaseFile()).parent_path());
  return Status;
}
