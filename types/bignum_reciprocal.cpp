// Division through a reciprocal: the reciprocal of a divisor by Newton's
// iteration, then each quotient from one product with it (Barrett's method),
// corrected by at most a few subtractions. With fast multiplication this makes
// dividing n digits by n digits cost a few products instead of n^2 steps.
#include "types/bignum_digits.h"

namespace koral {

namespace {

// Below this length the reciprocal comes from long division.
constexpr size_t NEWTON_THRESHOLD = 100;

// 65536^k.
Digits powerOfBase(size_t k) {
  Digits power(k + 1, 0);
  power[k] = 1;
  return power;
}

// floor(d / 65536^k).
Digits shiftedDown(const Digits& d, size_t k) {
  if (k >= d.size()) return {};
  return Digits(d.begin() + ptrdiff_t(k), d.end());
}

void increment(Digits& d) { multiplyAddSmall(d, 1, 1); }

// floor(65536^(2m) / p) for p of m digits.
Digits reciprocalOf(const Digits& p) {
  size_t m = p.size();
  if (m <= NEWTON_THRESHOLD) {
    Digits quotient, remainder;
    divideMagnitudes(powerOfBase(2 * m), p, quotient, remainder);
    return quotient;
  }
  // The reciprocal of p's top m/2 + 3 digits, scaled, is correct to about
  // m/2 digits; one Newton step x + x (1 - p x / 65536^2m) doubles that, and
  // the remainder test below removes the last few units of error.
  size_t s = m / 2 - 3;
  BigInt x{false, reciprocalOf(Digits(p.begin() + ptrdiff_t(s), p.end()))};
  x.magnitude.insert(x.magnitude.begin(), s, 0);
  const BigInt one{false, powerOfBase(2 * m)};
  const BigInt divisor{false, p};
  BigInt error = subtractBignums(one, multiplyBignums(divisor, x));
  BigInt step = multiplyBignums(x, error);
  step.magnitude = shiftedDown(step.magnitude, 2 * m);
  step.negative = step.negative && !step.isZero();
  x = addBignums(x, step);
  BigInt rest = subtractBignums(one, multiplyBignums(divisor, x));
  const BigInt unit = bigIntFromInt64(1);
  while (rest.negative) {
    x = subtractBignums(x, unit);
    rest = addBignums(rest, divisor);
  }
  while (compareBignums(rest, divisor) >= 0) {
    x = addBignums(x, unit);
    rest = subtractBignums(rest, divisor);
  }
  return x.magnitude;
}

}  // namespace

void Divisor::divide(const Digits& a, Digits& quotient, Digits& remainder) {
  size_t m = value_.size();
  if (m < RECIPROCAL_DIVISION_THRESHOLD || compareMagnitudes(a, value_) < 0) {
    divideMagnitudes(a, value_, quotient, remainder);
    return;
  }
  if (reciprocal_.empty()) reciprocal_ = reciprocalOf(value_);
  // A dividend of up to 2m digits takes one step; longer ones go in blocks of
  // m digits from the top, each headed by the remainder of the one before, so
  // every step divides fewer than 2m digits.
  quotient.assign(a.size(), 0);
  size_t at = a.size() <= 2 * m ? 0 : a.size() - ((a.size() - 1) % m + 1);
  Digits part(a.begin() + ptrdiff_t(at), a.end());
  for (;;) {
    // From the top m + 1 digits of the part only: never above the true
    // quotient, and at most 2 below it.
    Digits q = shiftedDown(multiplyMagnitudes(shiftedDown(part, m - 1), reciprocal_), m + 1);
    Digits r = subtractMagnitudes(part, multiplyMagnitudes(q, value_));
    while (compareMagnitudes(r, value_) >= 0) {
      r = subtractMagnitudes(r, value_);
      increment(q);
    }
    std::copy(q.begin(), q.end(), quotient.begin() + ptrdiff_t(at));
    if (at == 0) {
      remainder = std::move(r);
      break;
    }
    at -= m;
    part.assign(a.begin() + ptrdiff_t(at), a.begin() + ptrdiff_t(at + m));
    part.insert(part.end(), r.begin(), r.end());
  }
  trimDigits(quotient);
}

}  // namespace koral
