// The text rules of the digit edits: the Format specifier of a display format, the text
// shown without the focus (display text) and while typing (entry text), and the number
// read back from whatever text the edit holds.
#pragma once

#include <cstdint>
#include <string>

namespace zel {

// Ordinals are stored with forms; keep the order.
enum TZelDigitFormat : std::uint8_t { ZelCommon, ZelDigit, ZelRMB, ZelUSD };

// "%32.<Decimals><letter>": f for ZelCommon, n for ZelDigit and ZelUSD, m for ZelRMB.
std::string FormatStr(TZelDigitFormat DigitFormat, int Decimals);

// The number in Text. The currency string, thousands separators, "$", blanks and any
// other character but sign, digits and the decimal separator are ignored; parentheses or
// a minus after the digits mark a negative amount, as the currency layouts write them.
// Blank, "+" and "-" read as 0. vcl::EConvertError when what remains is no number.
long double TextToValue(const std::string& Text);

// The trimmed rendering of FormatStr, with "$" in front for ZelUSD (before any minus).
std::string ValueToDisplayText(long double Value, TZelDigitFormat DigitFormat, int Decimals);

// Plain fixed point with Decimals places, whatever the display format.
std::string ValueToEntryText(long double Value, TZelDigitFormat DigitFormat, int Decimals);

}  // namespace zel
