// Pieces shared by the number files only.
#pragma once

#include "types/numbers.h"

namespace koral {

inline bool isFixnumValue(const Node* n, int32_t value) { return fixnump(n) && n->fixnum == value; }
// The next argument, which must be a FIXNUM or BIGNUM.
Node* nextIntegerArg();

// p/q of a rational; an integer n gives n/1.
void rationalParts(Node* x, BigInt& numerator, BigInt& denominator);

// A complex number as two doubles; a real has imaginary part 0.0.
struct ComplexD {
  double re;
  double im;
};
ComplexD complexValue(Node* number);
Node* makeFloatComplex(ComplexD z);
// Smith's method; "complex division by zero" when both parts of b are zero.
ComplexD divideComplex(ComplexD a, ComplexD b);

}  // namespace koral
