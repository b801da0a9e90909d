#include "vcl/DecimalDigits.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdio>
#include <cstring>

namespace vcl {
namespace {

using UInt128 = unsigned __int128;

constexpr std::uint64_t kLow = 100000000000000000ULL;    // 10^17
constexpr std::uint64_t kHigh = 1000000000000000000ULL;  // 10^18
constexpr int kMaxPow5 = 27;                             // 5^27 < 2^63

constexpr std::array<std::uint64_t, kMaxPow5 + 1> kPow5 = [] {
  std::array<std::uint64_t, kMaxPow5 + 1> P{};
  P[0] = 1;
  for (int I = 1; I <= kMaxPow5; ++I) P[I] = P[I - 1] * 5;
  return P;
}();

constexpr std::array<std::uint64_t, 19> kPow10 = [] {
  std::array<std::uint64_t, 19> P{};
  P[0] = 1;
  for (int I = 1; I <= 18; ++I) P[I] = P[I - 1] * 10;
  return P;
}();

int BitWidth(UInt128 X) {
  const auto High = static_cast<std::uint64_t>(X >> 64);
  return High ? 64 + std::bit_width(High) : std::bit_width(static_cast<std::uint64_t>(X));
}

// floor(M * 2^E * 10^S) and where the dropped fraction lies against one half
// (-1 below, 0 exactly, 1 above). False when the 128-bit integers cannot hold the
// computation; the caller then takes the slow exact path.
struct TScaled {
  std::uint64_t Floor;  // saturated at 2^64 - 1
  int HalfOrder;
};

bool Scale(std::uint64_t M, int E, int S, TScaled& Result) {
  // M * 2^E * 10^S = (N / D) * 2^Shift, with 10^S split into 5^S * 2^S.
  if (S > kMaxPow5 || -S > kMaxPow5) return false;
  UInt128 N = M;
  UInt128 D = 1;
  if (S >= 0)
    N *= kPow5[S];
  else
    D = kPow5[-S];
  const int Shift = E + S;
  if (Shift >= 0) {
    if (BitWidth(N) + Shift > 127) return false;
    N <<= Shift;
  } else {
    if (BitWidth(D) - Shift > 126) return false;
    D <<= -Shift;
  }
  // Below 10^18 the divisor is a power of two: a shift, not a 128-bit division.
  const bool PowerOfTwo = (D & (D - 1)) == 0;
  const UInt128 Q = PowerOfTwo ? N >> (BitWidth(D) - 1) : N / D;
  const UInt128 Twice = (PowerOfTwo ? N & (D - 1) : N % D) * 2;
  Result.Floor = (Q >> 64) ? ~std::uint64_t{0} : static_cast<std::uint64_t>(Q);
  Result.HalfOrder = Twice < D ? -1 : (Twice == D ? 0 : 1);
  return true;
}

}  // namespace

TDecimal RoundedDecimal(Extended Magnitude, int Significant) {
  char Buffer[64];
  std::snprintf(Buffer, sizeof Buffer, "%.*Le", Significant - 1, Magnitude);
  // The digits are read whatever the process's LC_NUMERIC makes the decimal point.
  std::uint64_t Digits = 0;
  const char* P = Buffer;
  for (; *P && *P != 'e'; ++P)
    if (*P >= '0' && *P <= '9') Digits = Digits * 10 + static_cast<std::uint64_t>(*P - '0');
  int Exponent = 0;
  std::from_chars(P + (P[1] == '+' ? 2 : 1), Buffer + std::strlen(Buffer), Exponent);
  return {Digits, Exponent - (Significant - 1)};
}

TDecimal Decimal18(Extended Magnitude) {
  if (Magnitude == 0) return {0, 0};
  // x87 extended: 64-bit mantissa with an explicit integer bit, then sign and exponent.
  unsigned char Bytes[sizeof(Extended)];
  std::memcpy(Bytes, &Magnitude, sizeof Bytes);
  std::uint64_t M;
  std::uint16_t SignExponent;
  std::memcpy(&M, Bytes, sizeof M);
  std::memcpy(&SignExponent, Bytes + 8, sizeof SignExponent);
  const int Biased = SignExponent & 0x7fff;
  int E = (Biased == 0 ? 1 : Biased) - 16383 - 63;  // Magnitude = M * 2^E
  const int Zeros = std::countr_zero(M);
  M >>= Zeros;
  E += Zeros;

  const int Log2 = std::bit_width(M) - 1 + E;
  // floor(Log2 * log10(2)), the decimal exponent or one below it; the loop corrects it.
  int S = 17 - ((Log2 * 78913) >> 18);
  for (int Attempt = 0; Attempt < 3; ++Attempt) {
    TScaled R;
    if (!Scale(M, E, S, R)) break;
    if (R.Floor >= kHigh) {
      --S;
      continue;
    }
    if (R.Floor < kLow) {
      ++S;
      continue;
    }
    std::uint64_t Q = R.Floor;
    if (R.HalfOrder > 0 || (R.HalfOrder == 0 && (Q & 1))) ++Q;
    if (Q == kHigh) {
      Q = kLow;
      --S;
    }
    return {Q, -S};
  }
  // Beyond what 128-bit integers hold the C library's conversion, exact but slower.
  return RoundedDecimal(Magnitude, 18);
}

TFixedDigits FixedDigits(Extended Magnitude, int Decimals) {
  const TDecimal D = Decimal18(Magnitude);
  // Magnitude * 10^Decimals = D.Digits * 10^Places
  const int Places = D.Exponent + Decimals;
  std::uint64_t Rounded = D.Digits;
  TFixedDigits Result{};
  if (Places >= 0) {
    Result.TrailingZeros = Places;
  } else if (-Places > 18) {
    Rounded = 0;
  } else {
    const std::uint64_t Unit = kPow10[-Places];
    Rounded = D.Digits / Unit;
    if (D.Digits % Unit >= Unit / 2) ++Rounded;
  }
  if (Rounded == 0) {
    Result.LeadingZeros = Decimals + 1;
    Result.TrailingZeros = 0;
    return Result;
  }
  Result.Length = static_cast<int>(
      std::to_chars(Result.Significant, Result.Significant + sizeof Result.Significant, Rounded)
          .ptr -
      Result.Significant);
  const int Shown = Result.Length + Result.TrailingZeros;
  if (Shown < Decimals + 1) Result.LeadingZeros = Decimals + 1 - Shown;
  return Result;
}

}  // namespace vcl
