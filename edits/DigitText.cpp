#include "edits/DigitText.h"

#include "vcl/SysUtils.h"

namespace zel {
namespace {

std::string WithoutAll(std::string Text, const std::string& Part) {
  if (Part.empty()) return Text;
  for (std::size_t At = Text.find(Part); At != std::string::npos; At = Text.find(Part, At))
    Text.erase(At, Part.size());
  return Text;
}

}  // namespace

std::string FormatStr(TZelDigitFormat DigitFormat, int Decimals) {
  const char Letter = DigitFormat == ZelDigit || DigitFormat == ZelUSD ? 'n'
                      : DigitFormat == ZelRMB                          ? 'm'
                                                                       : 'f';
  return "%32." + std::to_string(Decimals) + Letter;
}

long double TextToValue(const std::string& Text) {
  const std::string Trimmed = vcl::Trim(Text);
  if (Trimmed.empty() || Trimmed == "+" || Trimmed == "-") return 0;

  const vcl::TFormatSettings& Settings = vcl::FormatSettings();
  // A symbol such as "kr." or "Fr." holds a character the number keeps: it goes first,
  // as a whole.
  const std::string Rest = WithoutAll(Text, Settings.CurrencyString);
  std::string Kept;
  bool Opened = false;
  int NegativeMarks = 0;
  for (const char C : Rest) {
    if ((C >= '0' && C <= '9') || C == '+' || C == '-' || C == Settings.DecimalSeparator) {
      Kept += C;
    } else if (C == '(') {
      Opened = true;
    } else if (C == ')' && Opened) {
      ++NegativeMarks;  // "(1,234.50)", "($ 1,234.50)"
      Opened = false;
    }
  }
  // "1,234.50-", "1,234.50- $": a minus after the digits when it is the only sign.
  if (Kept.size() > 1 && Kept.back() == '-' && Kept.find_first_of("+-") == Kept.size() - 1) {
    Kept.pop_back();
    ++NegativeMarks;
  }
  // Two marks, or a mark beside a sign of its own, make a text that is no number.
  Kept.insert(0, static_cast<std::size_t>(NegativeMarks), '-');

  vcl::Extended Value;
  if (!vcl::TryStrToFloat(Kept, Value))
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
