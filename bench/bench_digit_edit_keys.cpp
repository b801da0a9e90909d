// The digit edit at work: one key stroke through the full dispatch into a focused edit on
// the headless window system (key down, character through the key filter, insertion,
// change, key up), beside the same stroke into a string edit that filters nothing; and
// reading, freeing and writing a text form of 1,000 edits.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "edits/ZelMekComponents.h"
#include "vcl/Forms.h"
#include "vcl/Streaming.h"

namespace {

// A shown form whose only control has the focus.
template <class Edit>
struct FocusedEdit {
  FocusedEdit() : Form(std::make_unique<vcl::TForm>(nullptr)) {
    Control = new Edit(Form.get());
    Control->SetParent(Form.get());
    Control->SetBounds(8, 8, 120, 21);
    Form->Show();
    Control->SetOnChange([this](vcl::TObject*) { ++Changes; });
  }
  std::unique_ptr<vcl::TForm> Form;
  Edit* Control;
  long Changes = 0;
};

// Digits typed at the start of the entry text "0.00" all pass the filter; the text is put
// back by program every 24 characters, once per 20 strokes.
template <class Edit>
void KeyStroke(benchmark::State& State, char Key) {
  FocusedEdit<Edit> F;
  auto Reset = [&] {
    F.Control->SetText("0.00");
    F.Control->SetSelStart(0);
  };
  Reset();
  for (auto _ : State) {
    F.Control->HandleKeyStroke(static_cast<vcl::Word>(Key == 'a' ? 'A' : Key), {}, Key);
    if (F.Control->Text().size() >= 24) Reset();
  }
  benchmark::DoNotOptimize(F.Changes);
  State.SetItemsProcessed(State.iterations());
}

void BM_DigitEditDigitKey(benchmark::State& State) { KeyStroke<zel::TZelDigitEdit>(State, '5'); }
void BM_DigitEditRefusedKey(benchmark::State& State) { KeyStroke<zel::TZelDigitEdit>(State, 'a'); }
void BM_StringEditDigitKey(benchmark::State& State) { KeyStroke<zel::TZelStringEdit>(State, '5'); }

BENCHMARK(BM_DigitEditDigitKey);
BENCHMARK(BM_DigitEditRefusedKey);
BENCHMARK(BM_StringEditDigitKey);

// A form of Count edits: digit edits only (range 0 = 0), or string, digit and masked date
// edits in turn (range 0 = 1), each with a value of its own.
std::string FormOfEdits(int Count, bool Mixed) {
  vcl::TForm Form(nullptr);
  Form.SetName("Form1");
  for (int I = 0; I < Count; ++I) {
    const std::string Name = "E" + std::to_string(I);
    vcl::TWinControl* Control;
    switch (Mixed ? I % 3 : 1) {
      case 0: {
        auto* E = new zel::TZelStringEdit(&Form);
        E->SetText("text " + std::to_string(I));
        Control = E;
        break;
      }
      case 1: {
        auto* E = new zel::TZelDigitEdit(&Form);
        E->SetDigitFormat(static_cast<zel::TZelDigitFormat>(I % 4));
        E->SetValue(I * 1234.5L);
        Control = E;
        break;
      }
      default: {
        auto* E = new zel::TTZelDateEdit(&Form);
        E->SetDateOrder(static_cast<zel::TZelDateOrder>(I % 3));
        E->SetValue(45000 + I);
        Control = E;
        break;
      }
    }
    Control->SetName(Name);
    Control->SetParent(&Form);
    Control->SetBounds(8, 8 + 24 * I, 120, 21);
  }
  return vcl::WriteComponentText(Form);
}

// Range 0: the number of edits; range 1: 1 for the mixed form. The 100-edit form shows how
// the cost grows with the size of the form.
std::string FormOf(const benchmark::State& State) {
  return FormOfEdits(static_cast<int>(State.range(0)), State.range(1) == 1);
}

// Reading only: the form read is freed with the clock stopped (see BM_FreeForm).
void BM_ReadForm(benchmark::State& State) {
  const std::string Text = FormOf(State);
  for (auto _ : State) {
    auto Root = vcl::ReadComponentText(Text);
    State.PauseTiming();
    Root.reset();
    State.ResumeTiming();
  }
  State.SetItemsProcessed(State.iterations() * State.range(0));  // edits read
  State.SetBytesProcessed(State.iterations() * static_cast<std::int64_t>(Text.size()));
}

void BM_FreeForm(benchmark::State& State) {
  const std::string Text = FormOf(State);
  for (auto _ : State) {
    State.PauseTiming();
    auto Root = vcl::ReadComponentText(Text);
    State.ResumeTiming();
    Root.reset();
  }
  State.SetItemsProcessed(State.iterations() * State.range(0));
}

void BM_WriteForm(benchmark::State& State) {
  auto Root = vcl::ReadComponentText(FormOf(State));
  for (auto _ : State) benchmark::DoNotOptimize(vcl::WriteComponentText(*Root));
  State.SetItemsProcessed(State.iterations() * State.range(0));
}

void FormSizes(benchmark::internal::Benchmark* B) {
  B->ArgNames({"edits", "mixed"})->Args({1000, 0})->Args({1000, 1})->Args({100, 0});
  B->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ReadForm)->Apply(FormSizes);
// Each timed free needs an untimed read first: a fixed count keeps the run short.
BENCHMARK(BM_FreeForm)->Apply(FormSizes)->Iterations(30);
BENCHMARK(BM_WriteForm)->Apply(FormSizes);

}  // namespace

BENCHMARK_MAIN();
