// Prints the digit edit's display texts in its four formats, and its entry text, for a few
// sample values: once with the user's locale and once with zh_CN's settings (built from
// that locale's records here, so the table shows whether or not zh_CN is installed).
#include <algorithm>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "edits/DigitText.h"
#include "vcl/SysUtils.h"

namespace {

struct TSample {
  const char* Text;
  long double Value;
  int Decimals;
};

const TSample kSamples[] = {
    {"1234.5", 1234.5L, 2},           {"-1234.5", -1234.5L, 2}, {"0", 0, 2},
    {"1234.5", 1234.5L, 0},           {"-0.5", -0.5L, 0},       {"999.999", 999.999L, 2},
    {"1234567.891", 1234567.891L, 2}, {"1234.5", 1234.5L, 16},
};

// Terminal columns of a UTF-8 text: East Asian wide characters (such as U+FFE5, the
// full-width yuan sign) take two.
std::size_t Columns(const std::string& Text) {
  std::size_t Width = 0;
  for (std::size_t I = 0; I < Text.size();) {
    const auto Lead = static_cast<unsigned char>(Text[I]);
    const int Bytes = Lead < 0x80 ? 1 : Lead < 0xE0 ? 2 : Lead < 0xF0 ? 3 : 4;
    char32_t Code = Bytes == 1 ? Lead : Lead & (0x3F >> (Bytes - 1));
    for (int K = 1; K < Bytes && I + K < Text.size(); ++K)
      Code = (Code << 6) | (static_cast<unsigned char>(Text[I + K]) & 0x3F);
    const bool Wide = (Code >= 0x1100 && Code <= 0x115F) || (Code >= 0x2E80 && Code <= 0xA4CF) ||
                      (Code >= 0xAC00 && Code <= 0xD7A3) || (Code >= 0xF900 && Code <= 0xFAFF) ||
                      (Code >= 0xFF00 && Code <= 0xFF60) || (Code >= 0xFFE0 && Code <= 0xFFE6);
    Width += Wide ? 2 : 1;
    I += static_cast<std::size_t>(Bytes);
  }
  return Width;
}

std::string PadLeft(const std::string& Text, std::size_t Width) {
  const std::size_t Used = Columns(Text);
  return std::string(Width > Used ? Width - Used : 0, ' ') + Text;
}

void PrintTable(const std::string& Title) {
  const vcl::TFormatSettings& S = vcl::FormatSettings();
  std::printf(
      "%s\n  decimal separator '%c', thousands separator '%c', currency \"%s\", "
      "currency layout %d, negative layout %d\n\n",
      Title.c_str(), S.DecimalSeparator, S.ThousandSeparator, S.CurrencyString.c_str(),
      S.CurrencyFormat, S.NegCurrFormat);

  std::vector<std::vector<std::string>> Rows = {
      {"Value", "Decimals", "ZelCommon", "ZelDigit", "ZelRMB", "ZelUSD", "entry text"}};
  for (const TSample& Sample : kSamples) {
    std::vector<std::string> Row = {Sample.Text, std::to_string(Sample.Decimals)};
    for (zel::TZelDigitFormat F : {zel::ZelCommon, zel::ZelDigit, zel::ZelRMB, zel::ZelUSD})
      Row.push_back(zel::ValueToDisplayText(Sample.Value, F, Sample.Decimals));
    Row.push_back(zel::ValueToEntryText(Sample.Value, zel::ZelCommon, Sample.Decimals));
    Rows.push_back(Row);
  }
  std::vector<std::size_t> Widths(Rows[0].size(), 0);
  for (const auto& Row : Rows)
    for (std::size_t C = 0; C < Row.size(); ++C) Widths[C] = std::max(Widths[C], Columns(Row[C]));
  for (const auto& Row : Rows) {
    std::string Line;
    for (std::size_t C = 0; C < Row.size(); ++C) Line += "  " + PadLeft(Row[C], Widths[C]);
    std::printf("%s\n", Line.c_str());
  }
  std::printf("\n");
}

// zh_CN's LC_NUMERIC, LC_MONETARY and D_FMT as glibc defines them.
vcl::TFormatSettings ZhCNSettings() {
  char Empty[] = "", Point[] = ".", Comma[] = ",", Yuan[] = "\xEF\xBF\xA5", Minus[] = "-";
  std::lconv Records{};
  Records.decimal_point = Records.mon_decimal_point = Point;
  Records.thousands_sep = Records.mon_thousands_sep = Comma;
  Records.grouping = Records.mon_grouping = Empty;
  Records.int_curr_symbol = Empty;
  Records.currency_symbol = Yuan;
  Records.positive_sign = Empty;
  Records.negative_sign = Minus;
  Records.p_cs_precedes = Records.n_cs_precedes = 1;
  Records.p_sep_by_space = Records.n_sep_by_space = 0;
  Records.p_sign_posn = Records.n_sign_posn = 4;
  return vcl::FormatSettingsFromLocale(Records, Records,
                                       "%Y\xE5\xB9\xB4%m\xE6\x9C\x88%d\xE6\x97\xA5");
}

}  // namespace

int main() {
  const char* Lang = std::getenv("LC_ALL");
  if (!Lang || !*Lang) Lang = std::getenv("LC_NUMERIC");
  if (!Lang || !*Lang) Lang = std::getenv("LANG");
  PrintTable(std::string("The user's locale (") + (Lang && *Lang ? Lang : "C") + ")");
  vcl::FormatSettings() = ZhCNSettings();
  PrintTable("Sample locale zh_CN.UTF-8");
  return 0;
}
