// Conversions of integers to and from doubles and text.
#include <algorithm>
#include <cmath>
#include <new>

#include "eval/errors.h"
#include "types/bignum_digits.h"

namespace koral {

namespace {

constexpr size_t TEXT_SIZE_LIMIT = 1000000;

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

// Radix digits that fit in one 16-bit digit: the largest e with radix^e <= 65536.
int digitsPerChunk(int radix, uint32_t& chunkBase) {
  int e = 0;
  chunkBase = 1;
  while (chunkBase * radix <= DIGIT_BASE) {
    chunkBase *= radix;
    e++;
  }
  return e;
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

BigInt parseBignum(const char* text, int radix) {
  BigInt result;
  bool negative = *text == '-';
  if (*text == '-' || *text == '+') text++;
  while (*text == '0') text++;
  uint32_t chunkBase;
  int chunkDigits = digitsPerChunk(radix, chunkBase);
  uint32_t chunk = 0;
  uint32_t scale = 1;
  int collected = 0;
  for (; *text; text++) {
    int c = *text >= 'a' && *text <= 'z' ? *text - 'a' + 'A' : *text;
    chunk = chunk * radix + (c > '9' ? c - 55 : c - 48);
    scale *= radix;
    if (++collected == chunkDigits) {
      multiplyAddSmall(result.magnitude, scale, chunk);
      chunk = collected = 0;
      scale = 1;
    }
  }
  if (collected > 0) multiplyAddSmall(result.magnitude, scale, chunk);
  result.negative = negative && !result.isZero();
  return result;
}

std::string formatBignum(const BigInt& value, int radix) {
  size_t digitCount = std::max<size_t>(value.magnitude.size(), 2);
  if (size_t(std::log(65536.0) * double(digitCount) / std::log(double(radix))) + 3 >
      TEXT_SIZE_LIMIT)
    signalError("bignum too large to convert to string");
  if (value.isZero()) return "0";
  uint32_t chunkBase;
  int chunkDigits = digitsPerChunk(radix, chunkBase);
  std::string text;
  try {
    Digits rest = value.magnitude;
    do {
      uint32_t chunk = divideSmall(rest, chunkBase);
      for (int i = 0; i < chunkDigits && (chunk != 0 || !rest.empty()); i++) {
        uint32_t digit = chunk % radix;
        text.push_back(char(digit < 10 ? '0' + digit : 'A' + digit - 10));
        chunk /= radix;
      }
    } while (!rest.empty());
  } catch (const std::bad_alloc&) {
    signalError("memory allocation failure in bignum calculations");
  }
  if (value.negative) text.push_back('-');
  std::reverse(text.begin(), text.end());
  return text;
}

}  // namespace koral
