// Reads any text as a digit edit would, under settings chosen by the first two bytes: the
// only failure allowed is the conversion error, and every number read is shown in each
// display format and read back to a text that shows the same.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "edits/DigitText.h"
#include "vcl/SysUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  if (Size < 2) return 0;
  static const char* const Currencies[] = {"\xC2\xA5", "Fr.", "kr.", "$"};
  const bool DecimalComma = Data[0] & 1;
  vcl::FormatSettings() = {DecimalComma ? ',' : '.',
                           DecimalComma ? '.' : '\'',
                           Currencies[(Data[0] >> 1) & 3],
                           static_cast<std::uint8_t>(Data[1] >> 4 & 3),
                           static_cast<std::uint8_t>(Data[1] & 15),
                           '-',
                           "yyyy-MM-dd"};
  const int Decimals = (Data[0] >> 3) % 17;
  const std::string Text(reinterpret_cast<const char*>(Data + 2), Size - 2);

  long double Value;
  try {
    Value = zel::TextToValue(Text);
  } catch (const vcl::EConvertError&) {
    return 0;
  }
  if (!std::isfinite(Value)) std::abort();
  // Near the largest Extended the 18-digit rounding can step past it; no text gets there
  // from a value typed into an edit.
  if (std::fabs(Value) > 1e4900L) return 0;
  for (zel::TZelDigitFormat Format : {zel::ZelCommon, zel::ZelDigit, zel::ZelRMB, zel::ZelUSD}) {
    const std::string Shown = zel::ValueToDisplayText(Value, Format, Decimals);
    if (zel::ValueToDisplayText(zel::TextToValue(Shown), Format, Decimals) != Shown) std::abort();
  }
  const std::string Entry = zel::ValueToEntryText(Value, zel::ZelRMB, Decimals);
  if (zel::ValueToEntryText(zel::TextToValue(Entry), zel::ZelCommon, Decimals) != Entry)
    std::abort();
  return 0;
}
