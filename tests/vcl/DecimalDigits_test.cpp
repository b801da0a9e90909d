/*
 * Checks the conversion of an Extended to 18 decimal digits with an exponent, and the conversion
 * to a fixed number of decimals. The first is compared with a second, exact routine over a wide
 * range of bit patterns, and its ties are checked with chosen integers. The second is checked
 * against a table.
 */
#include "vcl/DecimalDigits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace vcl {
namespace {

// Builds the 80-bit x87 format from its parts: eight bytes of mantissa, then two of sign and
// exponent, lowest byte first. Bytes beyond these ten are set to zero.
Extended FromBits(std::uint64_t Mantissa, std::uint16_t Exponent) {
  Extended Value = 0;
  unsigned char Bytes[sizeof(Extended)] = {};
  std::memcpy(Bytes, &Mantissa, 8);
  std::memcpy(Bytes + 8, &Exponent, 2);
  std::memcpy(&Value, Bytes, sizeof Bytes);
  return Value;
}

void ExpectSameAsTheCLibrary(Extended V) {
  const TDecimal Fast = Decimal18(V);
  const TDecimal Exact = RoundedDecimal(V, 18);
  ASSERT_EQ(Fast.Digits, Exact.Digits) << static_cast<double>(V);
  ASSERT_EQ(Fast.Exponent, Exact.Exponent) << static_cast<double>(V);
}

// The 128-bit road must agree with the C library's exact conversion everywhere: random
// mantissas over every exponent, short mantissas (values typed with few digits), and the
// neighbours of powers of ten where the digit count changes.
TEST(Decimal18, AgreesWithTheExactConversion) {
  std::mt19937_64 Random(20240229);
  // Exponent 0 belongs to zero and denormals and 0x7fff to infinities and NaNs, so both are left
  // out here.
  for (int Exponent = 1; Exponent < 0x7fff; Exponent += 3) {
    for (int I = 0; I < 8; ++I) {
      // The format stores the leading 1 of a normal number as a real bit, so it has to be set.
      const std::uint64_t Mantissa = Random() | (std::uint64_t{1} << 63);
      ExpectSameAsTheCLibrary(FromBits(Mantissa, static_cast<std::uint16_t>(Exponent)));
      // Shifting down and up again clears the low I * 8 bits; at I = 7 only the top 8 remain.
      ExpectSameAsTheCLibrary(FromBits((std::uint64_t{1} << 63) | (Mantissa >> (I * 8) << (I * 8)),
                                       static_cast<std::uint16_t>(Exponent)));
    }
  }
  for (int P = -60; P <= 60; ++P) {
    const Extended Power = std::pow(10.0L, P);
    ExpectSameAsTheCLibrary(Power);
    ExpectSameAsTheCLibrary(std::nextafter(Power, 0.0L));
    ExpectSameAsTheCLibrary(std::nextafter(Power, 1e4000L));
  }
  for (int Shift = 0; Shift < 64; ++Shift)
    ExpectSameAsTheCLibrary(FromBits((Random() >> Shift) | 1, 0));
  ExpectSameAsTheCLibrary(std::numeric_limits<Extended>::denorm_min());
  ExpectSameAsTheCLibrary(std::numeric_limits<Extended>::min());
  ExpectSameAsTheCLibrary(std::numeric_limits<Extended>::max());
}

TEST(Decimal18, ExactTiesGoToTheEvenDigit) {
  // 19-digit integers are exact in the 64-bit mantissa.
  EXPECT_EQ(Decimal18(1000000000000000005.0L).Digits, 100000000000000000u);
  // To 18 digits this is 100000000000000001.5, a tie, and the even neighbour ends in 2.
  EXPECT_EQ(Decimal18(1000000000000000015.0L).Digits, 100000000000000002u);
  EXPECT_EQ(Decimal18(1000000000000000015.0L).Exponent, 1);
  // 999999999999999999.5 rounds up to 10^18, which has 19 digits, so one more zero moves into the
  // exponent.
  EXPECT_EQ(Decimal18(9999999999999999995.0L).Digits, 100000000000000000u);  // carry
  EXPECT_EQ(Decimal18(9999999999999999995.0L).Exponent, 2);
  EXPECT_EQ(Decimal18(0).Digits, 0u);
}

TEST(FixedDigits, RoundsHalvesAwayAndPadsWithZeros) {
  struct Case {
    Extended Value;
    int Decimals;
    const char* Digits;
    bool NonZero;
  } Cases[] = {
      {0, 2, "000", false},
      {0.5L, 0, "1", true},
      {0.49L, 0, "0", false},
      {9.995L, 2, "1000", true},
      {0.001L, 2, "000", false},
      {0.005L, 2, "001", true},
      {1e-30L, 16, "00000000000000000", false},
      {12.5L, 3, "12500", true},
      {1e20L, 0, "100000000000000000000", true},
      {5e-17L, 16, "00000000000000001", true},  // the first digit decides at 18 places out
      {4.9e-17L, 16, "00000000000000000", false},
  };
  for (const Case& C : Cases) {
    const TFixedDigits D = FixedDigits(C.Value, C.Decimals);
    std::string Digits;
    for (int I = 0; I < D.Count(); ++I) Digits += D.At(I);
    EXPECT_EQ(Digits, C.Digits);
    // A result of zero has Length 0, though At still gives its zeros: 0 with two decimals reads
    // 000.
    EXPECT_EQ(D.Length > 0, C.NonZero) << C.Digits;
  }
}

}  // namespace
}  // namespace vcl
