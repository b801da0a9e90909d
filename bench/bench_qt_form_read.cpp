// Reading a text form of N edits and freeing it again, beside Qt's QUiLoader loading an
// equal .ui of N QLineEdits in the same run (empty, and showing what the digit edits show).
// Each is measured loaded only (no window made) and loaded and shown on Qt (offscreen when
// there is no display). The counter per_edit is the time of one round divided by N: it stays
// flat when reading is linear.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QLineEdit>
#include <QUiLoader>
#include <QWidget>
#include <memory>
#include <string>

#include "bench/QtBenchMain.h"
#include "edits/ZelDigitEdit.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/Streaming.h"

namespace {

using namespace vcl;

constexpr int Columns = 20;

int EditLeft(int I) { return 8 + (I % Columns) * 128; }
int EditTop(int I) { return 8 + (I / Columns) * 28; }

// A form of Count edits of EditClass in rows of twenty, each with its place and tab order,
// as the form designer writes it.
std::string FormText(const std::string& EditClass, int Count) {
  std::string Text = "object BenchForm: TForm\n  Width = 2600\n  Height = 800\n";
  for (int I = 0; I < Count; ++I) {
    const std::string N = std::to_string(I);
    Text += "  object Edit" + N + ": " + EditClass + "\n    Left = " + std::to_string(EditLeft(I)) +
            "\n    Top = " + std::to_string(EditTop(I)) +
            "\n    Width = 120\n    Height = 24\n    TabOrder = " + N + "\n  end\n";
  }
  return Text + "end\n";
}

// What a line edit shows and how it aligns it: empty as Qt Designer makes it, or as a shown
// digit edit's line edit has it, so that the loader's form shows the same as ours.
struct TLineEditLook {
  QString Text;
  Qt::Alignment Alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

TLineEditLook DigitEditLook() {
  std::unique_ptr<TComponent> Root = ReadComponentText(FormText("TZelDigitEdit", 1));
  auto* Form = static_cast<TForm*>(Root.get());
  Form->Show();
  WidgetSet().ProcessEvents();
  for (QWidget* W : QApplication::allWidgets())  // the one edit's line edit
    if (auto* Edit = qobject_cast<QLineEdit*>(W); Edit && Edit->isVisible())
      return TLineEditLook{Edit->text(), Edit->alignment()};
  return TLineEditLook{};
}

// The same layout as a Qt Designer file of QLineEdits that look like Look.
QByteArray UiText(int Count, const TLineEditLook& Look) {
  auto Rect = [](int X, int Y, int W, int H) {
    return "<property name=\"geometry\"><rect><x>" + std::to_string(X) + "</x><y>" +
           std::to_string(Y) + "</y><width>" + std::to_string(W) + "</width><height>" +
           std::to_string(H) + "</height></rect></property>\n";
  };
  std::string Text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui version=\"4.0\">\n"
      "<class>BenchForm</class>\n<widget class=\"QWidget\" name=\"BenchForm\">\n" +
      Rect(0, 0, 2600, 800);
  std::string Properties;
  if (!Look.Text.isEmpty())
    Properties = "<property name=\"text\"><string>" + Look.Text.toHtmlEscaped().toStdString() +
                 "</string></property>\n";
  if (Look.Alignment & Qt::AlignRight)
    Properties +=
        "<property name=\"alignment\"><set>Qt::AlignRight|Qt::AlignVCenter</set></property>\n";
  for (int I = 0; I < Count; ++I)
    Text += "<widget class=\"QLineEdit\" name=\"Edit" + std::to_string(I) + "\">\n" +
            Rect(EditLeft(I), EditTop(I), 120, 24) + Properties + "</widget>\n";
  Text += "</widget>\n<resources/>\n<connections/>\n</ui>\n";
  return QByteArray::fromStdString(Text);
}

void CountPerEdit(benchmark::State& State, int Count) {
  State.counters["per_edit"] = benchmark::Counter(
      Count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Argument 0: the number of edits; argument 1: 1 to show the form before freeing it.
void ZelkoraForm(benchmark::State& State, const std::string& EditClass) {
  const int Count = static_cast<int>(State.range(0));
  const bool Show = State.range(1) != 0;
  const std::string Text = FormText(EditClass, Count);
  int Read = 0;
  for (auto _ : State) {
    std::unique_ptr<TComponent> Root = ReadComponentText(Text);
    auto* Form = static_cast<TForm*>(Root.get());
    if (Show) {
      Form->Show();
      WidgetSet().ProcessEvents();
    } else if (Form->HandleAllocated()) {
      State.SkipWithError("reading the form made its window");
      break;
    }
    Read = Form->ComponentCount();
  }
  if (Read != Count) State.SkipWithError("the form lost edits");
  CountPerEdit(State, Count);
}

void DigitEditForm(benchmark::State& State) { ZelkoraForm(State, "TZelDigitEdit"); }
void EditForm(benchmark::State& State) { ZelkoraForm(State, "TEdit"); }

void UiLoaderForm(benchmark::State& State, const TLineEditLook& Look) {
  const int Count = static_cast<int>(State.range(0));
  const bool Show = State.range(1) != 0;
  QByteArray Ui = UiText(Count, Look);
  QUiLoader Loader;
  int Loaded = 0;
  for (auto _ : State) {
    QBuffer Buffer(&Ui);
    Buffer.open(QIODevice::ReadOnly);
    std::unique_ptr<QWidget> Form(Loader.load(&Buffer));
    if (!Form) {
      State.SkipWithError(Loader.errorString().toStdString().c_str());
      break;
    }
    if (Show) {
      Form->show();
      WidgetSet().ProcessEvents();  // as the forms are shown, so both sides do the same work
    }
    Loaded = static_cast<int>(Form->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly).size());
  }
  if (Loaded != Count) State.SkipWithError("the loader lost line edits");
  CountPerEdit(State, Count);
}

void UiLoaderForm(benchmark::State& State) { UiLoaderForm(State, TLineEditLook{}); }
// The loader's line edits holding the text the digit edits show, aligned as they align it.
void UiLoaderFormAsDigitEdits(benchmark::State& State) {
  static const TLineEditLook Look = DigitEditLook();
  UiLoaderForm(State, Look);
  State.SetLabel("text '" + Look.Text.toStdString() + "'");
}

void Sizes(benchmark::internal::Benchmark* B) {
  B->ArgNames({"edits", "shown"})->Unit(benchmark::kMillisecond);
  for (int Shown : {0, 1})
    for (int Count : {100, 1000, 10000}) B->Args({Count, Shown});
}

BENCHMARK(UiLoaderForm)->Apply(Sizes);
BENCHMARK(UiLoaderFormAsDigitEdits)->Apply(Sizes);
BENCHMARK(DigitEditForm)->Apply(Sizes);
BENCHMARK(EditForm)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv) {
  // The edit classes register as their library loads; name one so that it is linked in.
  (void)zel::TZelDigitEdit::ClassInfoStatic();
  return RunBenchmarksOnQt(argc, argv);
}
