// Digit-level algorithms on magnitudes, shared by the bignum files only.
#pragma once

#include "types/bignum.h"

namespace koral {

constexpr uint32_t DIGIT_BASE = 0x10000;

// Drops leading zero digits.
void trimDigits(Digits& digits);
int compareMagnitudes(const Digits& a, const Digits& b);
Digits addMagnitudes(const Digits& a, const Digits& b);
// a - b for a >= b.
Digits subtractMagnitudes(const Digits& a, const Digits& b);
Digits multiplyMagnitudes(const Digits& a, const Digits& b);
// a = a * factor + addend; factor at most DIGIT_BASE, addend below it.
void multiplyAddSmall(Digits& a, uint32_t factor, uint32_t addend);
// a = a / divisor (1 <= divisor <= DIGIT_BASE); returns the remainder.
uint32_t divideSmall(Digits& a, uint32_t divisor);
// Truncating division of magnitudes; b is not zero.
void divideMagnitudes(const Digits& a, const Digits& b, Digits& quotient, Digits& remainder);

}  // namespace koral
