// Number routines of SysUtils: Format, the float and integer conversions, Trim, Abort.
#include <locale.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "vcl/DecimalDigits.h"
#include "vcl/SysUtils.h"

namespace vcl {
namespace {

// The cast matters where char is signed: a UTF-8 byte of 128 or more would be negative there and
// count as blank.
bool IsBlank(char C) { return static_cast<unsigned char>(C) <= 32; }
bool IsDigit(char C) { return C >= '0' && C <= '9'; }

// Being noreturn, it can end a branch of Format or ReadCount with no value or break after it.
[[noreturn]] void FormatError(const std::string& Fmt) {
  throw EConvertError("Format '" + Fmt + "' invalid or incompatible with argument");
}

// ---- Format ---------------------------------------------------------------------

constexpr std::array<const char*, 4> kPositiveCurrency = {"$1", "1$", "$ 1", "1 $"};
// Indexed by NegCurrFormat, so the order of the entries is part of their meaning.
constexpr std::array<const char*, 16> kNegativeCurrency = {
    "($1)", "-$1",  "$-1",  "$1-",  "(1$)", "-1$",  "1-$",   "1$-",
    "-1 $", "-$ 1", "1 $-", "$ 1-", "$ -1", "1- $", "($ 1)", "(1 $)"};

// Writes Length characters through Write into Out, padded with spaces to Width.
template <typename TWriter>
void AppendPadded(std::string& Out, std::size_t Length, int Width, bool LeftJustify,
                  TWriter Write) {
  // Width is a minimum: longer text is kept whole, and -1, which ReadCount gives for no width,
  // adds no padding.
  const std::size_t Padding = Width > 0 && Length < static_cast<std::size_t>(Width)
                                  ? static_cast<std::size_t>(Width) - Length
                                  : 0;
  const std::size_t At = Out.size();
  // Out grows once and is then filled in place, so Write must put down exactly Length characters
  // and return the position after the last. It must not touch Out itself, since a resize would
  // leave P dangling.
  Out.resize(At + Length + Padding);
  char* P = Out.data() + At;
  if (!LeftJustify) P = std::fill_n(P, Padding, ' ');
  P = Write(P);
  if (LeftJustify) std::fill_n(P, Padding, ' ');
}

// The number without sign or symbol: "1234.50" (f) or "1,234.50" (n, m).
struct TNumberText {
  // Digits and Settings are references, so both must outlive this object; AppendFloat keeps all
  // three within one call.
  const TFixedDigits& Digits;
  int Decimals;
  bool Grouped;
  const TFormatSettings& Settings;

  // The last Decimals digits are the fraction and those before them the integer part.
  int IntegerDigits() const { return Digits.Count() - Decimals; }
  std::size_t Length() const {
    const int Integer = IntegerDigits();
    // Must agree with Write character for character, as AppendPadded sizes the output from it. For
    // 1234.50 grouped with two decimals: 4 digits, (4 - 1) / 3 = 1 separator and 3 for the
    // fraction make the 8 of "1,234.50".
    return static_cast<std::size_t>(Integer + (Grouped ? (Integer - 1) / 3 : 0) +
                                    (Decimals > 0 ? Decimals + 1 : 0));
  }
  char* Write(char* P) const {
    const int Integer = IntegerDigits();
    for (int I = 0; I < Integer; ++I) {
      if (Grouped && I && (Integer - I) % 3 == 0) *P++ = Settings.ThousandSeparator;
      *P++ = Digits.At(I);
    }
    if (Decimals > 0) {
      *P++ = Settings.DecimalSeparator;
      for (int I = Integer; I < Digits.Count(); ++I) *P++ = Digits.At(I);
    }
    return P;
  }
};

// The fixed-point specifiers: f plain, n grouped, m grouped in a currency layout.
void AppendFloat(std::string& Out, char Type, Extended Value, int Decimals, int Width,
                 bool LeftJustify) {
  // Infinities and NaN have no digits to lay out, so they become plain words in every specifier,
  // without currency or grouping, but still padded to Width.
  if (!std::isfinite(Value)) {
    const std::string_view Text = std::isnan(Value) ? "NAN" : Value < 0 ? "-INF" : "INF";
    AppendPadded(Out, Text.size(), Width, LeftJustify,
                 [&](char* P) { return std::copy(Text.begin(), Text.end(), P); });
    return;
  }
  const TFormatSettings& Settings = FormatSettings();
  // The digits are taken from the magnitude; the sign is placed separately, because a currency
  // layout may show it as parentheses or after the number.
  const TFixedDigits Digits = FixedDigits(std::fabs(Value), Decimals);
  // A value that rounds to zero at these decimals is shown without a minus sign.
  const bool Negative = Digits.Length > 0 && std::signbit(Value);
  const TNumberText Number{Digits, Decimals, Type != 'f', Settings};
  if (Type != 'm') {
    AppendPadded(Out, Number.Length() + Negative, Width, LeftJustify, [&](char* P) {
      if (Negative) *P++ = '-';
      return Number.Write(P);
    });
    return;
  }
  // Layout numbers outside the Windows ranges fall back to the first layout.
  const std::string_view Layout =
      Negative ? kNegativeCurrency[Settings.NegCurrFormat < 16 ? Settings.NegCurrFormat : 0]
               : kPositiveCurrency[Settings.CurrencyFormat < 4 ? Settings.CurrencyFormat : 0];
  const std::string& Currency = Settings.CurrencyString;
  // '$' stands for the currency string, '1' for the number.
  std::size_t Length = 0;
  // This sum has to match what the lambda below writes. With "$" as currency, -1234.5 in layout
  // "($1)" takes 1 + 1 + 8 + 1 = 11 characters: "($1,234.50)".
  for (const char C : Layout) Length += C == '$' ? Currency.size() : C == '1' ? Number.Length() : 1;
  AppendPadded(Out, Length, Width, LeftJustify, [&](char* P) {
    for (const char C : Layout) {
      if (C == '$')
        P = std::copy(Currency.begin(), Currency.end(), P);
      else if (C == '1')
        P = Number.Write(P);
      else
        *P++ = C;
    }
    return P;
  });
}

// d: the precision is the least number of digits, filled with zeros after the sign.
void AppendInteger(std::string& Out, std::int64_t Value, int MinDigits) {
  // The largest 64-bit magnitude has 20 digits, so to_chars cannot run out of room.
  char Buffer[24];
  // Negating in unsigned arithmetic also covers the smallest int64, whose magnitude 2^63 does not
  // fit the signed type.
  const auto Magnitude =
      Value < 0 ? ~static_cast<std::uint64_t>(Value) + 1 : static_cast<std::uint64_t>(Value);
  const auto Length = std::to_chars(Buffer, Buffer + sizeof Buffer, Magnitude).ptr - Buffer;
  if (Value < 0) Out += '-';
  // Without a precision MinDigits is -1 and adds nothing. "%.5d" with -42 gives "-00042": the sign
  // is not counted among the digits.
  if (MinDigits > Length) Out.append(static_cast<std::size_t>(MinDigits - Length), '0');
  Out.append(Buffer, static_cast<std::size_t>(Length));
}

// A width or precision; -1 when there is none.
int ReadCount(const std::string& Fmt, std::size_t& I) {
  if (I >= Fmt.size() || !IsDigit(Fmt[I])) return -1;
  int Count = 0;
  for (; I < Fmt.size() && IsDigit(Fmt[I]); ++I) {
    Count = Count * 10 + (Fmt[I] - '0');
    // Checked after each digit, so Count is at most 100000 before the next multiplication and int
    // cannot overflow.
    if (Count > 100000) FormatError(Fmt);
  }
  return Count;
}

// ---- Conversions ----------------------------------------------------------------

enum class TParse { Ok, Invalid, OutOfRange };

// 10^0 .. 10^27, each exact in the 64-bit mantissa (5^27 < 2^64).
constexpr std::array<Extended, 28> kExactPow10 = [] {
  std::array<Extended, 28> P{};
  P[0] = 1;
  // Each product is itself exact, so no rounding error builds up along the table.
  for (std::size_t I = 1; I < P.size(); ++I) P[I] = P[I - 1] * 10;
  return P;
}();

// Created on first use and kept for the life of the process. It makes strtold_l expect '.'
// whatever locale the process has set.
locale_t CLocale() {
  static const locale_t Locale = newlocale(LC_ALL_MASK, "C", locale_t{});
  return Locale;
}

// One pass checks the grammar and gathers a decimal mantissa and exponent, from which the value is
// computed: "-12.5e1" gives Mantissa 125 and Exponent10 -1 + 1 = 0, so -125. On Invalid, Value is
// not assigned; on OutOfRange it holds an infinity.
TParse ParseFloat(std::string_view S, char Separator, Extended& Value) {
  std::size_t Begin = 0;
  std::size_t End = S.size();
  while (Begin < End && IsBlank(S[Begin])) ++Begin;
  while (End > Begin && IsBlank(S[End - 1])) --End;

  std::size_t I = Begin;
  bool Negative = false;
  if (I < End && (S[I] == '+' || S[I] == '-')) Negative = S[I++] == '-';
  // Up to 19 significant digits in Mantissa; Value = Mantissa * 10^Exponent10.
  std::uint64_t Mantissa = 0;
  // Nineteen digits fit in 64 bits (10^19 < 2^64), so Mantissa cannot overflow.
  int Significant = 0;
  int DigitCount = 0;
  long Exponent10 = 0;
  bool Truncated = false;
  bool SeenSeparator = false;
  for (; I < End; ++I) {
    const char C = S[I];
    if (IsDigit(C)) {
      ++DigitCount;
      // Leading zeros use up none of the 19 digits, but after the separator they still shift the
      // scale: "0.05" ends with Mantissa 5 and Exponent10 -2.
      if (Mantissa == 0 && C == '0') {
        if (SeenSeparator) --Exponent10;
      } else if (Significant < 19) {
        Mantissa = Mantissa * 10 + static_cast<std::uint64_t>(C - '0');
        ++Significant;
        if (SeenSeparator) --Exponent10;
      } else {
        // A digit beyond the nineteenth is dropped from Mantissa. Before the separator it still
        // multiplies the value by ten, hence the exponent step; Truncated then sends the text to
        // strtold_l.
        Truncated = true;
        if (!SeenSeparator) ++Exponent10;
      }
    } else if (C == Separator && !SeenSeparator) {
      SeenSeparator = true;
    } else {
      break;
    }
  }
  // Rejects a lone sign or separator, while "5." and ".5" both pass.
  if (DigitCount == 0) return TParse::Invalid;
  if (I < End) {
    if (S[I] != 'e' && S[I] != 'E') return TParse::Invalid;
    ++I;
    bool NegativeExponent = false;
    if (I < End && (S[I] == '+' || S[I] == '-')) NegativeExponent = S[I++] == '-';
    if (I == End) return TParse::Invalid;
    long Exponent = 0;
    for (; I < End; ++I) {
      if (!IsDigit(S[I])) return TParse::Invalid;
      // The exponent stops growing once it reaches a million, which prevents overflow and is far
      // beyond the type's range anyway. Later characters are still checked to be digits.
      if (Exponent < 1000000) Exponent = Exponent * 10 + (S[I] - '0');
    }
    Exponent10 += NegativeExponent ? -Exponent : Exponent;
  }

  // Zero is settled before scaling, so "0e999999" is 0 and not out of range. The sign is kept as
  // negative zero.
  if (Mantissa == 0) {
    Value = Negative ? -0.0L : 0.0L;
    return TParse::Ok;
  }
  if (!Truncated && Exponent10 >= -27 && Exponent10 <= 27) {
    // Both operands are exact, so the one rounding of the product or quotient is the
    // correctly rounded value.
    const auto M = static_cast<Extended>(Mantissa);
    Value = Exponent10 >= 0 ? M * kExactPow10[static_cast<std::size_t>(Exponent10)]
                            : M / kExactPow10[static_cast<std::size_t>(-Exponent10)];
  } else {
    // The text has passed the grammar above, so strtold reads exactly that form.
    std::string Plain(S.substr(Begin, End - Begin));
    for (char& C : Plain)
      if (C == Separator) C = '.';
    // Plain still carries its sign, so this branch returns before the negation below. A number too
    // small for the type is not an error: it comes back as the zero or tiny value strtold_l gives.
    Value = strtold_l(Plain.c_str(), nullptr, CLocale());
    if (std::isinf(Value)) return TParse::OutOfRange;
    return TParse::Ok;
  }
  if (Negative) Value = -Value;
  return TParse::Ok;
}

}  // namespace

void Abort() { throw EAbort("Operation aborted"); }

// Copies literal text up to each '%', then reads flag, width, precision and type in that order.
// Arguments are used strictly left to right, and any left over are ignored.
std::string Format(const std::string& Fmt, std::initializer_list<TVarRec> Args) {
  std::string Out;
  Out.reserve(Fmt.size() + 32);
  auto Arg = Args.begin();
  std::size_t I = 0;
  while (I < Fmt.size()) {
    const std::size_t Percent = Fmt.find('%', I);
    if (Percent == std::string::npos) {
      Out.append(Fmt, I, std::string::npos);
      break;
    }
    Out.append(Fmt, I, Percent - I);
    I = Percent + 1;
    // "%%" takes no argument.
    if (I < Fmt.size() && Fmt[I] == '%') {
      Out += '%';
      ++I;
      continue;
    }
    const bool LeftJustify = I < Fmt.size() && Fmt[I] == '-';
    if (LeftJustify) ++I;
    const int Width = ReadCount(Fmt, I);
    int Precision = -1;
    if (I < Fmt.size() && Fmt[I] == '.') {
      ++I;
      Precision = ReadCount(Fmt, I);
      // A point must be followed by digits: "%.f" is an error, not precision 0.
      if (Precision < 0) FormatError(Fmt);
    }
    // Covers both a format that ends inside a specifier and one with more specifiers than
    // arguments.
    if (I >= Fmt.size() || Arg == Args.end()) FormatError(Fmt);
    const char Type = static_cast<char>(Fmt[I] | 0x20);  // letters in either case
    ++I;
    const auto& Value = (Arg++)->Value();
    const std::size_t Start = Out.size();
    switch (Type) {
      case 'd':
        // Nothing is converted between kinds: "%d" with a double fails, and so does "%f" with an
        // int.
        if (!std::holds_alternative<std::int64_t>(Value)) FormatError(Fmt);
        AppendInteger(Out, std::get<std::int64_t>(Value), Precision);
        break;
      case 'f':
      case 'n':
      case 'm':
        if (!std::holds_alternative<Extended>(Value)) FormatError(Fmt);
        AppendFloat(Out, Type, std::get<Extended>(Value), Precision < 0 ? 2 : Precision, Width,
                    LeftJustify);
        continue;  // padded already
      case 's': {
        if (!std::holds_alternative<std::string>(Value)) FormatError(Fmt);
        const std::string& S = std::get<std::string>(Value);
        // The precision is a maximum here, counted in bytes: "%.3s" with "abcdef" gives "abc".
        Out.append(S, 0, Precision < 0 ? std::string::npos : static_cast<std::size_t>(Precision));
        break;
      }
      default: FormatError(Fmt);
    }
    // d and s append first and are padded afterwards; Start marks where this piece begins, so
    // right justification inserts the spaces there.
    const std::size_t Length = Out.size() - Start;
    if (Width > 0 && Length < static_cast<std::size_t>(Width)) {
      const std::size_t Padding = static_cast<std::size_t>(Width) - Length;
      if (LeftJustify)
        Out.append(Padding, ' ');
      else
        Out.insert(Start, Padding, ' ');
    }
  }
  return Out;
}

std::string FloatToStr(Extended Value) {
  if (std::isnan(Value)) return "NAN";
  if (std::isinf(Value)) return Value < 0 ? "-INF" : "INF";
  if (Value == 0) return "0";
  // Zero has returned already, since it has no first significant digit to scale from. For 1234.5
  // the digits trim to "12345" and Exponent is 3, so four digits precede the separator.
  const TDecimal D = RoundedDecimal(std::fabs(Value), 15);
  std::string Digits = std::to_string(D.Digits);
  const int Exponent = D.Exponent + 14;  // of the first digit
  while (Digits.size() > 1 && Digits.back() == '0') Digits.pop_back();
  const char Separator = FormatSettings().DecimalSeparator;

  std::string Out = Value < 0 ? "-" : "";
  // The choice rests on the exponent after rounding to 15 digits, not on Value itself.
  if (Exponent >= 15 || Exponent < -5) {
    Out += Digits[0];
    if (Digits.size() > 1) {
      Out += Separator;
      Out.append(Digits, 1, std::string::npos);
    }
    Out += 'E';
    Out += std::to_string(Exponent);
  } else if (Exponent >= 0) {
    const auto IntegerDigits = static_cast<std::size_t>(Exponent) + 1;
    // Trimming may have removed zeros that belong to the integer part: 1200 is left as "12" and
    // gets two back.
    if (Digits.size() <= IntegerDigits) {
      Out += Digits;
      Out.append(IntegerDigits - Digits.size(), '0');
    } else {
      Out.append(Digits, 0, IntegerDigits);
      Out += Separator;
      Out.append(Digits, IntegerDigits, std::string::npos);
    }
  } else {
    Out += '0';
    Out += Separator;
    // 0.05 has Exponent -2, so one zero stands between the separator and the 5.
    Out.append(static_cast<std::size_t>(-Exponent - 1), '0');
    Out += Digits;
  }
  return Out;
}

bool TryStrToFloat(std::string_view S, Extended& Value, const TFormatSettings& Settings) {
  Extended Result;
  // Parsing into a local leaves the caller's Value untouched on failure; a number out of range
  // also returns false.
  if (ParseFloat(S, Settings.DecimalSeparator, Result) != TParse::Ok) return false;
  Value = Result;
  return true;
}

bool TryStrToFloat(std::string_view S, Extended& Value) {
  return TryStrToFloat(S, Value, FormatSettings());
}

Extended StrToFloat(const std::string& S) {
  Extended Value;
  switch (ParseFloat(S, FormatSettings().DecimalSeparator, Value)) {
    case TParse::Ok: return Value;
    case TParse::OutOfRange: throw EConvertError("'" + S + "' is too large a number");
    case TParse::Invalid: break;
  }
  throw EConvertError("'" + S + "' is not a valid number");
}

// Unlike StrToFloat, trailing blanks are refused: " 12" is read, "12 " is not.
Integer StrToInt(const std::string& S) {
  std::size_t I = 0;
  while (I < S.size() && IsBlank(S[I])) ++I;
  bool Negative = false;
  if (I < S.size() && (S[I] == '+' || S[I] == '-')) Negative = S[I++] == '-';
  if (I == S.size()) throw EConvertError("'" + S + "' is not a valid integer");
  std::int64_t Magnitude = 0;
  for (; I < S.size(); ++I) {
    if (!IsDigit(S[I])) throw EConvertError("'" + S + "' is not a valid integer");
    // Magnitude stops growing once past the limit, so it cannot overflow, yet the loop runs on so
    // that a stray letter later is still reported as an invalid integer.
    if (Magnitude <= 2147483648) Magnitude = Magnitude * 10 + (S[I] - '0');
  }
  if (Magnitude > (Negative ? 2147483648 : 2147483647))
    throw EConvertError("'" + S + "' is outside the integer range -2147483648..2147483647");
  // The negation happens in 64 bits, where 2147483648 fits, before the result is narrowed.
  return static_cast<Integer>(Negative ? -Magnitude : Magnitude);
}

std::string IntToStr(std::int64_t Value) { return std::to_string(Value); }

std::string Trim(const std::string& S) {
  std::size_t Begin = 0;
  std::size_t End = S.size();
  while (Begin < End && IsBlank(S[Begin])) ++Begin;
  while (End > Begin && IsBlank(S[End - 1])) --End;
  // For text that is all blanks Begin has reached End, and the result is empty.
  return S.substr(Begin, End - Begin);
}

}  // namespace vcl
