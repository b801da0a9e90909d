// Reads any text with StrToInt: the only failure allowed is the conversion error, a number
// read is the text's own (written back by IntToStr it is the text without blanks, plus sign
// and leading zeros), and every text of the accepted form within 32 bits is read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "vcl/SysUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const std::string Text(reinterpret_cast<const char*>(Data), Size);
  // The accepted form, read independently: blanks, a sign, digits to the end.
  std::size_t I = 0;
  while (I < Text.size() && static_cast<unsigned char>(Text[I]) <= 32) ++I;
  const bool Negative = I < Text.size() && Text[I] == '-';
  if (I < Text.size() && (Text[I] == '+' || Text[I] == '-')) ++I;
  const std::size_t FirstDigit = I;
  while (I < Text.size() && Text[I] >= '0' && Text[I] <= '9') ++I;
  std::string Digits = Text.substr(FirstDigit, I - FirstDigit);
  const bool Form = !Digits.empty() && I == Text.size();
  Digits.erase(0, Digits.find_first_not_of('0'));
  if (Digits.empty() && Form) Digits = "0";
  const std::string Expected = (Negative && Digits != "0" ? "-" : "") + Digits;
  const bool InRange = Digits.size() < 10 ||
                       (Digits.size() == 10 && Digits <= (Negative ? "2147483648" : "2147483647"));

  vcl::Integer Value;
  try {
    Value = vcl::StrToInt(Text);
  } catch (const vcl::EConvertError&) {
    if (Form && InRange) std::abort();
    return 0;
  }
  if (!Form || !InRange || vcl::IntToStr(Value) != Expected) std::abort();
  return 0;
}
