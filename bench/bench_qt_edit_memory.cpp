// The heap a shown edit holds on Qt, and the time to build and show a window full of them: a
// form of digit edits (each a control with its peer and QLineEdit) beside a plain QWidget of
// QLineEdits built in code, in the same run. The counters give the heap's growth from before
// the window is built until it is shown (mallinfo2, small blocks and mapped ones), per edit.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QLineEdit>
#include <QWidget>
#include <memory>
#include <vector>

#include "bench/QtBenchMain.h"
#include "edits/ZelDigitEdit.h"
#include "vcl/Forms.h"
#include "vcl/widgetset/WidgetSet.h"

namespace {

using namespace vcl;

constexpr int Columns = 40;
constexpr int EditWidth = 96;
constexpr int EditHeight = 24;

double HeapBytes() {
  const struct mallinfo2 M = mallinfo2();
  return static_cast<double>(M.uordblks + M.hblkhd);
}

void ReportBytes(benchmark::State& State, double Bytes) {
  State.counters["bytes_per_edit"] = Bytes / static_cast<double>(State.range(0));
  State.SetItemsProcessed(State.iterations() * State.range(0));
}

// Argument: the number of edits, laid out in rows of Columns.
void DigitEditsOnForm(benchmark::State& State) {
  const int Count = static_cast<int>(State.range(0));
  double Bytes = 0;
  for (auto _ : State) {
    const double Before = HeapBytes();
    auto Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 800, 600);
    for (int I = 0; I < Count; ++I) {
      auto* Edit = new zel::TZelDigitEdit(Form.get());
      Edit->SetBounds((I % Columns) * EditWidth, (I / Columns) * EditHeight, EditWidth, EditHeight);
      Edit->SetParent(Form.get());
    }
    Form->Show();
    WidgetSet().ProcessEvents();
    Bytes = HeapBytes() - Before;
    State.PauseTiming();
    Form.reset();
    WidgetSet().ProcessEvents();
    State.ResumeTiming();
  }
  ReportBytes(State, Bytes);
}

void PlainLineEdits(benchmark::State& State) {
  const int Count = static_cast<int>(State.range(0));
  double Bytes = 0;
  for (auto _ : State) {
    const double Before = HeapBytes();
    auto Window = std::make_unique<QWidget>();
    Window->setGeometry(0, 0, 800, 600);
    for (int I = 0; I < Count; ++I) {
      auto* Edit = new QLineEdit(Window.get());
      Edit->setGeometry((I % Columns) * EditWidth, (I / Columns) * EditHeight, EditWidth,
                        EditHeight);
    }
    Window->show();
    QCoreApplication::processEvents();
    Bytes = HeapBytes() - Before;
    State.PauseTiming();
    Window.reset();
    QCoreApplication::processEvents();
    State.ResumeTiming();
  }
  ReportBytes(State, Bytes);
}

BENCHMARK(PlainLineEdits)->ArgName("edits")->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(DigitEditsOnForm)->ArgName("edits")->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarksOnQt(argc, argv); }
