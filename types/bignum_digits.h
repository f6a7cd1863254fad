// Digit-level algorithms on magnitudes, shared by the bignum files only.
#pragma once

#include <utility>

#include "types/bignum.h"

namespace koral {

constexpr uint32_t DIGIT_BASE = 0x10000;
// Divisor and quotient lengths from which division through a reciprocal beats
// long division.
constexpr size_t RECIPROCAL_DIVISION_THRESHOLD = 200;

// Drops leading zero digits.
void trimDigits(Digits& digits);
int compareMagnitudes(const Digits& a, const Digits& b);
Digits addMagnitudes(const Digits& a, const Digits& b);
// a - b for a >= b.
Digits subtractMagnitudes(const Digits& a, const Digits& b);
Digits multiplyMagnitudes(const Digits& a, const Digits& b);
// out[0 .. na + nb) = a * b for digit spans that may have leading zeros;
// out must not overlap the operands. Schoolbook, Karatsuba or a number
// theoretic transform by size.
void multiplySpans(const uint16_t* a, size_t na, const uint16_t* b, size_t nb, uint16_t* out);
// The same by a number theoretic transform (any sizes; fastest for large ones).
void transformMultiply(const uint16_t* a, size_t na, const uint16_t* b, size_t nb, uint16_t* out);
// a = a * factor + addend; factor at most DIGIT_BASE, addend below it.
void multiplyAddSmall(Digits& a, uint32_t factor, uint32_t addend);
// a = a / divisor (1 <= divisor <= DIGIT_BASE); returns the remainder.
uint32_t divideSmall(Digits& a, uint32_t divisor);
// Truncating division of magnitudes; b is not zero.
void divideMagnitudes(const Digits& a, const Digits& b, Digits& quotient, Digits& remainder);
// Knuth's algorithm D, quadratic; for a >= b and b of at least two digits.
void longDivide(const Digits& a, const Digits& b, Digits& quotient, Digits& remainder);

// A divisor used for many divisions: above a size its reciprocal is computed
// once (by Newton's iteration) and each division costs two multiplications.
class Divisor {
 public:
  explicit Divisor(Digits value) : value_(std::move(value)) {}
  const Digits& value() const { return value_; }
  // a = quotient * value + remainder; a must be below value * 65536^size.
  void divide(const Digits& a, Digits& quotient, Digits& remainder);

 private:
  Digits value_;
  Digits reciprocal_;  // floor(65536^(2 size) / value), made on first use
};

// Counts digit operations of long bignum work and, every few milliseconds of
// it, lets the evaluator's interrupt poll run (Ctrl-C or the break command may
// enter a break loop there). Callers hold no node body address across it.
void pollBignumWork(size_t digitOperations);

}  // namespace koral
