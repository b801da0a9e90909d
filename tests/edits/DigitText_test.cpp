#include "edits/DigitText.h"

#include <gtest/gtest.h>
#include <unicode/numberformatter.h>

#include <array>
#include <cstdlib>
#include <random>

#include "vcl/SysUtils.h"

namespace zel {
namespace {

const std::string Yen = "\xC2\xA5";  // ¥

// A locale like zh_CN: '.', ',', ¥ in front without a space, the minus between the symbol
// and the digits. Settings are process-wide; every test gets them back afterwards.
class DigitText : public ::testing::Test {
 protected:
  void SetUp() override {
    Saved = vcl::FormatSettings();
    vcl::FormatSettings() = {'.', ',', Yen, 0, 2, '-', "yyyy-MM-dd"};
  }
  void TearDown() override { vcl::FormatSettings() = Saved; }
  vcl::TFormatSettings Saved;
};

TEST_F(DigitText, FormatStr) {
  EXPECT_EQ(FormatStr(ZelCommon, 0), "%32.0f");
  EXPECT_EQ(FormatStr(ZelDigit, 2), "%32.2n");
  EXPECT_EQ(FormatStr(ZelRMB, 16), "%32.16m");
  EXPECT_EQ(FormatStr(ZelUSD, 2), FormatStr(ZelDigit, 2));  // "$" is added to the text
}

TEST_F(DigitText, DisplayAndEntryTexts) {
  struct Row {
    long double Value;
    int Decimals;
    const char* Texts[5];  // ZelCommon, ZelDigit, ZelRMB (after the symbol), ZelUSD, entry
  } Rows[] = {
      {1234.5L, 2, {"1234.50", "1,234.50", "1,234.50", "$1,234.50", "1234.50"}},
      {-1234.5L, 2, {"-1234.50", "-1,234.50", "-1,234.50", "$-1,234.50", "-1234.50"}},
      {0, 2, {"0.00", "0.00", "0.00", "$0.00", "0.00"}},
      {1234.5L, 0, {"1235", "1,235", "1,235", "$1,235", "1235"}},
      {-0.5L, 0, {"-1", "-1", "-1", "$-1", "-1"}},
      {999.999L, 2, {"1000.00", "1,000.00", "1,000.00", "$1,000.00", "1000.00"}},
      {1234567.891L,
       2,
       {"1234567.89", "1,234,567.89", "1,234,567.89", "$1,234,567.89", "1234567.89"}},
      {1234.5L,
       16,
       {"1234.5000000000000000", "1,234.5000000000000000", "1,234.5000000000000000",
        "$1,234.5000000000000000", "1234.5000000000000000"}},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(static_cast<double>(R.Value));
    EXPECT_EQ(ValueToDisplayText(R.Value, ZelCommon, R.Decimals), R.Texts[0]);
    EXPECT_EQ(ValueToDisplayText(R.Value, ZelDigit, R.Decimals), R.Texts[1]);
    EXPECT_EQ(ValueToDisplayText(R.Value, ZelRMB, R.Decimals), Yen + R.Texts[2]);
    EXPECT_EQ(ValueToDisplayText(R.Value, ZelUSD, R.Decimals), R.Texts[3]);
    for (TZelDigitFormat F : {ZelCommon, ZelDigit, ZelRMB, ZelUSD})
      EXPECT_EQ(ValueToEntryText(R.Value, F, R.Decimals), R.Texts[4]);
  }
}

TEST_F(DigitText, TextToValueReadsTheRetainedCharacters) {
  struct Case {
    std::string Text;
    long double Expected;
  } Cases[] = {
      {"$1,234.50", 1234.5L},
      {Yen + "-1,234.50", -1234.5L},
      {"-1234.50", -1234.5L},
      {"", 0},
      {"   ", 0},
      {"+", 0},
      {" - ", 0},
      {"1.", 1},
      {".5", 0.5L},
      {"-.5", -0.5L},
      {"1234.5678", 1234.5678L},  // more decimals than shown: all are read
      {"1 2 3", 123},             // blanks inside are dropped like any other character
  };
  for (const Case& C : Cases) EXPECT_EQ(TextToValue(C.Text), C.Expected) << C.Text;
}

TEST_F(DigitText, TextToValueErrors) {
  for (const char* Text : {".", "1.2.3", "3-5", "abc", "$", "--5", "(-5)", "(5-)"}) {
    try {
      TextToValue(Text);
      ADD_FAILURE() << "no error for '" << Text << "'";
    } catch (const vcl::EConvertError& E) {
      EXPECT_EQ(E.Message(), "'" + std::string(Text) + "' is not a valid number");
    }
  }
}

// Parentheses and a minus after the digits are how currency layouts write a negative
// amount; a lone parenthesis is only a stray character.
TEST_F(DigitText, TextToValueReadsNegativeMarks) {
  EXPECT_EQ(TextToValue("(" + Yen + "1,234.50)"), -1234.5L);
  EXPECT_EQ(TextToValue("1,234.50- " + Yen), -1234.5L);
  EXPECT_EQ(TextToValue("5-"), -5);
  EXPECT_EQ(TextToValue("(5"), 5);
}

TEST_F(DigitText, DecimalCommaLocale) {
  vcl::FormatSettings() = {',', '.', "\xE2\x82\xAC", 3, 8, '.', "dd.MM.yyyy"};  // €
  EXPECT_EQ(ValueToDisplayText(1234.5L, ZelCommon, 2), "1234,50");
  EXPECT_EQ(ValueToDisplayText(1234.5L, ZelDigit, 2), "1.234,50");
  EXPECT_EQ(ValueToDisplayText(1234.5L, ZelRMB, 2), "1.234,50 \xE2\x82\xAC");
  EXPECT_EQ(ValueToDisplayText(-1234.5L, ZelRMB, 2), "-1.234,50 \xE2\x82\xAC");
  EXPECT_EQ(ValueToDisplayText(-1234.5L, ZelUSD, 2), "$-1.234,50");
  EXPECT_EQ(ValueToEntryText(1234567.891L, ZelDigit, 2), "1234567,89");
  EXPECT_EQ(TextToValue("1.234,50 \xE2\x82\xAC"), 1234.5L);
  EXPECT_EQ(TextToValue("-1234,5"), -1234.5L);
  EXPECT_EQ(TextToValue("1.234"), 1234);  // the thousands separator is never a decimal point
  EXPECT_THROW(TextToValue("1,2,3"), vcl::EConvertError);
}

// A symbol that holds the decimal separator is taken out whole before the digits are read.
TEST_F(DigitText, CurrencyStringWithRetainedCharacters) {
  vcl::FormatSettings() = {'.', '\'', "Fr.", 2, 12, '.', "dd.MM.yyyy"};
  EXPECT_EQ(ValueToDisplayText(-1234.5L, ZelRMB, 2), "Fr. -1'234.50");
  EXPECT_EQ(TextToValue("Fr. -1'234.50"), -1234.5L);
  EXPECT_EQ(TextToValue("Fr. 1'234.50"), 1234.5L);
  EXPECT_THROW(TextToValue("Fr."), vcl::EConvertError);
}

// ---- Against ICU, over many values and every precision ---------------------------------

// ICU's rendering of a decimal string with halves rounded up, as the reference.
class TIcuReference {
 public:
  TIcuReference() {
    for (int Decimals = 0; Decimals <= 16; ++Decimals) {
      const auto Base = icu::number::NumberFormatter::withLocale(icu::Locale::getUS())
                            .precision(icu::number::Precision::fixedFraction(Decimals))
                            .roundingMode(UNUM_ROUND_HALFUP)
                            .sign(UNUM_SIGN_NEGATIVE);  // no "-0.00"
      FPlain[Decimals] = Base.grouping(UNUM_GROUPING_OFF);
      FGrouped[Decimals] = Base.grouping(UNUM_GROUPING_ON_ALIGNED);
    }
  }
  std::string Render(const std::string& Decimal, int Decimals, bool Grouped) const {
    UErrorCode Status = U_ZERO_ERROR;
    const auto& Formatter = Grouped ? FGrouped[Decimals] : FPlain[Decimals];
    const icu::UnicodeString Text =
        Formatter.formatDecimal(icu::StringPiece(Decimal), Status).toString(Status);
    EXPECT_TRUE(U_SUCCESS(Status)) << Decimal;
    std::string Out;
    Text.toUTF8String(Out);
    return Out;
  }

 private:
  std::array<icu::number::LocalizedNumberFormatter, 17> FPlain, FGrouped;
};

// Decimal strings of 1..18 significant digits from 10^-20 to 10^25; with TieAt >= 0 the
// last digit is a 5 just after that many places, the case where rounding must go up.
std::string RandomDecimal(std::mt19937_64& Random, int TieAt = -1) {
  const int Count = 1 + static_cast<int>(Random() % 18);
  std::string Digits(1, static_cast<char>('1' + Random() % 9));
  while (static_cast<int>(Digits.size()) < Count) Digits += static_cast<char>('0' + Random() % 10);
  int IntegerDigits = static_cast<int>(Random() % 46) - 20;
  if (TieAt >= 0) {
    Digits.back() = '5';
    IntegerDigits = Count - (TieAt + 1);
  }
  std::string Text = Random() % 2 ? "-" : "";
  if (IntegerDigits <= 0)
    Text += "0." + std::string(static_cast<std::size_t>(-IntegerDigits), '0') + Digits;
  else if (IntegerDigits >= Count)
    Text += Digits + std::string(static_cast<std::size_t>(IntegerDigits - Count), '0');
  else
    Text += Digits.substr(0, static_cast<std::size_t>(IntegerDigits)) + "." +
            Digits.substr(static_cast<std::size_t>(IntegerDigits));
  return Text;
}

// ICU writes '.' and ','; a locale with other separators gets them swapped in.
std::string WithSeparators(std::string Text, char Decimal, char Thousand) {
  for (char& C : Text) C = C == '.' ? Decimal : C == ',' ? Thousand : C;
  return Text;
}

TEST_F(DigitText, RenderingMatchesIcu) {
  const TIcuReference Icu;
  std::mt19937_64 Random(1005);
  for (const auto& [Decimal, Thousand] : {std::pair{'.', ','}, std::pair{',', '.'}}) {
    vcl::FormatSettings().DecimalSeparator = Decimal;
    vcl::FormatSettings().ThousandSeparator = Thousand;
    for (int I = 0; I < 1500; ++I) {
      for (int Decimals = 0; Decimals <= 16; ++Decimals) {
        for (const std::string& Text : {RandomDecimal(Random), RandomDecimal(Random, Decimals)}) {
          const long double Value = std::strtold(Text.c_str(), nullptr);
          ASSERT_EQ(ValueToDisplayText(Value, ZelCommon, Decimals),
                    WithSeparators(Icu.Render(Text, Decimals, false), Decimal, Thousand))
              << Text << " at " << Decimals;
          ASSERT_EQ(ValueToDisplayText(Value, ZelDigit, Decimals),
                    WithSeparators(Icu.Render(Text, Decimals, true), Decimal, Thousand))
              << Text << " at " << Decimals;
        }
      }
    }
  }
}

// Every display text reads back as the value it shows, in every format and currency layout.
TEST_F(DigitText, DisplayTextReadsBackAsTheRoundedValue) {
  const TIcuReference Icu;
  std::mt19937_64 Random(2675);
  for (std::uint8_t Layout = 0; Layout < 16; ++Layout) {
    vcl::FormatSettings().NegCurrFormat = Layout;
    vcl::FormatSettings().CurrencyFormat = Layout % 4;
    for (int I = 0; I < 200; ++I) {
      const int Decimals = static_cast<int>(Random() % 17);
      const std::string Text = RandomDecimal(Random, I % 2 ? Decimals : -1);
      const long double Value = std::strtold(Text.c_str(), nullptr);
      const long double Rounded = std::strtold(Icu.Render(Text, Decimals, false).c_str(), nullptr);
      for (TZelDigitFormat F : {ZelCommon, ZelDigit, ZelRMB, ZelUSD}) {
        const std::string Display = ValueToDisplayText(Value, F, Decimals);
        ASSERT_EQ(TextToValue(Display), Rounded) << Display << " layout " << int(Layout);
      }
      ASSERT_EQ(TextToValue(ValueToEntryText(Value, ZelRMB, Decimals)), Rounded);
    }
  }
}

}  // namespace
}  // namespace zel
