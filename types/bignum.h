// Integers of any size. A BIGNUM node holds a sign word and 16-bit digits,
// most significant first; the arithmetic works on BigInt values (sign and a
// magnitude vector) and builds nodes only for its results, so no digit pointer
// into a node body is ever held across an allocation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "memory/node.h"

namespace koral {

// A magnitude: 16-bit digits, least significant first, with no leading zero
// digits (zero is the empty vector).
using Digits = std::vector<uint16_t>;

struct BigInt {
  bool negative = false;  // never set for zero
  Digits magnitude;
  bool isZero() const { return magnitude.empty(); }
};

BigInt bigIntFromInt64(int64_t value);
// True, with the value, when the integer fits in 32 signed bits.
bool bigIntToFixnum(const BigInt& value, int32_t& result);

// The value of a FIXNUM or BIGNUM node.
BigInt integerValue(Node* integer);
// A FIXNUM when the value fits in 32 bits, else a BIGNUM.
Node* makeInteger(const BigInt& value);
Node* makeInteger(int64_t value);
// Always a BIGNUM (at least two digits), for the constants *big0* and *big-1*.
Node* bignumFromValue(const BigInt& value);

// Signals "array too large" when an integer of that many bits cannot be a node;
// used to refuse a computation before spending time on it.
void checkBignumBits(double bits);

// -1, 0 or 1.
int compareBignums(const BigInt& a, const BigInt& b);
BigInt negateBignum(BigInt a);
BigInt addBignums(const BigInt& a, const BigInt& b);
BigInt subtractBignums(const BigInt& a, const BigInt& b);
BigInt multiplyBignums(const BigInt& a, const BigInt& b);
// Truncating division; the remainder takes the dividend's sign. b is not zero.
BigInt divideBignums(const BigInt& a, const BigInt& b, BigInt& remainder);
// The greatest common divisor of the magnitudes (Euclid's algorithm).
BigInt gcdBignums(BigInt a, BigInt b);

// Conversions to and from doubles, rounded to the nearest double.
double bignumToDouble(const BigInt& value);
double ratioToDouble(Node* ratio);
// The integer part (toward zero) of a finite double; "bad argument type" with
// the double as a FLONUM when it is infinite or not a number.
BigInt doubleToInteger(double x);

// Text in radix 2..36: an optional sign, then digits (not validated).
BigInt parseBignum(const char* text, int radix);
// Digits above 9 are upper-case letters; "-" before a negative number.
std::string formatBignum(const BigInt& value, int radix);

// Two's-complement semantics on sign-and-magnitude values.
enum class BitOp { And, Ior, Xor, Eqv, Nand, Nor, AndC1, AndC2, OrC1, OrC2 };
BigInt bitwiseOp(const BigInt& a, const BigInt& b, BitOp op);
// Floor of a * 2^count; "shift too large" beyond 2000000 digits.
BigInt shiftBignum(const BigInt& a, int32_t count);
// The lowest `length` digits of the two's complement of a value.
Digits twosComplement(const BigInt& value, size_t length);
// The value of digits read as a two's-complement number (negative when the
// top bit of the last digit is set).
BigInt fromTwosComplement(Digits digits);
// Number of bits of a magnitude (0 for zero).
uint64_t magnitudeBitLength(const Digits& magnitude);

}  // namespace koral
