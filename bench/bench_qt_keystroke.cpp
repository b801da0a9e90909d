// One key stroke from a Qt key event to the repainted window. Through a peer the stroke runs
// the control's whole dispatch (key down, character, key up), its text model, and the mirror
// back into the line edit; a plain QLineEdit, fed the same events in the same run, edits by
// itself; and the same edits made by calling the line edit directly show the floor. Strokes
// alternate between a digit and Backspace so the text keeps its length.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <cstdlib>
#include <memory>

#include "bench/QtBenchMain.h"
#include "edits/ZelDigitEdit.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/widgetset/qt/QtPeer.h"
#include "vcl/widgetset/qt/QtWidgetSet.h"

namespace {

using namespace vcl;

void Stroke(QWidget* Target, bool Type, bool Repaint) {
  Qt::Key Key = Type ? Qt::Key_5 : Qt::Key_Backspace;
  QString Text = Type ? QStringLiteral("5") : QStringLiteral("\b");
  QKeyEvent Press(QEvent::KeyPress, Key, Qt::NoModifier, Text);
  QCoreApplication::sendEvent(Target, &Press);
  QKeyEvent Release(QEvent::KeyRelease, Key, Qt::NoModifier, Text);
  QCoreApplication::sendEvent(Target, &Release);
  if (Repaint) Target->repaint();
}

// Argument 1: up to the repainted window; 0: the event handling alone.
void RunStrokes(benchmark::State& State, QWidget* Target) {
  bool Type = true;
  const bool Repaint = State.range(0) != 0;
  for (auto _ : State) {
    Stroke(Target, Type, Repaint);
    Type = !Type;
  }
  State.SetItemsProcessed(State.iterations());
}

// A shown form with one edit of class TEditClass holding the focus and the text "1234.5",
// the caret at its end.
template <class TEditClass>
void PeerStroke(benchmark::State& State) {
  TForm Form(nullptr);
  Form.SetBounds(0, 0, 240, 60);
  auto* Edit = new TEditClass(&Form);
  Edit->SetParent(&Form);
  Edit->SetBounds(8, 8, 200, 24);
  Form.Show();
  Edit->SetFocus();
  Edit->SetText("1234.5");
  Edit->SetSelStart(6);
  WidgetSet().ProcessEvents();
  RunStrokes(State, static_cast<TQtPeer*>(Edit->Peer())->Widget());
  // An even number of strokes leaves the text as it was; an odd one, one digit more.
  if (Edit->Text() != "1234.5" && Edit->Text() != "1234.55")
    State.SkipWithError("the strokes did not reach the control");
}

void PlainLineEdit(benchmark::State& State) {
  QWidget Window;
  Window.setGeometry(0, 0, 240, 60);
  auto* Edit = new QLineEdit(&Window);
  Edit->setGeometry(8, 8, 200, 24);
  Window.show();
  Edit->setFocus();
  Edit->setText("1234.5");
  QCoreApplication::processEvents();
  RunStrokes(State, Edit);
  if (Edit->text() != "1234.5" && Edit->text() != "1234.55")
    State.SkipWithError("the strokes did not reach the line edit");
}

// The least any stroke can cost the line edit: the same edits made by calling it directly,
// insert for the digit and backspace for Backspace, with no key event at all.
void DirectInsert(benchmark::State& State) {
  QWidget Window;
  Window.setGeometry(0, 0, 240, 60);
  auto* Edit = new QLineEdit(&Window);
  Edit->setGeometry(8, 8, 200, 24);
  Window.show();
  Edit->setFocus();
  Edit->setText("1234.5");
  QCoreApplication::processEvents();
  bool Type = true;
  const bool Repaint = State.range(0) != 0;
  for (auto _ : State) {
    if (Type)
      Edit->insert(QStringLiteral("5"));
    else
      Edit->backspace();
    if (Repaint) Edit->repaint();
    Type = !Type;
  }
  State.SetItemsProcessed(State.iterations());
  if (Edit->text() != "1234.5" && Edit->text() != "1234.55")
    State.SkipWithError("the calls did not reach the line edit");
}

BENCHMARK(DirectInsert)->ArgName("repaint")->Arg(1)->Arg(0);
BENCHMARK(PlainLineEdit)->ArgName("repaint")->Arg(1)->Arg(0);
BENCHMARK_TEMPLATE(PeerStroke, TEdit)->ArgName("repaint")->Arg(1)->Arg(0);
BENCHMARK_TEMPLATE(PeerStroke, zel::TZelDigitEdit)->ArgName("repaint")->Arg(1)->Arg(0);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarksOnQt(argc, argv); }
