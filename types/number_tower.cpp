// Classification of operand pairs and the four operations, negation and
// comparison across the whole tower.
#include <cmath>

#include "eval/args.h"
#include "eval/stacks.h"
#include "types/number_internal.h"

namespace koral {

bool isNumber(const Node* n) {
  switch (typeOfNode(n)) {
    case FIXNUM:
    case BIGNUM:
    case RATIO:
    case FLONUM:
    case COMPLEX:
      return true;
    default:
      return false;
  }
}

bool isIntegerNumber(const Node* n) { return fixnump(n) || isType(n, BIGNUM); }
bool isRationalNumber(const Node* n) { return isIntegerNumber(n) || isType(n, RATIO); }
bool isRealNumber(const Node* n) { return isRationalNumber(n) || isType(n, FLONUM); }

Node* nextIntegerArg() {
  // Peeking first means the error names the offending argument before it is consumed.
  if (!isIntegerNumber(peekArg())) badArgument(peekArg());
  return nextArg();
}

// A RATIO never reaches zero because makeRatioOf turns a zero numerator into fixnum 0; the default
// case answers false for it and for non-numbers. A complex is zero only when both parts are.
bool isZeroNumber(Node* n) {
  switch (typeOfNode(n)) {
    case FIXNUM:
      return n->fixnum == 0;
    case FLONUM:
      return n->flonum == 0.0;
    case BIGNUM:
      return integerValue(n).isZero();
    case COMPLEX:
      return isZeroNumber(n->car) && isZeroNumber(n->cdr);
    default:
      return false;
  }
}

int realSign(Node* x) {
  switch (typeOfNode(x)) {
    case FIXNUM:
      // A NaN FLONUM gives 0.
      return (x->fixnum > 0) - (x->fixnum < 0);
    case FLONUM:
      return (x->flonum > 0) - (x->flonum < 0);
    case BIGNUM: {
      BigInt value = integerValue(x);
      return value.isZero() ? 0 : value.negative ? -1 : 1;
    }
    case RATIO:
      // The sign lives in the numerator because makeRatioOf keeps denominators positive.
      return realSign(x->car);
    default:
      // Complexes and non-numbers are rejected.
      badArgument(x);
  }
}

void rationalParts(Node* x, BigInt& numerator, BigInt& denominator) {
  if (isType(x, RATIO)) {
    numerator = integerValue(x->car);
    denominator = integerValue(x->cdr);
  } else {
    numerator = integerValue(x);
    denominator = bigIntFromInt64(1);
  }
}

Node* makeRatioOf(const BigInt& numerator, const BigInt& denominator) {
  // Normal form: zero is fixnum 0, the sign moves to the numerator, the gcd is divided out, and a
  // denominator of 1 yields an integer. For 6 / -4: -6/4, then -3/2.
  if (numerator.isZero()) return makeFixnum(0);
  BigInt p = denominator.negative ? negateBignum(numerator) : numerator;
  BigInt q = denominator.negative ? negateBignum(denominator) : denominator;
  BigInt g = gcdBignums(p, q);
  if (g.magnitude != Digits{1}) {
    BigInt unused;
    p = divideBignums(p, g, unused);
    q = divideBignums(q, g, unused);
  }
  if (q.magnitude == Digits{1}) return makeInteger(p);
  Node* num = makeInteger(p);
  Protect guard(num);
  Node* den = makeInteger(q);
  return makePair(RATIO, num, den);
}

ComplexD complexValue(Node* number) {
  // Exact parts become doubles and may lose precision.
  if (isType(number, COMPLEX)) return {realToDouble(number->car), realToDouble(number->cdr)};
  return {realToDouble(number), 0.0};
}

Node* makeFloatComplex(ComplexD z) { return makeComplex(z.re, z.im); }

// Smith's method divides by the larger of |c| and |d| so that c*c + d*d is never formed. For 25 /
// (3+4i): r 0.75, den 6.25, giving 3 - 4i. The check is reached only when |c| <= |d|, so d == 0
// means both parts are zero.
ComplexD divideComplex(ComplexD a, ComplexD b) {
  double c = b.re, d = b.im;
  if (std::abs(c) > std::abs(d)) {
    double r = d / c, den = c + d * r;
    return {(a.re + a.im * r) / den, (a.im - a.re * r) / den};
  }
  if (d == 0) signalError("complex division by zero");
  double r = c / d, den = d + c * r;
  return {(a.re * r + a.im) / den, (a.im * r - a.re) / den};
}

namespace {

bool floatComplexPart(Node* n) { return isType(n, COMPLEX) && isType(n->car, FLONUM); }

// The parts of an operand in the exact complex class.
Node* realPart(Node* n) { return isType(n, COMPLEX) ? n->car : n; }
// A real has an exact zero imaginary part here.
Node* imaginaryPart(Node* n) { return isType(n, COMPLEX) ? n->cdr : makeFixnum(0); }

bool isExactOrRational(Node* n) {
  // The exact-zero shortcuts apply only when no float is involved, so 0 * 2.5 falls through to
  // FloatClass and gives 0.0.
  return isRationalNumber(n) || (isType(n, COMPLEX) && !floatComplexPart(n));
}

// x + y, or x - y when `subtract`.
Node* sumOrDifference(Node* x, Node* y, bool subtract) {
  // pairClass runs before the zero shortcuts so that a non-number is rejected even when the other
  // operand is 0. A fixnum 0 returns the other operand as the same object.
  NumberClass c = pairClass(x, y);
  if (isFixnumValue(y, 0)) return x;
  if (isFixnumValue(x, 0)) return subtract ? negateNumber(y) : y;
  switch (c) {
    case FixnumPair:
      // 64-bit arithmetic cannot overflow for two 32-bit operands.
      return makeInteger(subtract ? int64_t(x->fixnum) - y->fixnum
                                  : int64_t(x->fixnum) + y->fixnum);
    case IntegerClass: {
      BigInt a = integerValue(x), b = integerValue(y);
      return makeInteger(subtract ? subtractBignums(a, b) : addBignums(a, b));
    }
    case RationalClass: {
      BigInt p, q, r, s;
      rationalParts(x, p, q);
      rationalParts(y, r, s);
      // p/q ± r/s = (ps ± rq) / qs, then normalized by makeRatioOf.
      BigInt ps = multiplyBignums(p, s), rq = multiplyBignums(r, q);
      return makeRatioOf(subtract ? subtractBignums(ps, rq) : addBignums(ps, rq),
                         multiplyBignums(q, s));
    }
    case FloatClass: {
      double a = realToDouble(x), b = realToDouble(y);
      return makeFlonum(subtract ? a - b : a + b);
    }
    case ExactComplexClass: {
      Protect guard(x, y);
      Node* re = sumOrDifference(realPart(x), realPart(y), subtract);
      Protect guardRe(re);
      Node* im = sumOrDifference(imaginaryPart(x), imaginaryPart(y), subtract);
      return makeComplex(re, im);
    }
    case FloatComplexClass: {
      ComplexD a = complexValue(x), b = complexValue(y);
      return subtract ? makeComplex(a.re - b.re, a.im - b.im)
                      : makeComplex(a.re + b.re, a.im + b.im);
    }
  }
  return NIL;
}

// A NaN on either side yields -1.
int compareDoubles(double a, double b) { return a > b ? 1 : a == b ? 0 : -1; }

}  // namespace

// Any complex operand that is float, or meets a FLONUM, makes the pair float complex. Otherwise
// the pair takes the widest class present: float, then ratio, then bignum, then fixnum, so 1/2 and
// 0.5 are FloatClass.
NumberClass pairClass(Node* x, Node* y) {
  if (!isNumber(x)) badArgument(x);
  if (!isNumber(y)) badArgument(y);
  bool xComplex = isType(x, COMPLEX), yComplex = isType(y, COMPLEX);
  if (xComplex || yComplex) {
    if (floatComplexPart(x) || floatComplexPart(y) || isType(x, FLONUM) || isType(y, FLONUM))
      return FloatComplexClass;
    return ExactComplexClass;
  }
  if (isType(x, FLONUM) || isType(y, FLONUM)) return FloatClass;
  if (isType(x, RATIO) || isType(y, RATIO)) return RationalClass;
  if (isType(x, BIGNUM) || isType(y, BIGNUM)) return IntegerClass;
  return FixnumPair;
}

Node* addNumbers(Node* x, Node* y) { return sumOrDifference(x, y, false); }
Node* subtractNumbers(Node* x, Node* y) { return sumOrDifference(x, y, true); }

Node* multiplyNumbers(Node* x, Node* y) {
  NumberClass c = pairClass(x, y);
  if (isFixnumValue(x, 1)) return y;
  if (isFixnumValue(y, 1)) return x;
  if ((isFixnumValue(x, 0) && isExactOrRational(y)) ||
      (isFixnumValue(y, 0) && isExactOrRational(x)))
    return makeFixnum(0);
  switch (c) {
    case FixnumPair:
      // The 64-bit product of two 32-bit values stays below 2^62.
      return makeInteger(int64_t(x->fixnum) * y->fixnum);
    case IntegerClass:
      return makeInteger(multiplyBignums(integerValue(x), integerValue(y)));
    case RationalClass: {
      BigInt p, q, r, s;
      rationalParts(x, p, q);
      rationalParts(y, r, s);
      return makeRatioOf(multiplyBignums(p, r), multiplyBignums(q, s));
    }
    case FloatClass:
      return makeFlonum(realToDouble(x) * realToDouble(y));
    case ExactComplexClass: {
      // (a+bi)(c+di) = (ac - bd) + (ad + bc)i
      Node *ac = nullptr, *bd = nullptr, *ad = nullptr, *re = nullptr;
      Protect guard(x, y, ac, bd, ad, re);
      ac = multiplyNumbers(realPart(x), realPart(y));
      bd = multiplyNumbers(imaginaryPart(x), imaginaryPart(y));
      re = subtractNumbers(ac, bd);
      ad = multiplyNumbers(realPart(x), imaginaryPart(y));
      Node* bc = multiplyNumbers(imaginaryPart(x), realPart(y));
      return makeComplex(re, addNumbers(ad, bc));
    }
    case FloatComplexClass: {
      ComplexD a = complexValue(x), b = complexValue(y);
      return makeComplex(a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re);
    }
  }
  return NIL;
}

Node* divideNumbers(Node* x, Node* y) {
  NumberClass c = pairClass(x, y);
  // A zero divisor of any class signals, including 0.0 and a zero complex.
  if (isZeroNumber(y)) signalError("illegal zero argument");
  if (isFixnumValue(y, 1)) return x;
  if (isFixnumValue(x, 0) && isExactOrRational(y)) return makeFixnum(0);
  switch (c) {
    case FixnumPair:
    case IntegerClass:
      // Integer quotients go to makeRatio.
      return makeRatio(x, y);
    case RationalClass: {
      BigInt p, q, r, s;
      rationalParts(x, p, q);
      rationalParts(y, r, s);
      // (p/q) / (r/s) = ps / qr; makeRatioOf moves a negative r's sign to the numerator.
      return makeRatioOf(multiplyBignums(p, s), multiplyBignums(q, r));
    }
    case FloatClass:
      return makeFlonum(realToDouble(x) / realToDouble(y));
    case ExactComplexClass: {
      // (a+bi)/(c+di) = ((ac + bd) + (bc - ad)i) / (c*c + d*d)
      Node *n = nullptr, *t = nullptr, *u = nullptr, *re = nullptr;
      Protect guard(x, y, n, t, u, re);
      // The quotient is multiplied by the conjugate: (1+2i)/(3+4i) has n 25, real part 11/25 and
      // imaginary part 2/25.
      n = multiplyNumbers(realPart(y), realPart(y));
      u = multiplyNumbers(imaginaryPart(y), imaginaryPart(y));
      n = addNumbers(n, u);
      t = multiplyNumbers(realPart(x), realPart(y));
      u = multiplyNumbers(imaginaryPart(x), imaginaryPart(y));
      re = divideNumbers(addNumbers(t, u), n);
      t = multiplyNumbers(imaginaryPart(x), realPart(y));
      u = multiplyNumbers(realPart(x), imaginaryPart(y));
      return makeComplex(re, divideNumbers(subtractNumbers(t, u), n));
    }
    case FloatComplexClass:
      return makeFloatComplex(divideComplex(complexValue(x), complexValue(y)));
  }
  return NIL;
}

Node* negateNumber(Node* x) {
  switch (typeOfNode(x)) {
    case FIXNUM:
      // Negated in 64 bits so that negating INT32_MIN does not overflow.
      return makeInteger(-int64_t(x->fixnum));
    case BIGNUM:
      return makeInteger(negateBignum(integerValue(x)));
    case FLONUM:
      return makeFlonum(-x->flonum);
    case RATIO: {
      Protect guard(x);
      // Only the numerator is negated, keeping the denominator positive.
      Node* numerator = negateNumber(x->car);
      return makePair(RATIO, numerator, x->cdr);
    }
    case COMPLEX: {
      if (isType(x->car, FLONUM)) return makeComplex(-x->car->flonum, -x->cdr->flonum);
      Protect guard(x);
      Node* re = negateNumber(x->car);
      Protect guardRe(re);
      return makeComplex(re, negateNumber(x->cdr));
    }
    default:
      badArgument(x);
  }
}

int compareReals(Node* x, Node* y) {
  switch (pairClass(x, y)) {
    case FixnumPair:
      return (x->fixnum > y->fixnum) - (x->fixnum < y->fixnum);
    case IntegerClass:
      return compareBignums(integerValue(x), integerValue(y));
    case RationalClass: {
      BigInt p, q, r, s;
      rationalParts(x, p, q);
      rationalParts(y, r, s);
      // Cross-multiplying preserves order because both denominators are positive: 1/3 against 2/5
      // compares 5 with 6, giving -1.
      return compareBignums(multiplyBignums(p, s), multiplyBignums(r, q));
    }
    case FloatClass:
      return compareDoubles(realToDouble(x), realToDouble(y));
    default:
      // Complex operands are rejected, naming the complex one.
      badArgument(isType(x, COMPLEX) ? x : y);
  }
}

bool numbersEqual(Node* x, Node* y) {
  switch (pairClass(x, y)) {
    case ExactComplexClass:
      // A real paired with an exact complex is compared with imaginary part 0.
      return numbersEqual(realPart(x), realPart(y)) &&
             numbersEqual(imaginaryPart(x), imaginaryPart(y));
    case FloatComplexClass: {
      ComplexD a = complexValue(x), b = complexValue(y);
      // Exactness is ignored, so 1+2i equals 1.0+2.0i, and through compareReals 1/2 equals 0.5.
      return a.re == b.re && a.im == b.im;
    }
    default:
      return compareReals(x, y) == 0;
  }
}

}  // namespace koral
