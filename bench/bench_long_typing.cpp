// A long run of typing: N characters typed one at a time at the end of the text, into the
// edit text model alone and through the full key dispatch into a focused string edit on the
// headless window system, beside appending the same characters to a plain string. The
// model's cost per character must not grow with the text (linear in N); the edit adds the
// copy of its text that its window is given on every stroke.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "edits/ZelMekComponents.h"
#include "vcl/EditText.h"
#include "vcl/Forms.h"

namespace {

void BM_AppendToString(benchmark::State& State) {
  for (auto _ : State) {
    std::string S;
    for (int64_t I = 0; I < State.range(0); ++I) S += 'a';
    benchmark::DoNotOptimize(S.data());
  }
  State.SetComplexityN(State.range(0));
}

void BM_TypeIntoModel(benchmark::State& State, const char* Character) {
  for (auto _ : State) {
    vcl::TEditText Model;
    for (int64_t I = 0; I < State.range(0); ++I) Model.TypeText(Character);
    benchmark::DoNotOptimize(Model.Length());
  }
  State.SetComplexityN(State.range(0));
}

void BM_TypeIntoStringEdit(benchmark::State& State) {
  auto Form = std::make_unique<vcl::TForm>(nullptr);
  auto* Edit = new zel::TZelStringEdit(Form.get());
  Edit->SetParent(Form.get());
  Form->Show();
  for (auto _ : State) {
    Edit->SetText("");
    for (int64_t I = 0; I < State.range(0); ++I) Edit->HandleKeyStroke('A', {}, 'a');
    benchmark::DoNotOptimize(Edit->Text().size());
  }
  State.SetComplexityN(State.range(0));
}

BENCHMARK(BM_AppendToString)->RangeMultiplier(4)->Range(5000, 320000)->Complexity();
BENCHMARK_CAPTURE(BM_TypeIntoModel, Ascii, "a")
    ->RangeMultiplier(4)
    ->Range(5000, 320000)
    ->Complexity();
BENCHMARK_CAPTURE(BM_TypeIntoModel, TwoByte, "\xC3\xA4")
    ->RangeMultiplier(4)
    ->Range(5000, 320000)
    ->Complexity();
BENCHMARK(BM_TypeIntoStringEdit)
    ->RangeMultiplier(4)
    ->Range(5000, 80000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace

BENCHMARK_MAIN();
