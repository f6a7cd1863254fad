// Integers to and from text in radix 2..36. A short number is converted a
// chunk of radix digits at a time (radix^e <= 65536). A long one is printed by
// divide and conquer: split by radix^w for the largest power of the ladder
// radix^e, radix^2e, radix^4e, ... (made by repeated squaring) that is below
// it, each half printed the same way, the low half padded to w digits. With
// fast multiplication and division through reciprocals this costs a few
// multiplications per level instead of n^2 digit steps.
#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "eval/errors.h"
#include "types/bignum_digits.h"

namespace koral {

namespace {

constexpr size_t TEXT_SIZE_LIMIT = 1000000;
// Numbers of up to this many 16-bit digits are converted chunk by chunk.
constexpr size_t SHORT_DIGITS = 60;

// Radix digits that fit in one 16-bit digit: the largest e with radix^e <= 65536.
int digitsPerChunk(int radix, uint32_t& chunkBase) {
  int e = 0;
  chunkBase = 1;
  while (chunkBase * radix <= DIGIT_BASE) {
    chunkBase *= radix;
    e++;
  }
  return e;
}

// Appends the digits of a short magnitude, padded with zeros to `width`
// digits when width is not 0.
void appendShort(Digits rest, int radix, size_t width, std::string& text) {
  uint32_t chunkBase;
  int chunkDigits = digitsPerChunk(radix, chunkBase);
  size_t start = text.size();
  while (!rest.empty()) {
    uint32_t chunk = divideSmall(rest, chunkBase);
    for (int i = 0; i < chunkDigits && (chunk != 0 || !rest.empty()); i++) {
      uint32_t digit = chunk % radix;
      text.push_back(char(digit < 10 ? '0' + digit : 'A' + digit - 10));
      chunk /= radix;
    }
  }
  while (text.size() - start < width) text.push_back('0');
  std::reverse(text.begin() + ptrdiff_t(start), text.end());
}

struct PowerLadder {
  std::vector<Divisor> powers;  // radix^(e 2^k)
  std::vector<size_t> widths;   // e 2^k
};

// Powers up to the first whose square exceeds a number of `length` digits.
PowerLadder powerLadder(int radix, size_t length) {
  uint32_t chunkBase;
  PowerLadder ladder;
  ladder.widths.push_back(size_t(digitsPerChunk(radix, chunkBase)));
  ladder.powers.emplace_back(bigIntFromInt64(chunkBase).magnitude);
  for (;;) {
    const Digits& top = ladder.powers.back().value();
    if (2 * top.size() - 2 >= length) return ladder;
    ladder.powers.emplace_back(multiplyMagnitudes(top, top));
    ladder.widths.push_back(2 * ladder.widths.back());
  }
}

// Appends v, which is below the square of power k, as at least `width` digits.
void appendLong(const Digits& v, PowerLadder& ladder, int k, size_t width, int radix,
                std::string& text) {
  if (v.size() <= SHORT_DIGITS || k < 0) {
    appendShort(v, radix, width, text);
    return;
  }
  Divisor& power = ladder.powers[size_t(k)];
  if (width == 0 && compareMagnitudes(v, power.value()) < 0) {
    appendLong(v, ladder, k - 1, 0, radix, text);
    return;
  }
  Digits high, low;
  power.divide(v, high, low);
  size_t lowWidth = ladder.widths[size_t(k)];
  appendLong(high, ladder, k - 1, width == 0 ? 0 : width - lowWidth, radix, text);
  appendLong(low, ladder, k - 1, lowWidth, radix, text);
}

}  // namespace

BigInt parseBignum(const char* text, int radix) {
  BigInt result;
  bool negative = *text == '-';
  if (*text == '-' || *text == '+') text++;
  while (*text == '0') text++;
  uint32_t chunkBase;
  int chunkDigits = digitsPerChunk(radix, chunkBase);
  uint32_t chunk = 0;
  uint32_t scale = 1;
  int collected = 0;
  for (; *text; text++) {
    int c = *text >= 'a' && *text <= 'z' ? *text - 'a' + 'A' : *text;
    chunk = chunk * radix + (c > '9' ? c - 55 : c - 48);
    scale *= radix;
    if (++collected == chunkDigits) {
      multiplyAddSmall(result.magnitude, scale, chunk);
      chunk = collected = 0;
      scale = 1;
    }
  }
  if (collected > 0) multiplyAddSmall(result.magnitude, scale, chunk);
  result.negative = negative && !result.isZero();
  return result;
}

std::string formatBignum(const BigInt& value, int radix) {
  size_t digitCount = std::max<size_t>(value.magnitude.size(), 2);
  if (size_t(std::log(65536.0) * double(digitCount) / std::log(double(radix))) + 3 >
      TEXT_SIZE_LIMIT)
    signalError("bignum too large to convert to string");
  if (value.isZero()) return "0";
  std::string text = value.negative ? "-" : "";
  try {
    if (value.magnitude.size() <= SHORT_DIGITS) {
      appendShort(value.magnitude, radix, 0, text);
    } else {
      PowerLadder ladder = powerLadder(radix, value.magnitude.size());
      appendLong(value.magnitude, ladder, int(ladder.powers.size()) - 1, 0, radix, text);
    }
  } catch (const std::bad_alloc&) {
    signalError("memory allocation failure in bignum calculations");
  }
  return text;
}

}  // namespace koral
