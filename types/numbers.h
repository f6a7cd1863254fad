// The numeric tower: how two numbers of any kinds combine, and the
// normalisation of every result (integers that fit in 32 bits are FIXNUMs,
// ratios are in lowest terms, exact complexes never have a zero imaginary part).
#pragma once

#include "memory/node.h"
#include "types/bignum.h"

namespace koral {

bool isNumber(const Node* n);
bool isIntegerNumber(const Node* n);   // FIXNUM or BIGNUM
bool isRationalNumber(const Node* n);  // an integer or a RATIO
bool isRealNumber(const Node* n);      // a rational or a FLONUM
// FIXNUM 0, FLONUM 0.0, a zero BIGNUM, or a COMPLEX with two zero parts.
bool isZeroNumber(Node* n);
// -1, 0 or 1 for a real; "bad argument type" for anything else.
int realSign(Node* x);

// How a binary operation on x and y is carried out; "bad argument type" with
// the first operand that is not a number.
enum NumberClass {
  FixnumPair,
  IntegerClass,
  RationalClass,
  FloatClass,
  ExactComplexClass,
  FloatComplexClass
};
NumberClass pairClass(Node* x, Node* y);

Node* addNumbers(Node* x, Node* y);
Node* subtractNumbers(Node* x, Node* y);
Node* multiplyNumbers(Node* x, Node* y);
Node* divideNumbers(Node* x, Node* y);
Node* negateNumber(Node* x);
// -1, 0 or 1; "bad argument type" for a complex operand.
int compareReals(Node* x, Node* y);
bool numbersEqual(Node* x, Node* y);

// The quotient of a rounding division; the remainder is stored after the last
// allocation, so the caller must protect both before allocating again.
enum class Rounding { Truncate, Floor, Ceiling, Round };
Node* integerDivide(Node* x, Node* y, Rounding mode, Node*& remainder);

// The normalised rational numerator/denominator (denominator not zero): lowest
// terms, the sign on the numerator, an integer when the denominator divides.
Node* makeRatio(Node* numerator, Node* denominator);
Node* makeRatioOf(const BigInt& numerator, const BigInt& denominator);
// A complex of two reals; both become floats unless both are rational, and an
// exact one with a zero imaginary part is its real part.
Node* makeComplex(Node* real, Node* imaginary);
Node* makeComplex(double real, double imaginary);
// Any real number as a double; "not a number" for anything else.
double realToDouble(Node* number);

// A RANDOM-STATE structure holding the seed.
Node* makeRandomState(int32_t seed);

}  // namespace koral
