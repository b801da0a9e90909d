// Reads any text with StrToFloat, the decimal separator chosen by the first byte: the only
// failure allowed is the conversion error, and every number read is the one the C library
// reads from the same text.
#include <locale.h>

#include <clocale>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "vcl/SysUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  if (Size < 1) return 0;
  const char Separator = Data[0] & 1 ? ',' : '.';
  vcl::FormatSettings().DecimalSeparator = Separator;
  const std::string Text(reinterpret_cast<const char*>(Data + 1), Size - 1);
  vcl::Extended Value;
  try {
    Value = vcl::StrToFloat(Text);
  } catch (const vcl::EConvertError&) {
    return 0;
  }
  vcl::Extended Again;
  if (!vcl::TryStrToFloat(Text, Again) || Again != Value) std::abort();

  std::string Plain = vcl::Trim(Text);
  for (char& C : Plain)
    if (C == Separator) C = '.';
  static const locale_t C = newlocale(LC_ALL_MASK, "C", locale_t{});
  char* End = nullptr;
  const long double Expected = strtold_l(Plain.c_str(), &End, C);
  if (End != Plain.c_str() + Plain.size() || !std::isfinite(Value) || Expected != Value ||
      std::signbit(Expected) != std::signbit(Value))
    std::abort();
  return 0;
}
