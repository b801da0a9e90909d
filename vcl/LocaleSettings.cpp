// The number and date settings of SysUtils, taken from a POSIX locale without touching
// the process's own locale (the C library's printf and strtod keep theirs).
#include <langinfo.h>
#include <locale.h>

#include <cctype>
#include <cstring>

#include "vcl/SysUtils.h"

namespace vcl {
namespace {

bool IsOneAsciiByte(const char* S) {
  return S && S[0] && !S[1] && static_cast<unsigned char>(S[0]) < 0x80;
}

char DecimalSeparatorOf(const std::lconv& Numeric) {
  // A separator outside ASCII (the Arabic decimal separator) has no one-byte form.
  return IsOneAsciiByte(Numeric.decimal_point) ? Numeric.decimal_point[0] : '.';
}

// The n format always groups, so a locale that does not group (C, POSIX: an empty
// separator) still needs one: the invariant ',' beside '.', and '.' beside ','.
// Multi-byte separators (U+202F, U+00A0, U+2009 and the like) are spaces of one kind or
// another, and a space is what one byte can hold of them.
char ThousandSeparatorOf(const std::lconv& Numeric, const std::lconv& Monetary, char Decimal) {
  const char* Separator = Numeric.thousands_sep;
  if (!Separator || !*Separator) Separator = Monetary.mon_thousands_sep;
  char Result = Decimal == ',' ? '.' : ',';
  if (IsOneAsciiByte(Separator))
    Result = Separator[0];
  else if (Separator && *Separator)
    Result = ' ';
  return Result == Decimal ? (Decimal == ',' ? '.' : ',') : Result;
}

// The sixteen Windows negative layouts differ in three things: whether the symbol comes
// first, where the sign goes, and whether a space stands between the symbol and what
// faces it. The POSIX fields say the same in other terms; sign positions with no Windows
// twin take the nearest layout.
struct TCurrencyPlacement {
  bool SymbolFirst;
  bool Space;
  int SignPosition;  // POSIX: 0 parentheses, 1 before all, 2 after all, 3 before symbol, 4 after
                     // symbol
};

TCurrencyPlacement PlacementOf(char CsPrecedes, char SepBySpace, char SignPosn) {
  TCurrencyPlacement P;
  P.SymbolFirst = CsPrecedes != 0;  // CHAR_MAX (unspecified) puts the symbol first
  P.SignPosition = SignPosn >= 0 && SignPosn <= 4 ? SignPosn : 0;
  // 1: a space between the symbol and the value side. 2: a space beside the sign, which
  // the Windows layouts only have where the sign stands between the symbol and the digits.
  const bool SignBetween =
      (P.SymbolFirst && P.SignPosition == 4) || (!P.SymbolFirst && P.SignPosition == 3);
  P.Space = SepBySpace == 1 || (SepBySpace == 2 && SignBetween);
  return P;
}

std::uint8_t PositiveCurrencyFormat(const std::lconv& M) {
  const TCurrencyPlacement P = PlacementOf(M.p_cs_precedes, M.p_sep_by_space, M.p_sign_posn);
  return static_cast<std::uint8_t>((P.SymbolFirst ? 0 : 1) + (P.Space ? 2 : 0));
}

std::uint8_t NegativeCurrencyFormat(const std::lconv& M) {
  const TCurrencyPlacement P = PlacementOf(M.n_cs_precedes, M.n_sep_by_space, M.n_sign_posn);
  // [sign position][space], symbol first / symbol last.
  static constexpr std::uint8_t kSymbolFirst[5][2] = {{0, 14}, {1, 9}, {3, 11}, {1, 9}, {2, 12}};
  static constexpr std::uint8_t kSymbolLast[5][2] = {{4, 15}, {5, 8}, {7, 10}, {6, 13}, {7, 10}};
  return (P.SymbolFirst ? kSymbolFirst : kSymbolLast)[P.SignPosition][P.Space ? 1 : 0];
}

// D_FMT ("%d.%m.%Y") to DateSeparator and ShortDateFormat ("dd.MM.yyyy"). The short date
// format is what StrToDate reads, so it is made of the day, month and year fields alone,
// joined by the separator; a separator that is not one ASCII character ("%Y年%m月%d日")
// becomes '/', and a D_FMT without exactly those three fields gives the C locale's form.
void ApplyDateFormat(const std::string& DateFormat, TFormatSettings& Settings) {
  std::string Tokens[3];
  int Count = 0;
  bool Seen[3] = {false, false, false};  // year, month, day
  bool Usable = true;
  std::string FirstLiteral;  // between the first two fields
  const auto AddField = [&](int Kind, const char* Token) {
    Usable = Usable && Count < 3 && !Seen[Kind];
    if (Usable) Tokens[Count] = Token;
    Seen[Kind] = true;
    ++Count;
  };
  for (std::size_t I = 0; I < DateFormat.size(); ++I) {
    if (DateFormat[I] != '%') {
      if (Count == 1) FirstLiteral += DateFormat[I];
      continue;
    }
    bool NoPadding = false;  // glibc's %-d, %-m
    while (I + 1 < DateFormat.size() && std::strchr("-_0^#EO", DateFormat[I + 1]))
      NoPadding |= DateFormat[++I] == '-';
    if (++I >= DateFormat.size()) break;
    switch (DateFormat[I]) {
      case 'Y': AddField(0, "yyyy"); break;
      case 'y': AddField(0, "yy"); break;
      case 'm': AddField(1, NoPadding ? "M" : "MM"); break;
      case 'd': AddField(2, NoPadding ? "d" : "dd"); break;
      case 'e': AddField(2, "d"); break;
      case 'D':  // %m/%d/%y
        AddField(1, "MM");
        FirstLiteral = "/";
        AddField(2, "dd");
        AddField(0, "yy");
        break;
      case 'F':  // %Y-%m-%d
        AddField(0, "yyyy");
        FirstLiteral = "-";
        AddField(1, "MM");
        AddField(2, "dd");
        break;
      default:  // weekday and month names are no part of a short date
        break;
    }
  }
  if (!Usable || Count != 3) {
    Settings.DateSeparator = '/';
    Settings.ShortDateFormat = "MM/dd/yy";
    return;
  }
  const std::size_t First = FirstLiteral.find_first_not_of(' ');
  const auto C = First == std::string::npos ? 0 : static_cast<unsigned char>(FirstLiteral[First]);
  const char Separator = C && C < 0x80 && std::ispunct(C) ? static_cast<char>(C) : '/';
  Settings.DateSeparator = Separator;
  Settings.ShortDateFormat = Tokens[0] + Separator + Tokens[1] + Separator + Tokens[2];
}

// The three categories the settings come from, each from Name; a category Name does not
// exist for falls back to C when FallBackToC, else the whole opening fails (null).
locale_t OpenLocale(const std::string& Name, bool FallBackToC) {
  locale_t Locale{};
  for (int Mask : {LC_NUMERIC_MASK, LC_MONETARY_MASK, LC_TIME_MASK}) {
    locale_t Next = newlocale(Mask, Name.c_str(), Locale);
    if (!Next && FallBackToC) Next = newlocale(Mask, "C", Locale);
    if (!Next) {
      if (Locale) freelocale(Locale);
      return locale_t{};
    }
    Locale = Next;
  }
  return Locale;
}

TFormatSettings SettingsOf(locale_t Locale) {
  // localeconv() reads the calling thread's locale, so switch it for the moment.
  const locale_t Previous = uselocale(Locale);
  const std::lconv& Conv = *localeconv();
  TFormatSettings Settings = FormatSettingsFromLocale(Conv, Conv, nl_langinfo_l(D_FMT, Locale));
  uselocale(Previous);
  freelocale(Locale);
  return Settings;
}

}  // namespace

TFormatSettings FormatSettingsFromLocale(const std::lconv& Numeric, const std::lconv& Monetary,
                                         const std::string& DateFormat) {
  TFormatSettings Settings;
  Settings.DecimalSeparator = DecimalSeparatorOf(Numeric);
  Settings.ThousandSeparator = ThousandSeparatorOf(Numeric, Monetary, Settings.DecimalSeparator);
  const char* Symbol = Monetary.currency_symbol;
  Settings.CurrencyString = Symbol && *Symbol ? Symbol : "$";
  Settings.CurrencyFormat = PositiveCurrencyFormat(Monetary);
  Settings.NegCurrFormat = NegativeCurrencyFormat(Monetary);
  ApplyDateFormat(DateFormat, Settings);
  return Settings;
}

TFormatSettings LocaleFormatSettings(const std::string& LocaleName) {
  const locale_t Locale = OpenLocale(LocaleName, false);
  if (!Locale) {
    throw EConvertError(LocaleName.empty()
                            ? "The locale named by LANG and LC_* is not installed on this machine"
                            : "The locale '" + LocaleName +
                                  "' is not installed on this machine (see locale -a)");
  }
  return SettingsOf(Locale);
}

TFormatSettings& FormatSettings() {
  // Filled once; a user's locale that is not installed leaves its categories at C.
  static TFormatSettings Settings = [] {
    const locale_t User = OpenLocale("", true);
    return SettingsOf(User ? User : OpenLocale("C", false));
  }();
  return Settings;
}

}  // namespace vcl
