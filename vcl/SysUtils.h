// Run-time routines of the class library: exceptions, number and date conversion,
// Format, and the process-wide number and date settings taken from the user's locale.
#pragma once

#include <clocale>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace vcl {

using AnsiString = std::string;  // bytes; text is UTF-8
using Extended = long double;
using TDateTime = double;  // days since 1899-12-30; the fraction is the time of day
using Word = std::uint16_t;
using Integer = std::int32_t;

static_assert(std::numeric_limits<Extended>::digits == 64,
              "Extended must be the 80-bit x87 format (64-bit mantissa)");

// ---- Exceptions -----------------------------------------------------------------

class Exception : public std::exception {
 public:
  explicit Exception(std::string Message) : FMessage(std::move(Message)) {}
  const std::string& Message() const noexcept { return FMessage; }
  const char* what() const noexcept override { return FMessage.c_str(); }
  // The class name the application's error handler reports ("EConvertError").
  virtual const char* ClassName() const noexcept { return "Exception"; }

 private:
  std::string FMessage;
};

#define VCL_EXCEPTION_CLASS(Name, Base)                               \
  class Name : public Base {                                          \
   public:                                                            \
    using Base::Base;                                                 \
    const char* ClassName() const noexcept override { return #Name; } \
  }

VCL_EXCEPTION_CLASS(EConvertError, Exception);
// The silent exception: it abandons an operation and is never reported.
VCL_EXCEPTION_CLASS(EAbort, Exception);

[[noreturn]] void Abort();

// ---- Number and date settings -------------------------------------------------

struct TFormatSettings {
  char DecimalSeparator;
  char ThousandSeparator;
  std::string CurrencyString;
  std::uint8_t CurrencyFormat;  // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"
  std::uint8_t NegCurrFormat;   // 0..15, the Windows negative currency layouts
  char DateSeparator;
  std::string ShortDateFormat;  // e.g. "yyyy/MM/dd"
};

// The live settings, filled from the user's locale on first use; tests may assign them.
TFormatSettings& FormatSettings();

// The settings a locale's records describe. `Numeric` and `Monetary` are the fields
// of localeconv() and `DateFormat` is nl_langinfo(D_FMT) ("%m/%d/%y").
TFormatSettings FormatSettingsFromLocale(const std::lconv& Numeric, const std::lconv& Monetary,
                                         const std::string& DateFormat);
// The settings of the named locale ("" is the user's, from LANG/LC_*); EConvertError when
// the locale does not exist on this machine.
TFormatSettings LocaleFormatSettings(const std::string& LocaleName);

// ---- Format ---------------------------------------------------------------------

// One argument of Format.
class TVarRec {
 public:
  TVarRec(long double V) : FValue(V) {}
  TVarRec(double V) : FValue(static_cast<long double>(V)) {}
  TVarRec(int V) : FValue(static_cast<std::int64_t>(V)) {}
  TVarRec(unsigned V) : FValue(static_cast<std::int64_t>(V)) {}
  TVarRec(long V) : FValue(static_cast<std::int64_t>(V)) {}
  TVarRec(long long V) : FValue(static_cast<std::int64_t>(V)) {}
  TVarRec(unsigned short V) : FValue(static_cast<std::int64_t>(V)) {}
  TVarRec(const std::string& V) : FValue(V) {}
  TVarRec(const char* V) : FValue(std::string(V)) {}
  const std::variant<std::int64_t, long double, std::string>& Value() const { return FValue; }

 private:
  std::variant<std::int64_t, long double, std::string> FValue;
};

// Delphi-style Format: %[-][width][.prec]{d,f,n,m,s} and %%. A specifier that does not
// fit its argument raises EConvertError.
std::string Format(const std::string& Fmt, std::initializer_list<TVarRec> Args);

// ---- Numbers --------------------------------------------------------------------

// General form with 15 significant digits; exponent form ("1.5E15") for magnitudes of
// 1E15 and more and below 0.00001.
std::string FloatToStr(Extended Value);
// Optional sign, digits with at most one decimal separator, optional exponent; blanks
// around are allowed. EConvertError otherwise.
Extended StrToFloat(const std::string& S);
bool TryStrToFloat(std::string_view S, Extended& Value);
// The same with the decimal separator of Settings, for a caller that holds them already.
bool TryStrToFloat(std::string_view S, Extended& Value, const TFormatSettings& Settings);
// Leading blanks, optional sign, then decimal digits and nothing else, within 32 bits.
Integer StrToInt(const std::string& S);
std::string IntToStr(std::int64_t Value);
// Removes leading and trailing characters whose code is 32 or less.
std::string Trim(const std::string& S);

// ---- Text ------------------------------------------------------------------------

// Equal texts when ASCII letter case is ignored (names, keywords); other bytes compare as
// they are.
bool SameText(std::string_view A, std::string_view B);
// Below 0, 0 or above 0 as A sorts before, with or after B when ASCII letter case is ignored.
int CompareText(std::string_view A, std::string_view B);
// The text with its ASCII letters in upper or lower case; other bytes stay.
std::string UpperCase(std::string S);
std::string LowerCase(std::string S);

// ---- Dates ----------------------------------------------------------------------

TDateTime Date();  // today, local time, no time of day
void DecodeDate(TDateTime Date, Word& Year, Word& Month, Word& Day);
TDateTime EncodeDate(Word Year, Word Month, Word Day);  // EConvertError for no such date
// Tokens: yyyy yy mm m dd d (month when not after h), / (DateSeparator), "…" and '…'
// literals, any other character as it stands. Case does not matter.
std::string FormatDateTime(const std::string& Fmt, TDateTime DateTime);
// Reads a date in the order of ShortDateFormat with DateSeparator; EConvertError otherwise.
TDateTime StrToDate(const std::string& S);

}  // namespace vcl
