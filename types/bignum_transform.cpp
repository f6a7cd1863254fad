// Multiplication by a number theoretic transform modulo the prime
// p = 2^64 - 2^32 + 1. Its multiplicative group has order 2^32 (2^32 - 1), so
// transforms of any power-of-two length up to 2^32 exist, and a coefficient of
// the product of 16-bit digits (at most length * (2^16 - 1)^2) is below p for
// every length a bignum can have: the cyclic convolution is the exact one.
#include <algorithm>
#include <bit>
#include <vector>

#include "types/bignum_digits.h"

namespace koral {

namespace {

using u64 = uint64_t;
using u128 = unsigned __int128;

constexpr u64 PRIME = 0xFFFFFFFF00000001ull;
constexpr u64 EPSILON = 0xFFFFFFFFull;  // 2^64 mod p
constexpr u64 GENERATOR = 7;

// The arithmetic is branch-free: the conditions below hold for about half of
// all random operands, so branches on them would be mispredicted that often.
// mask(c) is all ones when c holds.
u64 mask(bool c) { return 0 - u64(c); }

// a + b - p when that is not negative, else a + b; a wrap past 2^64 leaves
// a + b - 2^64, which is a + b - p - EPSILON.
u64 addMod(u64 a, u64 b) {
  u64 s = a + b;
  s += EPSILON & mask(s < a);
  return s - (PRIME & mask(s >= PRIME));
}

// A borrow leaves a - b + 2^64, which is a - b + p + EPSILON.
u64 subtractMod(u64 a, u64 b) { return a - b - (EPSILON & mask(a < b)); }

// x mod p using 2^64 = 2^32 - 1 and 2^96 = -1 (mod p).
u64 reduce(u128 x) {
  u64 low = u64(x);
  u64 high = u64(x >> 64);
  u64 highHigh = high >> 32;
  u64 highLow = high & EPSILON;
  u64 t = low - highHigh - (EPSILON & mask(low < highHigh));
  u64 product = highLow * EPSILON;
  u64 r = t + product;
  r += EPSILON & mask(r < product);
  return r - (PRIME & mask(r >= PRIME));
}

u64 multiplyMod(u64 a, u64 b) { return reduce(u128(a) * b); }

u64 powerMod(u64 base, u64 exponent) {
  u64 result = 1;
  for (; exponent != 0; exponent >>= 1) {
    if (exponent & 1) result = multiplyMod(result, base);
    base = multiplyMod(base, base);
  }
  return result;
}

// Twiddle factors for every stage of a transform of length n: the h factors
// of the stage whose butterflies span 2h stand at [h, 2h), w^j for a root w of
// order 2h.
std::vector<u64> twiddles(size_t n, u64 root) {
  std::vector<u64> table(std::max<size_t>(n, 2));
  size_t half = n / 2;
  table[half] = 1;
  for (size_t j = 1; j < half; j++) table[half + j] = multiplyMod(table[half + j - 1], root);
  for (size_t h = half / 2; h >= 1; h /= 2)
    for (size_t j = 0; j < h; j++) table[h + j] = table[2 * h + 2 * j];
  return table;
}

// Decimation in frequency: natural order in, bit-reversed order out.
void forward(std::vector<u64>& a, const std::vector<u64>& table) {
  size_t n = a.size();
  for (size_t h = n / 2; h >= 1; h /= 2) {
    const u64* w = table.data() + h;
    for (size_t start = 0; start < n; start += 2 * h) {
      u64* x = a.data() + start;
      u64* y = x + h;
      for (size_t j = 0; j < h; j++) {
        u64 u = x[j], v = y[j];
        x[j] = addMod(u, v);
        y[j] = multiplyMod(subtractMod(u, v), w[j]);
      }
    }
    pollBignumWork(n);
  }
}

// Decimation in time with the inverse root: bit-reversed in, natural out
// (still to be divided by n).
void inverse(std::vector<u64>& a, const std::vector<u64>& table) {
  size_t n = a.size();
  for (size_t h = 1; h < n; h *= 2) {
    const u64* w = table.data() + h;
    for (size_t start = 0; start < n; start += 2 * h) {
      u64* x = a.data() + start;
      u64* y = x + h;
      for (size_t j = 0; j < h; j++) {
        u64 u = x[j], v = multiplyMod(y[j], w[j]);
        x[j] = addMod(u, v);
        y[j] = subtractMod(u, v);
      }
    }
    pollBignumWork(n);
  }
}

std::vector<u64> transformInput(const uint16_t* digits, size_t count, size_t n,
                                const std::vector<u64>& table) {
  std::vector<u64> values(n, 0);
  std::copy(digits, digits + count, values.begin());
  forward(values, table);
  return values;
}

}  // namespace

void transformMultiply(const uint16_t* a, size_t na, const uint16_t* b, size_t nb, uint16_t* out) {
  size_t n = std::bit_ceil(na + nb);
  u64 root = powerMod(GENERATOR, (PRIME - 1) / n);
  std::vector<u64> table = twiddles(n, root);
  std::vector<u64> fa = transformInput(a, na, n, table);
  // A square (EXPT squares its base) needs one forward transform only.
  if (na == nb && std::equal(a, a + na, b)) {
    for (u64& x : fa) x = multiplyMod(x, x);
  } else {
    std::vector<u64> fb = transformInput(b, nb, n, table);
    for (size_t i = 0; i < n; i++) fa[i] = multiplyMod(fa[i], fb[i]);
  }
  inverse(fa, twiddles(n, powerMod(root, PRIME - 2)));
  u64 scale = powerMod(n, PRIME - 2);
  u128 carry = 0;
  for (size_t k = 0; k < na + nb; k++) {
    carry += multiplyMod(fa[k], scale);
    out[k] = uint16_t(carry);
    carry >>= 16;
  }
}

}  // namespace koral
