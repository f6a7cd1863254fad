// Powers, logarithms, roots, trigonometry, ABS and PHASE. Real arguments give
// FLONUMs, complex ones float complexes computed from their parts as doubles.
#include <algorithm>
#include <cfenv>
#include <cmath>

#include "eval/args.h"
#include "eval/primitives.h"
#include "types/number_internal.h"

namespace koral {

namespace {

constexpr double PI = 3.141592653589793;

// A library function of one double; a domain error it reports is signalled
// as "domain" with its argument. Overflow and underflow pass as the library's
// infinity or zero.
template <typename Function>
double mathCall(Function f, double a) {
  // The flags are cleared first so that an FE_INVALID left over from earlier arithmetic does not
  // turn a valid call into a "domain" error; for example, the sine of an infinity raises
  // FE_INVALID and is signalled.
  std::feclearexcept(FE_ALL_EXCEPT);
  double result = f(a);
  if (std::fetestexcept(FE_INVALID)) signalError("domain", makeFlonum(a));
  return result;
}

ComplexD add(ComplexD a, ComplexD b) { return {a.re + b.re, a.im + b.im}; }
ComplexD subtract(ComplexD a, ComplexD b) { return {a.re - b.re, a.im - b.im}; }
ComplexD multiply(ComplexD a, ComplexD b) {
  return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}
// i(x + yi) = -y + xi, and timesMinusI below gives -i(x + yi) = y - xi.
ComplexD timesI(ComplexD z) { return {-z.im, z.re}; }
ComplexD timesMinusI(ComplexD z) { return {z.im, -z.re}; }

// |z| without overflow in the squares.
double magnitude(ComplexD z) {
  double a = std::fabs(z.re), b = std::fabs(z.im);
  double big = std::fmax(a, b), small = std::fmin(a, b);
  if (big == 0 || small == 0) return big;
  double r = small / big;
  return big * std::sqrt(1 + r * r);
}

// Principal logarithm: the real part is ln|z| and the imaginary part is the angle from atan2,
// within [-π, π]. A zero argument has no logarithm and signals.
ComplexD complexLog(ComplexD z) {
  double m = magnitude(z);
  if (m == 0) signalError("illegal zero argument");
  return {std::log(m), std::atan2(z.im, z.re)};
}

// Principal root, with a non-negative real part. For z.re > 0 the real part is computed first, and
// otherwise the imaginary part, so that m ± z.re never cancels. For 3+4i: m 5, s 2, giving 2+i.
// For -4: s 2, giving 0+2i. A negative imaginary part flips s so the root stays in the lower
// half-plane.
ComplexD complexSqrt(ComplexD z) {
  double m = magnitude(z);
  if (m == 0) return {0.0, 0.0};
  if (z.re > 0) {
    double s = std::sqrt((m + z.re) / 2);
    return {s, z.im / (2 * s)};
  }
  double s = std::sqrt((m - z.re) / 2);
  if (z.im < 0) s = -s;
  return {z.im / (2 * s), s};
}

// 1 - z^2, the radicand of the inverse sine and cosine.
ComplexD oneMinusSquare(ComplexD z) { return subtract({1.0, 0.0}, multiply(z, z)); }

// asin z = -i log(iz + sqrt(1 - z^2)).
ComplexD complexAsin(ComplexD z) {
  return timesMinusI(complexLog(add(timesI(z), complexSqrt(oneMinusSquare(z)))));
}

// acos z = -i log(z + i sqrt(1 - z^2)).
ComplexD complexAcos(ComplexD z) {
  return timesMinusI(complexLog(add(z, timesI(complexSqrt(oneMinusSquare(z))))));
}

// atan z = (log(1 + iz) - log(1 - iz)) / 2i. At z = ±i one logarithm gets a zero argument, so
// "illegal zero argument" is signalled.
ComplexD complexAtan(ComplexD z) {
  ComplexD iz = timesI(z);
  ComplexD w = subtract(complexLog(add({1.0, 0.0}, iz)), complexLog(subtract({1.0, 0.0}, iz)));
  return {w.im / 2, -w.re / 2};  // w / 2i
}

// b^p = exp(p log b), with log b = l + ai. The real part of the product, l*p.re - p.im*a, sets the
// size, and its imaginary part sets the angle. A zero power gives 1 even for a zero base; a zero
// base otherwise gives 0.
ComplexD complexPower(ComplexD b, ComplexD p) {
  if (p.re == 0 && p.im == 0) return {1.0, 0.0};
  if (b.re == 0 && b.im == 0) return {0.0, 0.0};
  double l = std::log(magnitude(b));
  double a = std::atan2(b.im, b.re);
  double size = std::exp(l * p.re - p.im * a);
  double angle = l * p.im + a * p.re;
  return {size * std::cos(angle), size * std::sin(angle)};
}

// b^e for an integer e by repeated squaring, in the class of b.
Node* exactPower(Node* base, Node* power) {
  if (isZeroNumber(base)) return makeFixnum(0);
  BigInt exponent = integerValue(power);
  if (isRationalNumber(base)) {
    // |result| >= 2^((bits - 1) * |power|) for a part of `bits` bits.
    BigInt p, q;
    // For 3/4 to the 10th, bits is max(2, 3) = 3, so (3 - 1) * 10 = 20 bits are passed to
    // checkBignumBits before any multiplying.
    rationalParts(base, p, q);
    uint64_t bits = std::max(magnitudeBitLength(p.magnitude), magnitudeBitLength(q.magnitude));
    checkBignumBits(double(bits - 1) * std::fabs(bignumToDouble(exponent)));
  } else if (isType(base, COMPLEX)) {
    // |result| = |base|^|power|, and the larger part of the result, at least
    // |result| / sqrt 2, has as many bits in its numerator when |base| > 1 or
    // in its denominator when |base| < 1.
    double size = magnitude(complexValue(base));
    if (size > 0 && std::isfinite(size)) {
      double bits = std::fabs(std::log2(size)) * std::fabs(bignumToDouble(exponent)) - 1;
      if (bits > 0) checkBignumBits(bits);
    }
  }
  Node* result = makeFixnum(1);
  Protect guard(base, result);
  // A negative exponent inverts the base once, so the loop below only ever multiplies.
  if (exponent.negative) {
    exponent.negative = false;
    base = divideNumbers(makeFixnum(1), base);
  }
  // Binary exponentiation from the lowest bit; the exponent's digits hold 16 bits each. For e = 5
  // (binary 101): i 0 sets result to base and squares base to base^2; i 1 squares to base^4; i 2
  // multiplies result to base^5 and returns before a useless last squaring.
  uint64_t bits = magnitudeBitLength(exponent.magnitude);
  for (uint64_t i = 0;; i++) {
    if ((exponent.magnitude[i / 16] >> (i % 16)) & 1) result = multiplyNumbers(result, base);
    if (i + 1 >= bits) return result;
    base = multiplyNumbers(base, base);
  }
}

// A complex counts as float when its real part is a FLONUM.
bool isFloatComplex(Node* x) { return isType(x, COMPLEX) && isType(x->car, FLONUM); }

// Exactly one argument, and noMoreArgs is checked before the type.
Node* nextMathArg() {
  Node* x = nextArg();
  noMoreArgs();
  if (!isNumber(x)) badArgument(x);
  return x;
}

// A function with a real formula and a complex one.
template <double (*Real)(double), ComplexD (*Complex)(ComplexD)>
Node* elementary() {
  Node* x = nextMathArg();
  if (isType(x, COMPLEX)) return makeFloatComplex(Complex(complexValue(x)));
  return makeFlonum(mathCall(Real, realToDouble(x)));
}

double realSin(double x) { return std::sin(x); }
double realCos(double x) { return std::cos(x); }
double realTan(double x) { return std::tan(x); }
double realExp(double x) { return std::exp(x); }

// sin(x + yi) = sin x cosh y + i cos x sinh y; complexCos below is the matching identity for
// cosine.
ComplexD complexSin(ComplexD z) {
  return {std::sin(z.re) * std::cosh(z.im), std::cos(z.re) * std::sinh(z.im)};
}
ComplexD complexCos(ComplexD z) {
  return {std::cos(z.re) * std::cosh(z.im), -std::sin(z.re) * std::sinh(z.im)};
}
ComplexD complexTan(ComplexD z) {
  // tan(x + yi) = (sin 2x + i sinh 2y) / (cos 2x + cosh 2y), and a zero denominator signals.
  double denominator = std::cos(2 * z.re) + std::cosh(2 * z.im);
  if (denominator == 0) signalError("illegal zero argument");
  return {std::sin(2 * z.re) / denominator, std::sinh(2 * z.im) / denominator};
}
ComplexD complexExp(ComplexD z) {
  double size = std::exp(z.re);
  return {size * std::cos(z.im), size * std::sin(z.im)};
}

// ASIN and ACOS: the real function inside [-1, 1], the complex one outside.
template <double (*Real)(double), ComplexD (*Complex)(ComplexD)>
Node* inverseTrig() {
  Node* x = nextMathArg();
  if (!isType(x, COMPLEX)) {
    double a = realToDouble(x);
    if (a >= -1 && a <= 1) return makeFlonum(Real(a));
  }
  return makeFloatComplex(Complex(complexValue(x)));
}

double realAsin(double x) { return std::asin(x); }
double realAcos(double x) { return std::acos(x); }

// LOG takes the real formula only for a positive real. Zero, negative and complex arguments go
// through complexLog, where zero signals.
bool isPositiveReal(Node* x) { return isRealNumber(x) && realSign(x) > 0; }

// It does not check for further arguments, because LOG may take a base; a non-number signals "bad
// argument type(s)" rather than going through badArgument.
Node* nextLogArg() {
  Node* x = nextArg();
  if (!isNumber(x)) signalError("bad argument type(s)");
  return x;
}

}  // namespace

static Node* primSin() { return elementary<realSin, complexSin>(); }
static Node* primCos() { return elementary<realCos, complexCos>(); }
static Node* primTan() { return elementary<realTan, complexTan>(); }
static Node* primExp() { return elementary<realExp, complexExp>(); }
static Node* primAsin() { return inverseTrig<realAsin, complexAsin>(); }
static Node* primAcos() { return inverseTrig<realAcos, complexAcos>(); }

static Node* primSqrt() {
  Node* x = nextMathArg();
  if (isType(x, COMPLEX)) return makeFloatComplex(complexSqrt(complexValue(x)));
  double a = realToDouble(x);
  // A negative real gives a pure imaginary float complex, so -9 gives 0.0 + 3.0i.
  if (a < 0) return makeComplex(0.0, std::sqrt(-a));
  return makeFlonum(mathCall([](double v) { return std::sqrt(v); }, a));
}

static Node* primAtan() {
  Node* y = nextArg();
  if (!isNumber(y)) badArgument(y);
  if (!moreArgs()) {
    if (isType(y, COMPLEX)) return makeFloatComplex(complexAtan(complexValue(y)));
    // atan2(y, 1) equals atan y for any real y.
    return makeFlonum(std::atan2(realToDouble(y), 1.0));
  }
  Node* x = nextArg();
  noMoreArgs();
  if (!isNumber(x)) badArgument(x);
  // With both arguments real, atan2 gives the quadrant-aware angle in [-π, π].
  if (!isType(x, COMPLEX) && !isType(y, COMPLEX))
    return makeFlonum(std::atan2(realToDouble(y), realToDouble(x)));
  if (!isZeroNumber(x))
    return makeFloatComplex(complexAtan(divideComplex(complexValue(y), complexValue(x))));
  // A zero x gives ±π/2 by the sign of y's real part, or 0 when y is zero; for example y = -3
  // gives -π/2. The result is still returned as a complex.
  ComplexD z = complexValue(y);
  double angle = z.re == 0 && z.im == 0 ? 0.0 : z.re < 0 ? -PI / 2 : PI / 2;
  return makeComplex(angle, 0.0);
}

static Node* primAbs() {
  Node* x = nextMathArg();
  if (isType(x, COMPLEX)) return makeFlonum(magnitude(complexValue(x)));
  // A real keeps its class: -3/4 gives 3/4, and a non-negative argument is returned as the same
  // object.
  return realSign(x) < 0 ? negateNumber(x) : x;
}

static Node* primPhase() {
  Node* x = nextMathArg();
  // Negative reals give π; zero and positives give 0.
  if (!isType(x, COMPLEX)) return makeFlonum(realSign(x) < 0 ? PI : 0.0);
  ComplexD z = complexValue(x);
  if (z.re != 0) return makeFlonum(std::atan2(z.im, z.re));
  // With a zero real part, atan2 is bypassed and the sign of the imaginary part picks ±π/2.
  return makeFlonum(z.im > 0 ? PI / 2 : z.im < 0 ? -PI / 2 : 0.0);
}

static Node* primLog() {
  Node* x = nextLogArg();
  if (!moreArgs()) {
    // LOG of -1 takes the complex path and gives 0 + πi.
    if (isPositiveReal(x)) return makeFlonum(std::log(realToDouble(x)));
    return makeFloatComplex(complexLog(complexValue(x)));
  }
  Node* base = nextLogArg();
  noMoreArgs();
  if (isPositiveReal(x) && isPositiveReal(base)) {
    double logBase = std::log(realToDouble(base));
    // A base of 1 has log 0, and dividing by it is refused.
    if (logBase == 0) signalError("logarith to a unit base");
    return makeFlonum(std::log(realToDouble(x)) / logBase);
  }
  // On the complex path a base of 1 also fails. complexLog(1) is 0+0i, and divideComplex then
  // signals "complex division by zero".
  return makeFloatComplex(
      divideComplex(complexLog(complexValue(x)), complexLog(complexValue(base))));
}

static Node* primExpt() {
  Node* base = nextArg();
  Node* power = nextArg();
  noMoreArgs();
  if (!isNumber(base)) badArgument(base);
  if (!isNumber(power)) badArgument(power);
  // An exact zero power gives one in the base's style (1.0, a float complex 1, or exact 1), even
  // when the base is zero. 0.0 as a power does not take this branch.
  if (isIntegerNumber(power) && isZeroNumber(power)) {
    if (isType(base, FLONUM)) return makeFlonum(1.0);
    if (isFloatComplex(base)) return makeComplex(1.0, 0.0);
    return makeFixnum(1);
  }
  if (isZeroNumber(base) && (isZeroNumber(power) || (isRealNumber(power) && realSign(power) < 0)))
    signalError("illegal zero argument");
  // A float complex base, a complex power, or an exact complex base with a non-integer power is
  // computed in doubles.
  if (isFloatComplex(base) || isType(power, COMPLEX) ||
      (isType(base, COMPLEX) && !isIntegerNumber(power)))
    return makeFloatComplex(complexPower(complexValue(base), complexValue(power)));
  if (isIntegerNumber(power)) {
    if (fixnump(base) && fixnump(power)) {
      // Fast path: the power is rounded in doubles and kept only if it fits 32 bits, so 2^-3 gives
      // m 8 and returns 1/8. A zero power never reaches this branch, so power->fixnum > 0
      // separates the positive powers from the negative ones.
      double m = std::floor(std::pow(double(base->fixnum), std::fabs(double(power->fixnum))) + 0.5);
      if (m >= INT32_MIN && m <= INT32_MAX) {
        Node* magnitudeNode = makeFixnum(int32_t(m));
        return power->fixnum > 0 ? magnitudeNode : makeRatio(makeFixnum(1), magnitudeNode);
      }
    } else if (isType(base, FLONUM) && fixnump(power)) {
      return makeFlonum(std::pow(base->flonum, double(power->fixnum)));
    }
    // Bignum powers, ratio, bignum or exact complex bases, and fixnum results too large for 32
    // bits are raised exactly.
    return exactPower(base, power);
  }
  double f = realToDouble(base), e = realToDouble(power);
  if (f == 0 && e > 0) return makeFlonum(0.0);
  // A negative base with a non-integer power gives the principal complex root. For -8 to the 1/3
  // power: size exp(ln 8 / 3) = 2 and angle π/3, giving about 1 + 1.732i rather than -2.
  if (f < 0) return makeFloatComplex(complexPower({f, 0.0}, {e, 0.0}));
  // A negative exponent is turned into the reciprocal of the base with a positive exponent.
  if (e < 0) {
    f = 1 / f;
    e = -e;
  }
  return makeFlonum(std::pow(f, e));
}

const PrimitiveRow primitiveRows[] = {
    {158, "ABS", KIND_SUBR, primAbs},   {159, "SIN", KIND_SUBR, primSin},
    {160, "COS", KIND_SUBR, primCos},   {161, "TAN", KIND_SUBR, primTan},
    {162, "EXPT", KIND_SUBR, primExpt}, {163, "EXP", KIND_SUBR, primExp},
    {164, "SQRT", KIND_SUBR, primSqrt}, {352, "ASIN", KIND_SUBR, primAsin},
    {353, "ACOS", KIND_SUBR, primAcos}, {354, "ATAN", KIND_SUBR, primAtan},
    {377, "LOG", KIND_SUBR, primLog},   {381, "PHASE", KIND_SUBR, primPhase},
};
// Constructed at namespace scope, so the table is handed to PrimitiveRegistration during static
// initialization.
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
