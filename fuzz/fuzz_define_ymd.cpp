// Reads any text as a masked date text: the only failure allowed is the conversion error,
// and whatever reads as a date that fits the mask is written and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "edits/DateMask.h"
#include "vcl/SysUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  if (Size == 0) return 0;
  const auto Order = static_cast<zel::TZelDateOrder>(Data[0] % 3);
  const auto Separator = static_cast<zel::TZelDateSeparator>((Data[0] / 3) % 2);
  const std::string Text(reinterpret_cast<const char*>(Data + 1), Size - 1);
  std::uint16_t Year = 0, Month = 0, Day = 0;
  try {
    zel::DefineYMD(Order, Text, Year, Month, Day);
  } catch (const vcl::EConvertError&) {
    return 0;
  }
  if (Year > 9999 || Month > 99 || Day > 99) return 0;
  std::uint16_t Y = 0, M = 0, D = 0;
  zel::DefineYMD(Order, zel::DefineDateText(Order, Separator, Year, Month, Day), Y, M, D);
  if (Y != Year || M != Month || D != Day) std::abort();
  return 0;
}
