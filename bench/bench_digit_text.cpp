// The digit edit's texts beside the formatters a Linux program could use instead: glibc's
// grouping printf and strtold, ICU's number formatter and parser, and Qt's QLocale. Every
// peer makes or reads the same UTF-8 text the edit would, from the same values.
#include <benchmark/benchmark.h>
#include <locale.h>

#include <clocale>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "edits/DigitText.h"
#include "vcl/SysUtils.h"

#ifdef ZEL_BENCH_ICU
#include <unicode/numberformatter.h>
#include <unicode/unum.h>
#endif
#ifdef ZEL_BENCH_QT
#include <QLocale>
#include <QString>
#endif

namespace {

constexpr int kDecimals = 2;

// Amounts as people type them: up to nine integer digits and two decimals, some negative.
const std::vector<long double>& Values() {
  static const std::vector<long double> V = [] {
    std::mt19937_64 Random(42);
    std::vector<long double> Out;
    for (int I = 0; I < 1024; ++I) {
      const auto Cents = static_cast<long long>(Random() % 100000000000ULL);
      Out.push_back((I % 4 ? 1 : -1) * static_cast<long double>(Cents) / 100);
    }
    return Out;
  }();
  return V;
}

void UseSampleSettings() {
  vcl::FormatSettings() = {'.', ',', "\xC2\xA5", 0, 2, '-', "yyyy-MM-dd"};
}

std::vector<std::string> Texts(zel::TZelDigitFormat Format) {
  UseSampleSettings();
  std::vector<std::string> Out;
  for (long double V : Values()) Out.push_back(zel::ValueToDisplayText(V, Format, kDecimals));
  return Out;
}

// ---- Ours --------------------------------------------------------------------------

void BM_ValueToDisplayText(benchmark::State& State) {
  UseSampleSettings();
  const auto Format = static_cast<zel::TZelDigitFormat>(State.range(0));
  const auto& V = Values();
  std::size_t I = 0;
  for (auto _ : State)
    benchmark::DoNotOptimize(zel::ValueToDisplayText(V[I++ & 1023], Format, kDecimals));
  static const char* const Names[] = {"ZelCommon", "ZelDigit", "ZelRMB", "ZelUSD"};
  State.SetLabel(Names[State.range(0)]);
}
BENCHMARK(BM_ValueToDisplayText)->DenseRange(0, 3);

void BM_ValueToEntryText(benchmark::State& State) {
  UseSampleSettings();
  const auto& V = Values();
  std::size_t I = 0;
  for (auto _ : State)
    benchmark::DoNotOptimize(zel::ValueToEntryText(V[I++ & 1023], zel::ZelDigit, kDecimals));
}
BENCHMARK(BM_ValueToEntryText);

void BM_TextToValue(benchmark::State& State) {
  const auto T = Texts(static_cast<zel::TZelDigitFormat>(State.range(0)));
  std::size_t I = 0;
  for (auto _ : State) benchmark::DoNotOptimize(zel::TextToValue(T[I++ & 1023]));
  State.SetLabel(State.range(0) == zel::ZelDigit ? "1,234.50" : "\xC2\xA5-1,234.50");
}
BENCHMARK(BM_TextToValue)->Arg(zel::ZelDigit)->Arg(zel::ZelRMB);

// ---- glibc -------------------------------------------------------------------------

// A locale that groups digits, for "%'.2Lf"; C.UTF-8 (no grouping) when none is installed.
locale_t GroupingLocale(std::string& Name) {
  for (const char* Candidate : {"en_US.UTF-8", "zh_CN.UTF-8", "de_DE.UTF-8", "C.UTF-8", "C"}) {
    if (locale_t L = newlocale(LC_ALL_MASK, Candidate, locale_t{})) {
      Name = Candidate;
      return L;
    }
  }
  return locale_t{};
}

void BM_Glibc_SnprintfGrouped(benchmark::State& State) {
  std::string Name;
  const locale_t Locale = GroupingLocale(Name);
  const locale_t Previous = uselocale(Locale);
  const auto& V = Values();
  std::size_t I = 0;
  char Buffer[64];
  for (auto _ : State) {
    const int Length = std::snprintf(Buffer, sizeof Buffer, "%'.2Lf", V[I++ & 1023]);
    benchmark::DoNotOptimize(std::string(Buffer, static_cast<std::size_t>(Length)));
  }
  uselocale(Previous);
  freelocale(Locale);
  State.SetLabel(Name);
}
BENCHMARK(BM_Glibc_SnprintfGrouped);

void BM_Glibc_Strtold(benchmark::State& State) {
  std::vector<std::string> T;
  for (long double V : Values()) T.push_back(zel::ValueToEntryText(V, zel::ZelCommon, kDecimals));
  const locale_t C = newlocale(LC_ALL_MASK, "C", locale_t{});
  std::size_t I = 0;
  for (auto _ : State) benchmark::DoNotOptimize(strtold_l(T[I++ & 1023].c_str(), nullptr, C));
  freelocale(C);
  State.SetLabel("1234.50");
}
BENCHMARK(BM_Glibc_Strtold);

// ---- ICU ---------------------------------------------------------------------------

#ifdef ZEL_BENCH_ICU
void IcuFormat(benchmark::State& State, const icu::number::LocalizedNumberFormatter& Formatter) {
  const auto& V = Values();
  std::size_t I = 0;
  for (auto _ : State) {
    UErrorCode Status = U_ZERO_ERROR;
    const icu::UnicodeString Text =
        Formatter.formatDouble(static_cast<double>(V[I++ & 1023]), Status).toString(Status);
    std::string Out;
    benchmark::DoNotOptimize(Text.toUTF8String(Out));
  }
}

void BM_Icu_Grouped(benchmark::State& State) {
  IcuFormat(State, icu::number::NumberFormatter::withLocale(icu::Locale::getUS())
                       .precision(icu::number::Precision::fixedFraction(kDecimals))
                       .roundingMode(UNUM_ROUND_HALFUP));
}
BENCHMARK(BM_Icu_Grouped);

void BM_Icu_Currency(benchmark::State& State) {
  UErrorCode Status = U_ZERO_ERROR;
  IcuFormat(State, icu::number::NumberFormatter::withLocale(icu::Locale::getChina())
                       .unit(icu::CurrencyUnit(u"CNY", Status))
                       .precision(icu::number::Precision::fixedFraction(kDecimals))
                       .roundingMode(UNUM_ROUND_HALFUP));
}
BENCHMARK(BM_Icu_Currency);

void BM_Icu_Parse(benchmark::State& State) {
  const auto T = Texts(zel::ZelDigit);
  UErrorCode Status = U_ZERO_ERROR;
  UNumberFormat* Format = unum_open(UNUM_DECIMAL, nullptr, 0, "en_US", nullptr, &Status);
  std::size_t I = 0;
  for (auto _ : State) {
    // The edit's text is UTF-8; ICU reads UTF-16, so the conversion is part of the work.
    const icu::UnicodeString Text = icu::UnicodeString::fromUTF8(T[I++ & 1023]);
    Status = U_ZERO_ERROR;
    benchmark::DoNotOptimize(
        unum_parseDouble(Format, Text.getBuffer(), Text.length(), nullptr, &Status));
  }
  unum_close(Format);
  State.SetLabel("1,234.50");
}
BENCHMARK(BM_Icu_Parse);
#endif

// ---- Qt ----------------------------------------------------------------------------

#ifdef ZEL_BENCH_QT
void BM_Qt_ToString(benchmark::State& State) {
  const QLocale Locale(QLocale::English, QLocale::UnitedStates);
  const auto& V = Values();
  std::size_t I = 0;
  for (auto _ : State)
    benchmark::DoNotOptimize(
        Locale.toString(static_cast<double>(V[I++ & 1023]), 'f', kDecimals).toStdString());
}
BENCHMARK(BM_Qt_ToString);

void BM_Qt_ToCurrencyString(benchmark::State& State) {
  const QLocale Locale(QLocale::Chinese, QLocale::China);
  const auto& V = Values();
  std::size_t I = 0;
  for (auto _ : State)
    benchmark::DoNotOptimize(
        Locale.toCurrencyString(static_cast<double>(V[I++ & 1023]), QString(), kDecimals)
            .toStdString());
}
BENCHMARK(BM_Qt_ToCurrencyString);

void BM_Qt_ToDouble(benchmark::State& State) {
  const auto T = Texts(zel::ZelDigit);
  const QLocale Locale(QLocale::English, QLocale::UnitedStates);
  std::size_t I = 0;
  for (auto _ : State)
    benchmark::DoNotOptimize(Locale.toDouble(QString::fromStdString(T[I++ & 1023])));
  State.SetLabel("1,234.50");
}
BENCHMARK(BM_Qt_ToDouble);
#endif

}  // namespace

BENCHMARK_MAIN();
