// Conversions of integers to and from doubles.
#include <algorithm>
#include <cmath>

#include "eval/errors.h"
#include "types/bignum_digits.h"

namespace koral {

namespace {

BigInt bigIntFromUint64(uint64_t magnitude, bool negative) {
  BigInt result;
  for (; magnitude != 0; magnitude >>= 16) result.magnitude.push_back(uint16_t(magnitude));
  result.negative = negative && !result.isZero();
  return result;
}

// The value of a magnitude of at most 64 bits.
uint64_t magnitudeToUint64(const Digits& digits) {
  uint64_t value = 0;
  for (size_t i = digits.size(); i-- > 0;) value = (value << 16) | digits[i];
  return value;
}

// True when any of the lowest `bits` bits of the magnitude is 1.
bool lowBitsNonZero(const Digits& digits, uint64_t bits) {
  size_t whole = std::min<uint64_t>(bits / 16, digits.size());
  for (size_t i = 0; i < whole; i++)
    if (digits[i] != 0) return true;
  uint32_t partial = bits % 16;
  return whole < digits.size() && partial != 0 && (digits[whole] & ((1u << partial) - 1)) != 0;
}

// A magnitude of 55 to 64 significant bits whose lowest bit also records
// whether anything nonzero was cut off, so that converting it to a double
// rounds exactly as rounding the whole value would.
double roundedToDouble(const Digits& top, bool inexact) {
  return double(magnitudeToUint64(top) | (inexact ? 1 : 0));
}

}  // namespace

uint64_t magnitudeBitLength(const Digits& magnitude) {
  if (magnitude.empty()) return 0;
  uint32_t top = magnitude.back();
  int topBits = 0;
  for (; top != 0; top >>= 1) topBits++;
  return (magnitude.size() - 1) * 16 + topBits;
}

double bignumToDouble(const BigInt& value) {
  uint64_t length = magnitudeBitLength(value.magnitude);
  double x;
  if (length <= 64) {
    x = double(magnitudeToUint64(value.magnitude));
  } else if (length > 1024) {
    x = HUGE_VAL;
  } else {
    int cut = int(length - 64);
    BigInt top = shiftBignum(BigInt{false, value.magnitude}, -cut);
    x = std::ldexp(roundedToDouble(top.magnitude, lowBitsNonZero(value.magnitude, cut)), cut);
  }
  return value.negative ? -x : x;
}

double ratioToDouble(Node* ratio) {
  Node* numerator = ratio->car;
  Node* denominator = ratio->cdr;
  if (fixnump(numerator) && fixnump(denominator))
    return double(numerator->fixnum) / double(denominator->fixnum);
  BigInt p = integerValue(numerator);
  BigInt q = integerValue(denominator);
  // Scale so that the integer quotient has 62 or 63 bits.
  int64_t scale =
      int64_t(magnitudeBitLength(q.magnitude)) - int64_t(magnitudeBitLength(p.magnitude)) + 62;
  // Beyond these scales the quotient is below the smallest or above the largest double.
  if (scale > 1200) return p.negative ? -0.0 : 0.0;
  if (scale < -1200) return p.negative ? -HUGE_VAL : HUGE_VAL;
  BigInt magnitude{false, p.magnitude};
  BigInt divisor{false, q.magnitude};
  if (scale >= 0) {
    magnitude = shiftBignum(magnitude, int32_t(scale));
  } else {
    divisor = shiftBignum(divisor, int32_t(-scale));
  }
  BigInt remainder;
  BigInt quotient = divideBignums(magnitude, divisor, remainder);
  double x = std::ldexp(roundedToDouble(quotient.magnitude, !remainder.isZero()), int(-scale));
  return p.negative ? -x : x;
}

BigInt doubleToInteger(double x) {
  if (!std::isfinite(x)) badArgument(makeFlonum(x));
  double whole = std::trunc(x);
  if (std::fabs(whole) < 9223372036854775808.0) return bigIntFromInt64(int64_t(whole));
  int exponent;
  double mantissa = std::frexp(std::fabs(whole), &exponent);
  // exponent >= 64: the 64-bit mantissa integer shifted left by exponent - 64.
  BigInt top = bigIntFromUint64(uint64_t(std::ldexp(mantissa, 64)), whole < 0);
  return shiftBignum(top, exponent - 64);
}

}  // namespace koral
