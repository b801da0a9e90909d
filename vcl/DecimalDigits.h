// The decimal digits of an Extended as Format's fixed-point specifiers need them: the
// value taken to 18 significant digits (correctly rounded), then to a number of places.
#pragma once

#include <cstdint>

#include "vcl/SysUtils.h"

namespace vcl {

// A non-negative finite value as Digits * 10^Exponent.
struct TDecimal {
  std::uint64_t Digits;
  int Exponent;
};

// Nearest 18-digit decimal of Magnitude (>= 0, finite): 10^17 <= Digits < 10^18, or
// Digits = 0 for zero; an exact tie goes to the even digit. 18 digits is the most with
// which every decimal survives a trip through the 64-bit mantissa and back, so a number
// typed with up to 18 significant digits comes out as it was typed.
TDecimal Decimal18(Extended Magnitude);

// Nearest decimal of Magnitude (> 0, finite) with Significant (1..19) digits, ties to even;
// exact, through the C library, for the routines that are not on a hot path.
TDecimal RoundedDecimal(Extended Magnitude, int Significant);

// The digits of Magnitude (>= 0, finite) with Decimals places after its 18-digit
// rounding, halves away from zero: LeadingZeros zeros, the Length digits of Significant,
// TrailingZeros zeros; Count() >= Decimals + 1, and the last Decimals digits are the
// fraction. Length is 0 when the value rounds to zero.
struct TFixedDigits {
  char Significant[20];
  int Length;
  int LeadingZeros;
  int TrailingZeros;
  int Count() const { return LeadingZeros + Length + TrailingZeros; }
  char At(int Position) const {
    const int I = Position - LeadingZeros;
    return I >= 0 && I < Length ? Significant[I] : '0';
  }
};
TFixedDigits FixedDigits(Extended Magnitude, int Decimals);

}  // namespace vcl
