// Checks any text as the drop-down date edit would: the only failure allowed is the
// conversion error. A text of the form DDDD-DD-DD in digits is also held against the
// calendar of EncodeDate.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "dateedit/DateCheck.h"
#include "vcl/SysUtils.h"

namespace {

bool AllDigits(const std::string& S, std::size_t Start, std::size_t Length, int& Value) {
  Value = 0;
  for (std::size_t I = Start; I < Start + Length; ++I) {
    if (S[I] < '0' || S[I] > '9') return false;
    Value = Value * 10 + (S[I] - '0');
  }
  return true;
}

bool IsCalendarDate(int Year, int Month, int Day) {
  try {
    vcl::EncodeDate(static_cast<vcl::Word>(Year), static_cast<vcl::Word>(Month),
                    static_cast<vcl::Word>(Day));
    return true;
  } catch (const vcl::EConvertError&) {
    return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const std::string Text(reinterpret_cast<const char*>(Data), Size);
  zel::TDateTextCheck Result;
  try {
    Result = zel::CheckDateText(Text);
  } catch (const vcl::EConvertError&) {
    return 0;
  }
  int Year, Month, Day;
  if (Text.size() != 10 || !AllDigits(Text, 0, 4, Year) || !AllDigits(Text, 5, 2, Month) ||
      !AllDigits(Text, 8, 2, Day))
    return 0;
  const bool InRange = Year >= 1900 && Month >= 1 && Month <= 12 && Day >= 1 && Day <= 31;
  const zel::TDateTextCheck Expected = !InRange                           ? zel::dcOutOfRange
                                       : IsCalendarDate(Year, Month, Day) ? zel::dcValid
                                                                          : zel::dcPastMonthEnd;
  if (Result != Expected) std::abort();
  return 0;
}
