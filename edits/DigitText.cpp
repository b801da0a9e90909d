#include "edits/DigitText.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "vcl/SysUtils.h"

namespace zel {
namespace {

bool IsBlank(char C) { return static_cast<unsigned char>(C) <= 32; }

}  // namespace

std::string FormatStr(TZelDigitFormat DigitFormat, int Decimals) {
  char Buffer[24] = "%32.";
  char* End = std::to_chars(Buffer + 4, Buffer + sizeof Buffer - 1, Decimals).ptr;
  *End++ = DigitFormat == ZelDigit || DigitFormat == ZelUSD ? 'n'
           : DigitFormat == ZelRMB                          ? 'm'
                                                            : 'f';
  return std::string(Buffer, End);
}

long double TextToValue(const std::string& Text) {
  std::size_t Begin = 0;
  std::size_t End = Text.size();
  while (Begin < End && IsBlank(Text[Begin])) ++Begin;
  while (End > Begin && IsBlank(Text[End - 1])) --End;
  if (End - Begin == 0 || (End - Begin == 1 && (Text[Begin] == '+' || Text[Begin] == '-')))
    return 0;

  const vcl::TFormatSettings& Settings = vcl::FormatSettings();
  // A symbol such as "kr." or "Fr." holds a character the number keeps, so each
  // occurrence of it is passed over whole.
  const std::string_view Currency = Settings.CurrencyString;
  // Held apart from Settings: the stores into Kept below may alias it, so the compiler
  // would otherwise load the separator again for every character.
  const char Decimal = Settings.DecimalSeparator;
  // The kept characters go after two places held for the negative marks; a text of
  // ordinary length is sorted on the stack.
  char Small[64];
  std::string Large;
  char* Kept = Small;
  if (Text.size() + 2 > sizeof Small) {
    Large.resize(Text.size() + 2);
    Kept = Large.data();
  }
  std::size_t Length = 2;
  int Signs = 0;
  bool Opened = false;
  int NegativeMarks = 0;
  for (std::size_t I = 0; I < Text.size(); ++I) {
    const char C = Text[I];
    if (!Currency.empty() && C == Currency[0] && Text.compare(I, Currency.size(), Currency) == 0) {
      I += Currency.size() - 1;
    } else if ((C >= '0' && C <= '9') || C == Decimal) {
      Kept[Length++] = C;
    } else if (C == '+' || C == '-') {
      Kept[Length++] = C;
      ++Signs;
    } else if (C == '(') {
      Opened = true;
    } else if (C == ')' && Opened) {
      ++NegativeMarks;  // "(1,234.50)", "($ 1,234.50)"
      Opened = false;
    }
  }
  // "1,234.50-", "1,234.50- $": a minus after the digits when it is the only sign.
  if (Length > 3 && Kept[Length - 1] == '-' && Signs == 1) {
    --Length;
    ++NegativeMarks;
  }
  // Two marks, or a mark beside a sign of its own, make a text that is no number.
  const std::size_t Start = 2 - static_cast<std::size_t>(std::min(NegativeMarks, 2));
  std::fill(Kept + Start, Kept + 2, '-');

  vcl::Extended Value;
  if (!vcl::TryStrToFloat(std::string_view(Kept + Start, Length - Start), Value, Settings))
    throw vcl::EConvertError("'" + Text + "' is not a valid number");
  return Value;
}

std::string ValueToDisplayText(long double Value, TZelDigitFormat DigitFormat, int Decimals) {
  std::string Text = vcl::Trim(vcl::Format(FormatStr(DigitFormat, Decimals), {Value}));
  if (DigitFormat == ZelUSD) Text.insert(0, 1, '$');
  return Text;
}

std::string ValueToEntryText(long double Value, TZelDigitFormat DigitFormat, int Decimals) {
  std::string Specifier = FormatStr(DigitFormat, Decimals);
  Specifier.back() = 'f';
  return vcl::Trim(vcl::Format(Specifier, {Value}));
}

}  // namespace zel
