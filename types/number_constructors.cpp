// Constructors of the number types made of two parts, and the conversion of
// any real number to a double.
#include "eval/errors.h"
#include "eval/stacks.h"
#include "types/numbers.h"

namespace koral {

namespace {

int64_t gcdOf(int64_t a, int64_t b) {
  while (b != 0) {
    int64_t t = a % b;
    a = b;
    b = t;
  }
  return a;
}

}  // namespace

// A normalised rational: lowest terms, the sign on the numerator, a
// denominator above 1, or an integer when the denominator divides evenly.
// The denominator is not zero.
Node* makeRatio(Node* numerator, Node* denominator) {
  if (!fixnump(numerator) || !fixnump(denominator))
    return makeRatioOf(integerValue(numerator), integerValue(denominator));
  int64_t a = numerator->fixnum;
  int64_t b = denominator->fixnum;
  if (a == 0) return makeFixnum(0);
  if (b < 0) {
    a = -a;
    b = -b;
  }
  int64_t g = gcdOf(a < 0 ? -a : a, b);
  a /= g;
  b /= g;
  if (b == 1) return makeInteger(a);
  // Either part may be 2^31, negated from the most negative fixnum.
  Node* num = makeInteger(a);
  Protect p(num);
  Node* den = makeInteger(b);
  return makePair(RATIO, num, den);
}

Node* makeComplex(Node* real, Node* imaginary) {
  Protect p(real, imaginary);
  if (!isRationalNumber(real) || !isRationalNumber(imaginary)) {
    if (!isType(real, FLONUM)) real = makeFlonum(realToDouble(real));
    if (!isType(imaginary, FLONUM)) imaginary = makeFlonum(realToDouble(imaginary));
  } else if (fixnump(imaginary) && imaginary->fixnum == 0) {
    return real;
  }
  return makePair(COMPLEX, real, imaginary);
}

Node* makeComplex(double real, double imaginary) {
  Node* re = makeFlonum(real);
  Protect p(re);
  Node* im = makeFlonum(imaginary);
  return makePair(COMPLEX, re, im);
}

double realToDouble(Node* number) {
  switch (typeOfNode(number)) {
    case FIXNUM:
      return number->fixnum;
    case FLONUM:
      return number->flonum;
    case BIGNUM:
      return bignumToDouble(integerValue(number));
    case RATIO:
      return ratioToDouble(number);
    default:
      signalError("not a number", number);
  }
}

}  // namespace koral
