// Number conversions with the programs' rounding and overflow rules.
//
// Rounding to a whole number always sends halves to the even neighbour (2.5 -> 2, 3.5 -> 4);
// only Int rounds down. A result outside the target type raises Overflow, as does NaN or an
// infinity.
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <utility>

#include "platform/app_error.h"

namespace platform {

// The turn the programs take for a full circle; their phases wrap at this value, not at 2 pi.
inline constexpr double kTwoPi = 6.28318530717958;

// Nearest whole number, halves to even (the default floating-point rounding mode).
inline double RoundEven(double x) {
  return std::nearbyint(x);
}

// Largest whole number not above x.
inline double Int(double x) {
  return std::floor(x);
}

// x rounded halves-to-even into T; Overflow when it does not fit or is not a number.
template <std::integral T>
T RoundTo(double x) {
  const double r = std::nearbyint(x);
  // Compare against the exact bounds; NaN fails both tests.
  if (!(r >= static_cast<double>(std::numeric_limits<T>::min()) &&
        r <= static_cast<double>(std::numeric_limits<T>::max()))) {
    throw AppError(ErrorNumber::Overflow);
  }
  return static_cast<T>(r);
}

inline int32_t CLng(double x) {
  return RoundTo<int32_t>(x);
}
inline int16_t CInt(double x) {
  return RoundTo<int16_t>(x);
}

// A whole number narrowed to T; Overflow when it does not fit.
template <std::integral T, std::integral From>
T Narrow(From value) {
  if (!std::in_range<T>(value)) throw AppError(ErrorNumber::Overflow);
  return static_cast<T>(value);
}

// Whole-number division truncating towards zero; Division by zero when b is 0,
// Overflow when the quotient does not fit (the lowest value divided by -1).
template <std::integral T>
T CheckedDiv(T a, T b) {
  if (b == 0) throw AppError(ErrorNumber::DivisionByZero);
  if constexpr (std::is_signed_v<T>) {
    if (a == std::numeric_limits<T>::min() && b == -1) throw AppError(ErrorNumber::Overflow);
  }
  return a / b;
}

}  // namespace platform
