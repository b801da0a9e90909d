// The date check of the drop-down date edit: is its "YYYY-MM-DD" text empty, a date,
// or a date that the edit refuses when the focus leaves it?
#pragma once

#include <cstdint>
#include <string>

#include "vcl/SysUtils.h"

namespace zel {

enum TDateTextCheck : std::uint8_t {
  dcEmpty,         // the empty date text "    -  -  "
  dcValid,         // a date from 1900 on
  dcOutOfRange,    // year before 1900, month not 1..12 or day not 1..31
  dcPastMonthEnd,  // a day the month does not have (2023-02-29, 2023-04-31)
};

// The text of an edit that holds no date.
inline constexpr const char* EmptyDateText = "    -  -  ";

// Looks at the text only. A group that is blank or has a blank after a digit (a partly
// typed date) raises vcl::EConvertError from the integer conversion.
TDateTextCheck CheckDateText(const std::string& Text);

// The date the text names, read from the same three digit groups whatever the locale's date
// format; vcl::EConvertError for a group that does not read or a day the calendar lacks.
vcl::TDateTime DateOfText(const std::string& Text);

}  // namespace zel
