// Bitwise operations and shifts with two's-complement semantics, computed on
// sign-and-magnitude values.
#include <algorithm>
#include <utility>

#include "eval/errors.h"
#include "types/bignum_digits.h"

namespace koral {

namespace {

// Upper bound, in 16-bit digits, on a left shift's result, checked before any digit is allocated.
constexpr int64_t SHIFT_DIGIT_LIMIT = 2000000;

// Combines one digit of each two's-complement operand; each result is cast to uint16_t because ~
// works on the int-promoted value and would set the high bits.
uint16_t applyBitOp(BitOp op, uint16_t x, uint16_t y) {
  switch (op) {
    case BitOp::And:
      return x & y;
    case BitOp::Ior:
      return x | y;
    case BitOp::Xor:
      return x ^ y;
    case BitOp::Eqv:
      return uint16_t(~(x ^ y));
    case BitOp::Nand:
      return uint16_t(~(x & y));
    case BitOp::Nor:
      return uint16_t(~(x | y));
    case BitOp::AndC1:
      return uint16_t(~x & y);
    case BitOp::AndC2:
      return uint16_t(x & ~y);
    case BitOp::OrC1:
      return uint16_t(~x | y);
    case BitOp::OrC2:
      return uint16_t(x | ~y);
  }
  return 0;
}

}  // namespace

// Negates by inverting every digit and adding 1 with the carry run through all of them; for
// example, -1 at length 2 gives {0xFFFF, 0xFFFF}.
Digits twosComplement(const BigInt& value, size_t length) {
  Digits digits = value.magnitude;
  digits.resize(length, 0);
  if (!value.negative) return digits;
  uint32_t carry = 1;
  for (uint16_t& d : digits) {
    uint32_t t = uint32_t(uint16_t(~d)) + carry;
    d = uint16_t(t);
    carry = t >> 16;
  }
  return digits;
}

BigInt fromTwosComplement(Digits digits) {
  BigInt result;
  // An empty vector reads as zero, never as negative.
  result.negative = !digits.empty() && (digits.back() & 0x8000) != 0;
  result.magnitude = std::move(digits);
  // Complementing a negative pattern again yields its magnitude.
  if (result.negative) result.magnitude = twosComplement(result, result.magnitude.size());
  trimDigits(result.magnitude);
  return result;
}

BigInt bitwiseOp(const BigInt& a, const BigInt& b, BitOp op) {
  // One digit more than either magnitude: the top digit is pure sign.
  size_t length = std::max(a.magnitude.size(), b.magnitude.size()) + 1;
  Digits x = twosComplement(a, length);
  Digits y = twosComplement(b, length);
  Digits result(length);
  for (size_t i = 0; i < length; i++) result[i] = applyBitOp(op, x[i], y[i]);
  // With length 2, -1 AND 5 gives {0xFFFF, 0xFFFF} and {5, 0}, which combine to {5, 0}, the value
  // 5.
  return fromTwosComplement(std::move(result));
}

BigInt shiftBignum(const BigInt& a, int32_t count) {
  if (count == 0) return a;
  // Widened to 64 bits so that negating INT32_MIN cannot overflow.
  int64_t bits = count < 0 ? -int64_t(count) : count;
  int64_t wholeDigits = bits / 16;
  int partBits = int(bits % 16);
  const Digits& digits = a.magnitude;
  BigInt result;
  result.negative = a.negative;
  if (count > 0) {
    int64_t length =
        std::max<int64_t>(int64_t(digits.size()), 2) + wholeDigits + (partBits ? 1 : 0);
    if (length > SHIFT_DIGIT_LIMIT) signalError("shift too large");
    // Zero is returned only after the limit check, so an oversized shift of zero still signals.
    if (a.isZero()) return a;
    result.magnitude.assign(size_t(wholeDigits), 0);
    uint32_t carry = 0;
    for (uint16_t d : digits) {
      // partBits is at most 15, so t stays below 2^31, and carry holds the bits pushed out of the
      // digit.
      uint32_t t = (uint32_t(d) << partBits) | carry;
      result.magnitude.push_back(uint16_t(t));
      carry = t >> 16;
    }
    result.magnitude.push_back(uint16_t(carry));
    trimDigits(result.magnitude);
    return result;
  }
  bool lostBits = false;
  if (wholeDigits >= int64_t(digits.size())) {
    lostBits = !a.isZero();
  } else {
    for (int64_t i = 0; i < wholeDigits; i++) lostBits = lostBits || digits[size_t(i)] != 0;
    lostBits = lostBits || (digits[size_t(wholeDigits)] & ((1u << partBits) - 1)) != 0;
    for (size_t i = size_t(wholeDigits); i < digits.size(); i++) {
      // Each digit is paired with the next to pull its bits down; {0x0001, 0x0003} shifted by 1
      // gives {0x8000, 0x0001}.
      uint32_t pair = digits[i] | (i + 1 < digits.size() ? uint32_t(digits[i + 1]) << 16 : 0);
      result.magnitude.push_back(uint16_t(pair >> partBits));
    }
    trimDigits(result.magnitude);
  }
  // Negative values round toward minus infinity.
  if (a.negative && lostBits) result.magnitude = addMagnitudes(result.magnitude, Digits{1});
  // Keeps zero non-negative, as BigInt requires.
  result.negative = a.negative && !result.isZero();
  return result;
}

}  // namespace koral
