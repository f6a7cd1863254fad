// Schoolbook addition, subtraction and multiplication of magnitudes, short
// division, and long division by Knuth's algorithm D. Every digit product plus
// a carry fits in 32 bits.
#include "types/bignum_digits.h"

#include <utility>

namespace koral {

void trimDigits(Digits& digits) {
  while (!digits.empty() && digits.back() == 0) digits.pop_back();
}

int compareMagnitudes(const Digits& a, const Digits& b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (size_t i = a.size(); i-- > 0;) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}

Digits addMagnitudes(const Digits& a, const Digits& b) {
  const Digits& longer = a.size() >= b.size() ? a : b;
  const Digits& shorter = a.size() >= b.size() ? b : a;
  Digits sum(longer.size() + 1);
  uint32_t carry = 0;
  for (size_t i = 0; i < longer.size(); i++) {
    uint32_t s = uint32_t(longer[i]) + (i < shorter.size() ? shorter[i] : 0) + carry;
    sum[i] = uint16_t(s);
    carry = s >> 16;
  }
  sum[longer.size()] = uint16_t(carry);
  trimDigits(sum);
  return sum;
}

Digits subtractMagnitudes(const Digits& a, const Digits& b) {
  Digits difference(a.size());
  int32_t borrow = 0;
  for (size_t i = 0; i < a.size(); i++) {
    int32_t d = int32_t(a[i]) - (i < b.size() ? b[i] : 0) - borrow;
    borrow = d < 0;
    difference[i] = uint16_t(d);
  }
  trimDigits(difference);
  return difference;
}

void multiplyAddSmall(Digits& a, uint32_t factor, uint32_t addend) {
  uint32_t carry = addend;
  for (uint16_t& digit : a) {
    uint32_t t = digit * factor + carry;
    digit = uint16_t(t);
    carry = t >> 16;
  }
  if (carry != 0) a.push_back(uint16_t(carry));
  trimDigits(a);
}

uint32_t divideSmall(Digits& a, uint32_t divisor) {
  uint32_t remainder = 0;
  for (size_t i = a.size(); i-- > 0;) {
    uint32_t current = (remainder << 16) | a[i];
    a[i] = uint16_t(current / divisor);
    remainder = current % divisor;
  }
  trimDigits(a);
  return remainder;
}

namespace {

// One step of algorithm D: divides the n + 1 digits of u starting at `at` by
// the normalised divisor v (n >= 2 digits, top digit >= 0x8000), leaves the
// remainder in those digits and returns the quotient digit.
uint16_t divideStep(Digits& u, size_t at, const Digits& v) {
  size_t n = v.size();
  uint32_t top = u[at + n];
  uint32_t twoDigits = (top << 16) | u[at + n - 1];
  uint32_t vTop = v[n - 1];
  // Estimate from the two top digits; the estimate is at most 2 too large.
  uint32_t estimate = top == vTop ? 0xFFFF : twoDigits / vTop;
  uint64_t rest = twoDigits - uint64_t(estimate) * vTop;
  while (rest < DIGIT_BASE && uint64_t(estimate) * v[n - 2] > ((rest << 16) | u[at + n - 2])) {
    estimate--;
    rest += vTop;
  }
  // Multiply and subtract.
  uint32_t carry = 0;
  int32_t borrow = 0;
  for (size_t i = 0; i < n; i++) {
    uint32_t product = estimate * v[i] + carry;
    carry = product >> 16;
    int32_t d = int32_t(u[at + i]) - int32_t(product & 0xFFFF) - borrow;
    borrow = d < 0;
    u[at + i] = uint16_t(d);
  }
  int32_t d = int32_t(u[at + n]) - int32_t(carry) - borrow;
  u[at + n] = uint16_t(d);
  if (d >= 0) return uint16_t(estimate);
  // The estimate was one too large: add the divisor back.
  uint32_t sum = 0;
  for (size_t i = 0; i < n; i++) {
    sum = uint32_t(u[at + i]) + v[i] + (sum >> 16);
    u[at + i] = uint16_t(sum);
  }
  u[at + n] = uint16_t(u[at + n] + (sum >> 16));
  return uint16_t(estimate - 1);
}

}  // namespace

void divideMagnitudes(const Digits& a, const Digits& b, Digits& quotient, Digits& remainder) {
  if (compareMagnitudes(a, b) < 0) {
    quotient.clear();
    remainder = a;
    return;
  }
  if (b.size() == 1) {
    quotient = a;
    uint32_t r = divideSmall(quotient, b[0]);
    remainder = r == 0 ? Digits{} : Digits{uint16_t(r)};
    return;
  }
  // Long divisor and long quotient: division through the divisor's reciprocal.
  if (b.size() >= RECIPROCAL_DIVISION_THRESHOLD &&
      a.size() - b.size() >= RECIPROCAL_DIVISION_THRESHOLD) {
    Divisor(b).divide(a, quotient, remainder);
    return;
  }
  longDivide(a, b, quotient, remainder);
}

void longDivide(const Digits& a, const Digits& b, Digits& quotient, Digits& remainder) {
  // Normalise so that the divisor's top digit is at least 0x8000.
  uint32_t factor = DIGIT_BASE / (uint32_t(b.back()) + 1);
  Digits v = b;
  Digits u = a;
  if (factor > 1) {
    multiplyAddSmall(v, factor, 0);
    multiplyAddSmall(u, factor, 0);
  }
  u.resize(a.size() + 1, 0);
  size_t n = v.size();
  size_t m = u.size() - 1 - n;
  quotient.assign(m + 1, 0);
  for (size_t j = m + 1; j-- > 0;) {
    quotient[j] = divideStep(u, j, v);
    pollBignumWork(n);
  }
  trimDigits(quotient);
  u.resize(n);
  trimDigits(u);
  if (factor > 1) divideSmall(u, factor);
  remainder = std::move(u);
}

}  // namespace koral
