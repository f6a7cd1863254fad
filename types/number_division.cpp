// Rounding division (TRUNCATE FLOOR CEILING ROUND REM MOD), GCD and LCM.
#include <cmath>

#include "eval/args.h"
#include "eval/evaluator.h"
#include "eval/primitives.h"
#include "types/bignum_digits.h"
#include "types/number_internal.h"

namespace koral {

namespace {

// Each overload returns -1, 0 or 1 as the difference of the two comparisons.
int signOf(int64_t x) { return (x > 0) - (x < 0); }
int signOf(double x) { return (x > 0) - (x < 0); }
int signOf(const BigInt& x) { return x.isZero() ? 0 : x.negative ? -1 : 1; }

// The correction of a truncated quotient: +1, -1 or 0. `atLeastHalf` tells
// whether the remainder's magnitude is at least half the divisor's; halves
// round away from zero.
int roundingStep(Rounding mode, int remainderSign, int divisorSign, bool atLeastHalf) {
  // With no remainder the truncated quotient is exact in every mode.
  if (remainderSign == 0) return 0;
  bool sameSign = remainderSign == divisorSign;
  switch (mode) {
    case Rounding::Truncate:
      return 0;
    case Rounding::Floor:
      // -7 by 2 truncates to -3 with remainder -1. The signs differ, so FLOOR steps to -4, and the
      // remainder becomes -1 - (-1)(2) = 1.
      return sameSign ? 0 : -1;
    case Rounding::Ceiling:
      return sameSign ? 1 : 0;
    case Rounding::Round:
      // 5 by 2 leaves remainder 1, exactly half of 2, so ROUND steps to 3; -5 by 2 steps to -3.
      return atLeastHalf ? (sameSign ? 1 : -1) : 0;
  }
  return 0;
}

Node* integerResult(const BigInt& quotient, Node* remainderNode, Node*& remainder) {
  // The remainder node is made by the caller before this runs, and it is protected while
  // makeInteger allocates the quotient.
  Protect guard(remainderNode);
  Node* q = makeInteger(quotient);
  remainder = remainderNode;
  return q;
}

}  // namespace

Node* integerDivide(Node* x, Node* y, Rounding mode, Node*& remainder) {
  NumberClass c = pairClass(x, y);
  // A complex operand is rejected, naming the complex one, and a zero divisor is caught before any
  // division.
  if (c == ExactComplexClass || c == FloatComplexClass) badArgument(isType(x, COMPLEX) ? x : y);
  if (isZeroNumber(y)) signalError("illegal zero argument");
  if (c == FixnumPair) {
    // int64_t keeps the most negative FIXNUM divided by -1 from overflowing, and 2|r| >= |d| tests
    // for half without a fraction.
    int64_t a = x->fixnum, d = y->fixnum;
    int64_t q = a / d, r = a % d;
    int step = roundingStep(mode, signOf(r), signOf(d), 2 * std::abs(r) >= std::abs(d));
    return integerResult(bigIntFromInt64(q + step), makeInteger(r - step * d), remainder);
  }
  if (c == FloatClass) {
    double a = realToDouble(x), d = realToDouble(y);
    // q is an integer-valued double; the remainder is returned as a flonum.
    double q = std::trunc(a / d);
    double r = a - d * q;
    int step = roundingStep(mode, signOf(r), signOf(d), std::abs(r) >= std::abs(d) * 0.5);
    BigInt quotient = doubleToInteger(q + step);
    return integerResult(quotient, makeFlonum(r - step * d), remainder);
  }
  // x = p/q and y = r/s: p*s = Q * (r*q) + m, and the remainder is m / (q*s).
  BigInt p, q, r, s;
  rationalParts(x, p, q);
  rationalParts(y, r, s);
  BigInt divisor = multiplyBignums(r, q);
  BigInt m;
  // For 7/2 by 1/3: p=7, q=2, r=1, s=3, and 21 = 10 * 2 + 1, so the quotient is 10 and the
  // remainder 1/6. Under ROUND 2m = 2 reaches the divisor 2, which gives 11 and -1/6.
  BigInt quotient = divideBignums(multiplyBignums(p, s), divisor, m);
  Digits twiceM = addMagnitudes(m.magnitude, m.magnitude);
  int step = roundingStep(mode, signOf(m), signOf(divisor),
                          compareMagnitudes(twiceM, divisor.magnitude) >= 0);
  if (step != 0) {
    BigInt stepValue = bigIntFromInt64(step);
    quotient = addBignums(quotient, stepValue);
    // The remainder moves by the same step in units of the divisor, so x = quotient * y +
    // remainder still holds.
    m = subtractBignums(m, multiplyBignums(stepValue, divisor));
  }
  return integerResult(quotient, makeRatioOf(m, multiplyBignums(q, s)), remainder);
}

namespace {

Node* roundingDivision(Rounding mode) {
  Node* x = nextArg();
  // y defaults to 1, so (FLOOR 7/2) gives 3 and 1/2.
  Node* y = optionalArg(makeFixnum(1));
  noMoreArgs();
  Node* remainder;
  Node* quotient = integerDivide(x, y, mode, remainder);
  // The quotient is both the primary return value and the first of the two values; the remainder
  // is the second.
  valueCount = 2;
  valueArray[0] = quotient;
  valueArray[1] = remainder;
  return quotient;
}

Node* remainderOnly(Rounding mode) {
  // REM and MOD need both arguments and return only the remainder, the truncating one and the
  // flooring one respectively.
  Node* x = nextArg();
  Node* y = nextArg();
  noMoreArgs();
  Node* remainder;
  integerDivide(x, y, mode, remainder);
  return remainder;
}

// The absolute value of the next argument, which must be a non-zero integer.
BigInt nextGcdOperand() {
  BigInt value = integerValue(nextIntegerArg());
  if (value.isZero()) signalError("illegal zero argument");
  // Clearing the sign makes a single argument come back as its absolute value.
  value.negative = false;
  return value;
}

}  // namespace

static Node* primTruncate() { return roundingDivision(Rounding::Truncate); }
static Node* primFloor() { return roundingDivision(Rounding::Floor); }
static Node* primCeiling() { return roundingDivision(Rounding::Ceiling); }
static Node* primRound() { return roundingDivision(Rounding::Round); }
static Node* primRem() { return remainderOnly(Rounding::Truncate); }
static Node* primMod() { return remainderOnly(Rounding::Floor); }

static Node* primGcd() {
  // With no arguments the result is 0, and any zero operand signals.
  if (!moreArgs()) return makeFixnum(0);
  BigInt g = nextGcdOperand();
  while (moreArgs()) g = gcdBignums(nextGcdOperand(), g);
  return makeInteger(g);
}

static Node* primLcm() {
  BigInt result = integerValue(nextIntegerArg());
  while (moreArgs()) {
    BigInt n = integerValue(nextIntegerArg());
    // A zero among any two operands makes the result 0 at once; a single argument, zero or not, is
    // returned as its absolute value.
    if (result.isZero() || n.isZero()) return makeFixnum(0);
    BigInt unused;
    // lcm(a, b) = a*b / gcd(a, b): 4 and 6 give 24 / 2 = 12. The sign is dropped after the loop.
    result = divideBignums(multiplyBignums(result, n), gcdBignums(result, n), unused);
  }
  result.negative = false;
  return makeInteger(result);
}

// Only the four rows served by roundingDivision, the ones that set two values, carry KIND_MV.
const PrimitiveRow primitiveRows[] = {
    {147, "TRUNCATE", KIND_SUBR | KIND_MV, primTruncate},
    {155, "REM", KIND_SUBR, primRem},
    {274, "GCD", KIND_SUBR, primGcd},
    {378, "FLOOR", KIND_SUBR | KIND_MV, primFloor},
    {379, "CEILING", KIND_SUBR | KIND_MV, primCeiling},
    {380, "ROUND", KIND_SUBR | KIND_MV, primRound},
    {382, "LCM", KIND_SUBR, primLcm},
    {383, "MOD", KIND_SUBR, primMod},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
