// The arithmetic and comparison primitives, the number predicates, and the
// conversions between kinds of numbers and their parts.
#include <cmath>

#include "eval/args.h"
#include "eval/primitives.h"
#include "types/number_internal.h"

namespace koral {

namespace {

using Operation = Node* (*)(Node*, Node*);

// Left fold of the remaining arguments onto `accumulator`.
Node* foldArgs(Node* accumulator, Operation operation) {
  // Each element is checked by the operation itself. For (- 10 3 2): 10, then 7, then 5.
  Protect guard(accumulator);
  while (moreArgs()) accumulator = operation(accumulator, nextArg());
  return accumulator;
}

Node* step(int delta) {
  Node* x = nextArg();
  noMoreArgs();
  // For a real, delta is added in its own class; for a complex only the real part moves, so 1+ of
  // 1+2i gives 2+2i.
  if (!isType(x, COMPLEX)) {
    if (!isNumber(x)) badArgument(x);
    return addNumbers(x, makeFixnum(delta));
  }
  if (isType(x->car, FLONUM)) return makeComplex(x->car->flonum + delta, x->cdr->flonum);
  Protect guard(x);
  return makeComplex(addNumbers(x->car, makeFixnum(delta)), x->cdr);
}

// wanted is 1 for MAX and -1 for MIN. best is replaced only when n lies strictly beyond it, so
// ties keep the earlier argument, and compareReals rejects complexes.
Node* extreme(int wanted) {
  Node* best = nextNumberArg();
  while (moreArgs()) {
    Node* n = nextArg();
    if (compareReals(best, n) == -wanted) best = n;
  }
  return best;
}

enum class Relation { Less, LessOrEqual, Equal, GreaterOrEqual, Greater };

bool holds(Relation relation, Node* x, Node* y) {
  // = goes through numbersEqual, so complexes are accepted; the ordering relations go through
  // compareReals, which rejects them.
  if (relation == Relation::Equal) return numbersEqual(x, y);
  int order = compareReals(x, y);
  switch (relation) {
    case Relation::Less:
      return order < 0;
    case Relation::LessOrEqual:
      return order <= 0;
    case Relation::GreaterOrEqual:
      return order >= 0;
    default:
      return order > 0;
  }
}

// Adjacent pairs, stopping at the first that fails.
Node* compareChain(Relation relation) {
  // Only the first argument is type-checked up front. Later ones are read only while the chain
  // holds, so (< 3 1 x) returns NIL without looking at x. A single argument gives T.
  Node* previous = nextNumberArg();
  while (moreArgs()) {
    Node* next = nextArg();
    if (!holds(relation, previous, next)) return NIL;
    previous = next;
  }
  return symT;
}

// The predicate does no number check itself. Each test returns false for values outside its class,
// so non-numbers give NIL.
template <bool (*Test)(Node*)>
Node* numberPredicate() {
  Node* x = nextArg();
  noMoreArgs();
  return Test(x) ? symT : NIL;
}

bool isMinus(Node* x) { return isRealNumber(x) && realSign(x) < 0; }
bool isPlus(Node* x) { return isRealNumber(x) && realSign(x) > 0; }
bool isZero(Node* x) { return isZeroNumber(x); }
bool isOdd(Node* x) {
  // In two's complement the low bit gives parity for negatives too (-3 & 1 is 1). A bignum is
  // tested on its magnitude, after the zero test that keeps magnitude[0] from being read for zero.
  if (fixnump(x)) return x->fixnum & 1;
  BigInt value = integerValue(x);
  return !value.isZero() && (value.magnitude[0] & 1);
}
bool isEven(Node* x) { return isIntegerNumber(x) && !isOdd(x); }
bool isOddInteger(Node* x) { return isIntegerNumber(x) && isOdd(x); }

// The exact value of a double: m * 2^e with an integer m.
Node* rationalFromDouble(double x) {
  if (x == 0) return makeFixnum(0);
  if (!std::isfinite(x)) badArgument(makeFlonum(x));
  int exponent;
  // frexp gives a mantissa in [0.5, 1), and scaling by 2^53 makes it an exact integer. For 0.75: m
  // is 3 * 2^51 and exponent -53; stripping trailing zero bits gives m 3 and exponent -2, so the
  // result is 3/4.
  double mantissa = std::frexp(std::fabs(x), &exponent);
  uint64_t m = uint64_t(std::ldexp(mantissa, 53));
  exponent -= 53;
  while ((m & 1) == 0 && exponent < 0) {
    m >>= 1;
    exponent++;
  }
  // An integral double goes to doubleToInteger instead of a ratio.
  if (exponent >= 0) return makeInteger(doubleToInteger(x));
  BigInt numerator = bigIntFromInt64(x < 0 ? -int64_t(m) : int64_t(m));
  return makeRatioOf(numerator, shiftBignum(bigIntFromInt64(1), -exponent));
}

Node* nextComplexPartArg() {
  Node* x = nextArg();
  noMoreArgs();
  if (!isNumber(x)) badArgument(x);
  return x;
}

}  // namespace

static Node* primAdd() {
  // With no arguments the result is 0; a single argument is returned after the number check.
  return moreArgs() ? foldArgs(nextNumberArg(), addNumbers) : makeFixnum(0);
}

static Node* primSubtract() {
  Node* first = nextNumberArg();
  // A single argument is negated.
  return moreArgs() ? foldArgs(first, subtractNumbers) : negateNumber(first);
}

static Node* primMultiply() {
  return moreArgs() ? foldArgs(nextNumberArg(), multiplyNumbers) : makeFixnum(1);
}

static Node* primDivide() {
  Node* first = nextNumberArg();
  // A single argument gives its reciprocal, so (/ 4) gives 1/4.
  return moreArgs() ? foldArgs(first, divideNumbers) : divideNumbers(makeFixnum(1), first);
}

static Node* primOnePlus() { return step(1); }
static Node* primOneMinus() { return step(-1); }
static Node* primMin() { return extreme(-1); }
static Node* primMax() { return extreme(1); }
static Node* primLess() { return compareChain(Relation::Less); }
static Node* primLessOrEqual() { return compareChain(Relation::LessOrEqual); }
static Node* primNumEqual() { return compareChain(Relation::Equal); }
static Node* primGreaterOrEqual() { return compareChain(Relation::GreaterOrEqual); }
static Node* primGreater() { return compareChain(Relation::Greater); }

static Node* primNumNotEqual() {
  // The whole argument vector is read before anything is consumed. nextNumberArg enforces at least
  // one argument and checks only the first; every pair is compared, so (/= 1 2 1) is NIL although
  // neighbours differ.
  Node** args = argPointer;
  int n = argCount;
  nextNumberArg();
  for (int i = 0; i < n; i++)
    for (int j = i + 1; j < n; j++)
      if (numbersEqual(args[i], args[j])) return NIL;
  return symT;
}

static Node* primMinusp() { return numberPredicate<isMinus>(); }
static Node* primPlusp() { return numberPredicate<isPlus>(); }
static Node* primZerop() { return numberPredicate<isZero>(); }
static Node* primEvenp() { return numberPredicate<isEven>(); }
static Node* primOddp() { return numberPredicate<isOddInteger>(); }

static Node* primFloat() {
  Node* x = nextArg();
  // The optional second argument must be a FLONUM; only its type is used.
  if (moreArgs()) nextArgOfType(FLONUM);
  noMoreArgs();
  return isType(x, FLONUM) ? x : makeFlonum(realToDouble(x));
}

static Node* primRational() {
  Node* x = nextArg();
  noMoreArgs();
  if (isRationalNumber(x)) return x;
  if (!isType(x, FLONUM)) badArgument(x);
  // The float is converted exactly, so 0.1 gives the exact binary fraction rather than 1/10.
  return rationalFromDouble(x->flonum);
}

static Node* primNumerator() {
  Node* x = nextArg();
  noMoreArgs();
  if (isType(x, RATIO)) return x->car;
  // An integer is its own numerator, and primDenominator below gives it a denominator of 1.
  if (!isIntegerNumber(x)) badArgument(x);
  return x;
}

static Node* primDenominator() {
  Node* x = nextArg();
  noMoreArgs();
  if (isType(x, RATIO)) return x->cdr;
  if (!isIntegerNumber(x)) badArgument(x);
  return makeFixnum(1);
}

static Node* primComplex() {
  Node* re = nextArg();
  if (moreArgs()) {
    Node* im = nextArg();
    noMoreArgs();
    // Both parts go to makeComplex unchecked here.
    return makeComplex(re, im);
  }
  // A single rational stays exact with no complex wrapper; a float becomes a complex with a 0.0
  // imaginary part.
  if (isRationalNumber(re)) return re;
  if (!isType(re, FLONUM)) signalError("not a number", re);
  return makeComplex(re->flonum, 0.0);
}

static Node* primConjugate() {
  Node* x = nextComplexPartArg();
  // Reals are their own conjugates and are returned as they are.
  if (!isType(x, COMPLEX)) return x;
  if (isType(x->car, FLONUM)) return makeComplex(x->car->flonum, -x->cdr->flonum);
  Protect guard(x);
  return makeComplex(x->car, negateNumber(x->cdr));
}

static Node* primRealpart() {
  Node* x = nextComplexPartArg();
  return isType(x, COMPLEX) ? x->car : x;
}

static Node* primImagpart() {
  Node* x = nextComplexPartArg();
  if (isType(x, COMPLEX)) return x->cdr;
  // The zero matches the argument's exactness.
  return isType(x, FLONUM) ? makeFlonum(0.0) : makeFixnum(0);
}

const PrimitiveRow primitiveRows[] = {
    {110, "MINUSP", KIND_SUBR, primMinusp},
    {111, "ZEROP", KIND_SUBR, primZerop},
    {112, "PLUSP", KIND_SUBR, primPlusp},
    {113, "EVENP", KIND_SUBR, primEvenp},
    {114, "ODDP", KIND_SUBR, primOddp},
    {148, "FLOAT", KIND_SUBR, primFloat},
    {149, "+", KIND_SUBR, primAdd},
    {150, "-", KIND_SUBR, primSubtract},
    {151, "*", KIND_SUBR, primMultiply},
    {152, "/", KIND_SUBR, primDivide},
    {153, "1+", KIND_SUBR, primOnePlus},
    {154, "1-", KIND_SUBR, primOneMinus},
    {156, "MIN", KIND_SUBR, primMin},
    {157, "MAX", KIND_SUBR, primMax},
    {182, "<", KIND_SUBR, primLess},
    {183, "<=", KIND_SUBR, primLessOrEqual},
    {184, "=", KIND_SUBR, primNumEqual},
    {185, "/=", KIND_SUBR, primNumNotEqual},
    {186, ">=", KIND_SUBR, primGreaterOrEqual},
    {187, ">", KIND_SUBR, primGreater},
    {373, "COMPLEX", KIND_SUBR, primComplex},
    {374, "CONJUGATE", KIND_SUBR, primConjugate},
    {375, "REALPART", KIND_SUBR, primRealpart},
    {376, "IMAGPART", KIND_SUBR, primImagpart},
    {385, "NUMERATOR", KIND_SUBR, primNumerator},
    {386, "DENOMINATOR", KIND_SUBR, primDenominator},
    {387, "RATIONAL", KIND_SUBR, primRational},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
