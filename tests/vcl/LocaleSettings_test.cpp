#include <gtest/gtest.h>
#include <locale.h>

#include <climits>
#include <clocale>

#include "vcl/SysUtils.h"

namespace vcl {
namespace {

// A locale's records, made by hand so no test depends on which locales are installed.
struct TRecords {
  const char* Decimal = ".";
  const char* Thousands = ",";
  const char* MonThousands = ",";
  const char* Symbol = "$";
  char PCsPrecedes = 1, PSepBySpace = 0, PSignPosn = 1;
  char NCsPrecedes = 1, NSepBySpace = 0, NSignPosn = 1;
  const char* DateFormat = "%m/%d/%Y";
};

TFormatSettings Map(const TRecords& R) {
  std::lconv Numeric{};
  std::lconv Monetary{};
  char Empty[] = "";
  for (std::lconv* L : {&Numeric, &Monetary}) {
    L->decimal_point = L->thousands_sep = L->grouping = L->int_curr_symbol = L->currency_symbol =
        L->mon_decimal_point = L->mon_thousands_sep = L->mon_grouping = L->positive_sign =
            L->negative_sign = Empty;
  }
  Numeric.decimal_point = const_cast<char*>(R.Decimal);
  Numeric.thousands_sep = const_cast<char*>(R.Thousands);
  Monetary.mon_thousands_sep = const_cast<char*>(R.MonThousands);
  Monetary.currency_symbol = const_cast<char*>(R.Symbol);
  Monetary.p_cs_precedes = R.PCsPrecedes;
  Monetary.p_sep_by_space = R.PSepBySpace;
  Monetary.p_sign_posn = R.PSignPosn;
  Monetary.n_cs_precedes = R.NCsPrecedes;
  Monetary.n_sep_by_space = R.NSepBySpace;
  Monetary.n_sign_posn = R.NSignPosn;
  return FormatSettingsFromLocale(Numeric, Monetary, R.DateFormat);
}

void ExpectSettings(const TFormatSettings& S, char Decimal, char Thousand,
                    const std::string& Currency, int CurrencyFormat, int NegCurrFormat,
                    char DateSeparator, const std::string& ShortDateFormat) {
  EXPECT_EQ(S.DecimalSeparator, Decimal);
  EXPECT_EQ(S.ThousandSeparator, Thousand);
  EXPECT_EQ(S.CurrencyString, Currency);
  EXPECT_EQ(S.CurrencyFormat, CurrencyFormat);
  EXPECT_EQ(S.NegCurrFormat, NegCurrFormat);
  EXPECT_EQ(S.DateSeparator, DateSeparator);
  EXPECT_EQ(S.ShortDateFormat, ShortDateFormat);
}

// The records as glibc defines these locales.
TEST(FormatSettingsFromLocale, KnownLocales) {
  TRecords ZhCN;
  ZhCN.Symbol = "\xEF\xBF\xA5";  // U+FFE5
  ZhCN.PSignPosn = ZhCN.NSignPosn = 4;
  ZhCN.DateFormat = "%Y\xE5\xB9\xB4%m\xE6\x9C\x88%d\xE6\x97\xA5";  // %Y年%m月%d日
  ExpectSettings(Map(ZhCN), '.', ',', "\xEF\xBF\xA5", 0, 2, '/', "yyyy/MM/dd");

  TRecords DeDE;
  DeDE.Decimal = ",";
  DeDE.Thousands = DeDE.MonThousands = ".";
  DeDE.Symbol = "\xE2\x82\xAC";  // €
  DeDE.PCsPrecedes = DeDE.NCsPrecedes = 0;
  DeDE.PSepBySpace = DeDE.NSepBySpace = 1;
  DeDE.DateFormat = "%d.%m.%Y";
  ExpectSettings(Map(DeDE), ',', '.', "\xE2\x82\xAC", 3, 8, '.', "dd.MM.yyyy");

  ExpectSettings(Map(TRecords{}), '.', ',', "$", 0, 1, '/', "MM/dd/yyyy");  // en_US

  TRecords FrFR = DeDE;
  FrFR.Thousands = FrFR.MonThousands = "\xE2\x80\xAF";  // U+202F narrow no-break space
  FrFR.DateFormat = "%d/%m/%Y";
  ExpectSettings(Map(FrFR), ',', ' ', "\xE2\x82\xAC", 3, 8, '/', "dd/MM/yyyy");

  TRecords C;
  C.Thousands = C.MonThousands = C.Symbol = "";
  C.PCsPrecedes = C.PSepBySpace = C.PSignPosn = CHAR_MAX;
  C.NCsPrecedes = C.NSepBySpace = C.NSignPosn = CHAR_MAX;
  C.DateFormat = "%m/%d/%y";
  ExpectSettings(Map(C), '.', ',', "$", 0, 0, '/', "MM/dd/yy");
}

TEST(FormatSettingsFromLocale, Separators) {
  TRecords R;
  R.Thousands = "\xC2\xA0";  // U+00A0
  EXPECT_EQ(Map(R).ThousandSeparator, ' ');
  R.Thousands = "";  // no grouping in LC_NUMERIC: the monetary one is taken
  R.MonThousands = "'";
  EXPECT_EQ(Map(R).ThousandSeparator, '\'');
  R.MonThousands = "";  // none at all: the invariant one that differs from the decimal
  EXPECT_EQ(Map(R).ThousandSeparator, ',');
  R.Decimal = ",";
  EXPECT_EQ(Map(R).ThousandSeparator, '.');
  R.Thousands = ",";  // the same as the decimal separator cannot be told apart
  EXPECT_EQ(Map(R).ThousandSeparator, '.');
  R.Decimal = "\xD9\xAB";  // U+066B Arabic decimal separator
  EXPECT_EQ(Map(R).DecimalSeparator, '.');
}

TEST(FormatSettingsFromLocale, PositiveCurrencyLayouts) {
  struct Case {
    char Precedes, Space;
    int Expected;
  } Cases[] = {{1, 0, 0}, {0, 0, 1}, {1, 1, 2}, {0, 1, 3}, {CHAR_MAX, CHAR_MAX, 0}};
  for (const Case& C : Cases) {
    TRecords R;
    R.PCsPrecedes = C.Precedes;
    R.PSepBySpace = C.Space;
    EXPECT_EQ(Map(R).CurrencyFormat, C.Expected) << int(C.Precedes) << int(C.Space);
  }
}

// Every one of the sixteen layouts is reached; sign positions without a Windows twin
// (the sign on the far side of the symbol, a space beside the sign) take the nearest.
TEST(FormatSettingsFromLocale, NegativeCurrencyLayouts) {
  struct Case {
    char Precedes, Space, SignPosn;
    int Expected;
  } Cases[] = {
      {1, 0, 0, 0},  {1, 0, 1, 1},  {1, 0, 4, 2},  {1, 0, 2, 3},
      {0, 0, 0, 4},  {0, 0, 1, 5},  {0, 0, 3, 6},  {0, 0, 2, 7},
      {0, 1, 1, 8},  {1, 1, 1, 9},  {0, 1, 2, 10}, {1, 1, 2, 11},
      {1, 1, 4, 12}, {0, 1, 3, 13}, {1, 1, 0, 14}, {0, 1, 0, 15},
      {1, 0, 3, 1},  {0, 0, 4, 7},  {1, 1, 3, 9},  {0, 1, 4, 10},
      {1, 2, 4, 12},  // nl_NL: "€ -1"
      {1, 2, 1, 1},  {0, 2, 3, 13}, {0, 2, 1, 5},  {CHAR_MAX, CHAR_MAX, CHAR_MAX, 0},
  };
  for (const Case& C : Cases) {
    TRecords R;
    R.NCsPrecedes = C.Precedes;
    R.NSepBySpace = C.Space;
    R.NSignPosn = C.SignPosn;
    EXPECT_EQ(Map(R).NegCurrFormat, C.Expected)
        << int(C.Precedes) << " " << int(C.Space) << " " << int(C.SignPosn);
  }
}

TEST(FormatSettingsFromLocale, DateFormats) {
  struct Case {
    const char* DateFormat;
    char Separator;
    const char* Short;
  } Cases[] = {
      {"%m/%d/%y", '/', "MM/dd/yy"},
      {"%Y-%m-%d", '-', "yyyy-MM-dd"},
      {"%F", '-', "yyyy-MM-dd"},
      {"%D", '/', "MM/dd/yy"},
      {"%d.%m.%Y", '.', "dd.MM.yyyy"},
      {"%Y. %m. %d.", '.', "yyyy.MM.dd"},
      {"%e/%-m/%Y", '/', "d/M/yyyy"},
      {"%Ey/%m/%d", '/', "yy/MM/dd"},
      // no usable set of fields: the C locale's form
      {"%a %d %b %Y", '/', "MM/dd/yy"},
      {"", '/', "MM/dd/yy"},
      {"%d/%m/%d", '/', "MM/dd/yy"},
  };
  for (const Case& C : Cases) {
    TRecords R;
    R.DateFormat = C.DateFormat;
    const TFormatSettings S = Map(R);
    EXPECT_EQ(S.DateSeparator, C.Separator) << C.DateFormat;
    EXPECT_EQ(S.ShortDateFormat, C.Short) << C.DateFormat;
  }
}

TEST(LocaleFormatSettings, TheCLocale) {
  ExpectSettings(LocaleFormatSettings("C"), '.', ',', "$", 0, 0, '/', "MM/dd/yy");
}

TEST(LocaleFormatSettings, InstalledLocalesEndToEnd) {
  TFormatSettings ZhCN, DeDE;
  try {
    ZhCN = LocaleFormatSettings("zh_CN.UTF-8");
    DeDE = LocaleFormatSettings("de_DE.UTF-8");
  } catch (const EConvertError& E) {
    GTEST_SKIP() << E.Message();
  }
  ExpectSettings(ZhCN, '.', ',', "\xEF\xBF\xA5", 0, 2, '/', "yyyy/MM/dd");
  ExpectSettings(DeDE, ',', '.', "\xE2\x82\xAC", 3, 8, '.', "dd.MM.yyyy");
}

TEST(LocaleFormatSettings, UnknownLocaleIsAnError) {
  EXPECT_THROW(LocaleFormatSettings("xx_NOWHERE.UTF-8"), EConvertError);
}

// Reading a locale's settings must leave the C library's locale as the program set it.
TEST(LocaleFormatSettings, LeavesTheProcessLocaleAlone) {
  const std::string Global = std::setlocale(LC_ALL, nullptr);
  const locale_t Thread = uselocale(locale_t{});
  LocaleFormatSettings("C.UTF-8");
  FormatSettings();
  EXPECT_EQ(std::setlocale(LC_ALL, nullptr), Global);
  EXPECT_EQ(uselocale(locale_t{}), Thread);
}

}  // namespace
}  // namespace vcl
