// Multiplication of magnitudes: schoolbook for short operands, Karatsuba's
// three half-size products above a first threshold, and a number theoretic
// transform above a second one (lengths in 16-bit digits; set from timings of
// whole products on the release build, not from a fine sweep).
#include <algorithm>
#include <vector>

#include "types/bignum_digits.h"

namespace koral {

namespace {

constexpr size_t KARATSUBA_THRESHOLD = 40;
constexpr size_t TRANSFORM_THRESHOLD = 1500;

// Column sums in 64 bits (each digit product is below 2^32, so 2^32 of them
// fit) with one carry pass at the end.
void schoolbook(const uint16_t* a, size_t na, const uint16_t* b, size_t nb, uint16_t* out) {
  constexpr size_t STACK_COLUMNS = 2 * KARATSUBA_THRESHOLD;
  uint64_t stackColumns[STACK_COLUMNS];
  std::vector<uint64_t> heapColumns;
  uint64_t* columns = stackColumns;
  if (na + nb > STACK_COLUMNS) {
    heapColumns.resize(na + nb);
    columns = heapColumns.data();
  }
  std::fill(columns, columns + na + nb, 0);
  for (size_t j = 0; j < nb; j++) {
    uint64_t factor = b[j];
    uint64_t* row = columns + j;
    for (size_t i = 0; i < na; i++) row[i] += a[i] * factor;
    if (na >= 256) pollBignumWork(na);
  }
  uint64_t carry = 0;
  for (size_t k = 0; k < na + nb; k++) {
    carry += columns[k];
    out[k] = uint16_t(carry);
    carry >>= 16;
  }
}

// target[0 .. n) += source[0 .. m), m <= n; the carry runs on through target.
void addInto(uint16_t* target, size_t n, const uint16_t* source, size_t m) {
  uint32_t carry = 0;
  size_t i = 0;
  for (; i < m; i++) {
    carry += uint32_t(target[i]) + source[i];
    target[i] = uint16_t(carry);
    carry >>= 16;
  }
  for (; carry != 0 && i < n; i++) {
    carry += target[i];
    target[i] = uint16_t(carry);
    carry >>= 16;
  }
}

// target -= source, where the result is not negative.
void subtractFrom(Digits& target, const uint16_t* source, size_t m) {
  int32_t borrow = 0;
  for (size_t i = 0; i < target.size() && (i < m || borrow != 0); i++) {
    int32_t d = int32_t(target[i]) - (i < m ? source[i] : 0) - borrow;
    borrow = d < 0;
    target[i] = uint16_t(d);
  }
}

// The sum of two spans, with one digit more than the longer.
Digits sumOfSpans(const uint16_t* a, size_t na, const uint16_t* b, size_t nb) {
  Digits sum(std::max(na, nb) + 1, 0);
  std::copy(a, a + na, sum.begin());
  addInto(sum.data(), sum.size(), b, nb);
  return sum;
}

// a much longer than b: a is cut into pieces of b's length.
void multiplyByPieces(const uint16_t* a, size_t na, const uint16_t* b, size_t nb, uint16_t* out) {
  std::fill(out, out + na + nb, 0);
  Digits piece(2 * nb);
  for (size_t at = 0; at < na; at += nb) {
    size_t length = std::min(nb, na - at);
    multiplySpans(a + at, length, b, nb, piece.data());
    addInto(out + at, na + nb - at, piece.data(), length + nb);
  }
}

// (a1 B^m + a0)(b1 B^m + b0) = a1 b1 B^2m + ((a0 + a1)(b0 + b1) - a0 b0 - a1 b1) B^m + a0 b0.
void karatsuba(const uint16_t* a, size_t na, const uint16_t* b, size_t nb, uint16_t* out) {
  size_t m = (na + 1) / 2;
  std::fill(out, out + na + nb, 0);
  multiplySpans(a, m, b, m, out);
  multiplySpans(a + m, na - m, b + m, nb - m, out + 2 * m);
  Digits sa = sumOfSpans(a, m, a + m, na - m);
  Digits sb = sumOfSpans(b, m, b + m, nb - m);
  Digits middle(sa.size() + sb.size());
  multiplySpans(sa.data(), sa.size(), sb.data(), sb.size(), middle.data());
  subtractFrom(middle, out, 2 * m);
  subtractFrom(middle, out + 2 * m, na + nb - 2 * m);
  trimDigits(middle);
  addInto(out + m, na + nb - m, middle.data(), middle.size());
}

}  // namespace

void multiplySpans(const uint16_t* a, size_t na, const uint16_t* b, size_t nb, uint16_t* out) {
  if (na < nb) {
    std::swap(a, b);
    std::swap(na, nb);
  }
  if (nb < KARATSUBA_THRESHOLD) {
    schoolbook(a, na, b, nb, out);
  } else if (nb >= TRANSFORM_THRESHOLD) {
    transformMultiply(a, na, b, nb, out);
  } else if (2 * nb <= na + 1) {
    multiplyByPieces(a, na, b, nb, out);
  } else {
    karatsuba(a, na, b, nb, out);
  }
}

Digits multiplyMagnitudes(const Digits& a, const Digits& b) {
  if (a.empty() || b.empty()) return {};
  Digits product(a.size() + b.size());
  multiplySpans(a.data(), a.size(), b.data(), b.size(), product.data());
  trimDigits(product);
  return product;
}

}  // namespace koral
