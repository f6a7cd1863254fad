// BIGNUM nodes and signed arithmetic on BigInt values.
#include "types/bignum.h"

#include <cmath>
#include <new>
#include <utility>

#include "eval/errors.h"
#include "memory/memory.h"
#include "types/bignum_digits.h"

namespace koral {

BigInt bigIntFromInt64(int64_t value) {
  BigInt result;
  result.negative = value < 0;
  // Negating in unsigned arithmetic keeps INT64_MIN exact; its magnitude 2^63 has no signed 64-bit
  // form.
  uint64_t magnitude = value < 0 ? 0 - uint64_t(value) : uint64_t(value);
  // Digits are stored least significant first; zero gives an empty magnitude that is not negative.
  for (; magnitude != 0; magnitude >>= 16) result.magnitude.push_back(uint16_t(magnitude));
  return result;
}

bool bigIntToFixnum(const BigInt& value, int32_t& result) {
  // Expects a trimmed magnitude: three or more digits cannot fit in 32 bits.
  if (value.magnitude.size() > 2) return false;
  uint32_t magnitude = 0;
  for (size_t i = value.magnitude.size(); i-- > 0;)
    magnitude = (magnitude << 16) | value.magnitude[i];
  // A negative value may reach magnitude 0x80000000, which is INT32_MIN; a positive one stops at
  // 0x7FFFFFFF.
  if (magnitude > (value.negative ? 0x80000000u : 0x7FFFFFFFu)) return false;
  result = int32_t(value.negative ? 0u - magnitude : magnitude);
  return true;
}

BigInt integerValue(Node* integer) {
  if (fixnump(integer)) return bigIntFromInt64(integer->fixnum);
  BigInt result;
  uint32_t n = integer->size;
  result.magnitude.resize(n);
  // Word 0 of the node holds the sign and words 1..n hold the digits most significant first, so
  // the order is reversed into the magnitude.
  for (uint32_t i = 0; i < n; i++) result.magnitude[i] = bigWord(integer, n - i);
  trimDigits(result.magnitude);
  // Trimming comes first, so a stored negative zero reads back as plain zero.
  result.negative = bigWord(integer, 0) != 0 && !result.isZero();
  return result;
}

Node* bignumFromValue(const BigInt& value) {
  const Digits& digits = value.magnitude;
  // At least two digit words are allocated; digit i goes to word n - i, so the least significant
  // digit is the last word.
  uint32_t n = digits.size() < 2 ? 2 : uint32_t(digits.size());
  Node* b = makeBignum(n);
  setBigWord(b, 0, value.negative ? 1 : 0);
  for (size_t i = 0; i < digits.size(); i++) setBigWord(b, uint32_t(n - i), digits[i]);
  return b;
}

Node* makeInteger(const BigInt& value) {
  int32_t small;
  // Values that fit 32 bits always become fixnums, so equal integers have one representation.
  if (bigIntToFixnum(value, small)) return makeFixnum(small);
  return bignumFromValue(value);
}

Node* makeInteger(int64_t value) {
  if (value >= INT32_MIN && value <= INT32_MAX) return makeFixnum(int32_t(value));
  return bignumFromValue(bigIntFromInt64(value));
}

int compareBignums(const BigInt& a, const BigInt& b) {
  // Differing signs decide the order at once; when both are negative, the magnitude order is
  // reversed. This relies on zero never being negative.
  if (a.negative != b.negative) return a.negative ? -1 : 1;
  int order = compareMagnitudes(a.magnitude, b.magnitude);
  return a.negative ? -order : order;
}

BigInt negateBignum(BigInt a) {
  if (!a.isZero()) a.negative = !a.negative;
  return a;
}

BigInt addBignums(const BigInt& a, const BigInt& b) {
  BigInt sum;
  if (a.negative == b.negative) {
    sum.magnitude = addMagnitudes(a.magnitude, b.magnitude);
    sum.negative = a.negative;
    return sum;
  }
  int order = compareMagnitudes(a.magnitude, b.magnitude);
  // Equal magnitudes with opposite signs cancel to the default zero, which is not negative.
  if (order == 0) return sum;
  const BigInt& larger = order > 0 ? a : b;
  const BigInt& smaller = order > 0 ? b : a;
  sum.magnitude = subtractMagnitudes(larger.magnitude, smaller.magnitude);
  // The result takes the sign of the larger magnitude: 5 + -8 gives 8 - 5 = 3, negative.
  sum.negative = larger.negative;
  return sum;
}

BigInt subtractBignums(const BigInt& a, const BigInt& b) { return addBignums(a, negateBignum(b)); }

void checkBignumBits(double bits) {
  // Each digit holds 16 bits; the size is checked against the largest vector body before any node
  // is made.
  double digits = std::ceil(bits / 16);
  if (digits > UINT32_MAX || bodyWords(BIGNUM, uint32_t(digits)) + 1 > MAX_VECTOR_WORDS)
    signalError("array too large");
}

BigInt multiplyBignums(const BigInt& a, const BigInt& b) {
  // Refuse a product too large for any node before spending time on it.
  checkBignumBits(16.0 * double(a.magnitude.size() + b.magnitude.size()));
  BigInt product;
  product.magnitude = multiplyMagnitudes(a.magnitude, b.magnitude);
  product.negative = !product.isZero() && a.negative != b.negative;
  return product;
}

BigInt divideBignums(const BigInt& a, const BigInt& b, BigInt& remainder) {
  BigInt quotient;
  try {
    divideMagnitudes(a.magnitude, b.magnitude, quotient.magnitude, remainder.magnitude);
  } catch (const std::bad_alloc&) {
    signalError("memory allocation failure in bignum calculations");
  }
  quotient.negative = !quotient.isZero() && a.negative != b.negative;
  // Quotients truncate toward zero and the remainder follows the dividend's sign, so -7 / 2 gives
  // -3 rem -1.
  remainder.negative = !remainder.isZero() && a.negative;
  return quotient;
}

BigInt gcdBignums(BigInt a, BigInt b) {
  // Euclid's algorithm on magnitudes only, so the result is never negative; gcd of a and zero is
  // |a|.
  a.negative = b.negative = false;
  while (!b.isZero()) {
    BigInt r;
    divideBignums(a, b, r);
    a = std::move(b);
    b = std::move(r);
  }
  return a;
}

}  // namespace koral
