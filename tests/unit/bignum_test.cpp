// Bignum digit algorithms: long division's estimate corrections and add-back,
// and text conversion in every radix.
#include "types/bignum.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace koral {
namespace {

// Both helpers go through the conversion code under test, so every case written in hex also
// exercises parseBignum and formatBignum in radix 16.
BigInt hex(const char* text) { return parseBignum(text, 16); }
std::string hexText(const BigInt& value) { return formatBignum(value, 16); }

// Checks a = q * b + r with |r| < |b| and r carrying a's sign.
void expectDivisionIdentity(const BigInt& a, const BigInt& b) {
  BigInt r;
  // The remainder comes back through the out parameter; the quotient is the return value.
  BigInt q = divideBignums(a, b, r);
  // Rebuilding the dividend as q * b + r catches a wrong quotient digit even when quotient and
  // remainder are each plausible on their own.
  EXPECT_EQ(compareBignums(addBignums(multiplyBignums(q, b), r), a), 0)
      << hexText(a) << " / " << hexText(b);
  // Non-negative copies of both values compare magnitudes only, so the bound |r| < |b| holds
  // whatever the signs are.
  EXPECT_LT(compareBignums(BigInt{false, r.magnitude}, BigInt{false, b.magnitude}), 0);
  // A zero remainder carries no sign; any other remainder must follow the dividend, as with
  // truncating division (-7 / 2 gives q = -3, r = -1).
  EXPECT_TRUE(r.isZero() || r.negative == a.negative);
}

// Operands found to drive each rare branch of the quotient-digit step, with
// quotient and remainder computed independently.
TEST(BignumDivision, RareBranchesGiveExactResults) {
  struct Case {
    const char* branch;
    const char* a;
    const char* b;
    const char* q;
    const char* r;
  } cases[] = {
      {"add-back", "8000FFFE7FFF00018000", "8000FFFEFFFF", "FFFFFFFF", "100007FFF"},
      {"add-back", "7FFFFFFF80008000FFFE", "1FFFFFFFF", "3FFFFFFFE000", "8000DFFE"},
      {"add-back", "7FFF7FFF8000FFFF0000FFFE", "7FFF7FFFFFFE0001", "FFFFFFFF", "27FFDFFFEFFFF"},
      {"estimate lowered twice", "7FFF000100018000FFFE0001FFFF", "8000FFFF8000", "FFFC000AFFE9003A",
       "7FB8801EFFFF"},
      {"estimate lowered twice", "FFFFFFFF7FFFFFFF", "8000FFFE", "1FFFC000E", "7FEA001B"},
      {"top digits equal", "10000000100010001", "100017FFF0001", "FFFE", "8004FFFE0003"},
      {"top digits equal", "8000FFFF80007FFF1E170001", "80007FFF8000", "10000FFFF0002",
       "7FFD9E180001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.branch) + ": " + c.a + " / " + c.b);
    BigInt r;
    // Results are compared as hex text, so an extra leading zero digit or a "-" on a zero value
    // would also fail the case.
    BigInt q = divideBignums(hex(c.a), hex(c.b), r);
    EXPECT_EQ(hexText(q), c.q);
    EXPECT_EQ(hexText(r), c.r);
  }
}

// Quotients truncate toward zero and remainders take the dividend's sign: 7 / -2 is -3 rem 1. The
// last case checks 3 * 366503875925 + 1 = 2^40.
TEST(BignumDivision, SignsShortDivisorAndSmallDividend) {
  struct Case {
    int64_t a, b, q, r;
  } cases[] = {
      {-7, 2, -3, -1}, {7, -2, -3, 1}, {-7, -2, 3, -1},      {3, 5, 0, 3},
      {-3, 5, 0, -3},  {0, 5, 0, 0},   {65535, 65535, 1, 0}, {int64_t(1) << 40, 3, 366503875925, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + " / " + std::to_string(c.b));
    BigInt r;
    BigInt q = divideBignums(bigIntFromInt64(c.a), bigIntFromInt64(c.b), r);
    EXPECT_EQ(compareBignums(q, bigIntFromInt64(c.q)), 0);
    EXPECT_EQ(compareBignums(r, bigIntFromInt64(c.r)), 0);
  }
  // A one-digit divisor (short division) agrees with the long algorithm on the
  // same value spread over two digits times 65536.
  BigInt a = hex("123456789ABCDEF0123456789ABCDEF");
  BigInt r1, r2;
  BigInt q1 = divideBignums(a, hex("FFF1"), r1);
  // Multiplying both operands by 65536 leaves the quotient unchanged and scales the remainder by
  // 65536, and the divisor FFF10000 has two digits, so the general path runs on the same problem.
  BigInt q2 = divideBignums(shiftBignum(a, 16), hex("FFF10000"), r2);
  EXPECT_EQ(hexText(q1), hexText(q2));
  EXPECT_EQ(hexText(shiftBignum(r1, 16)), hexText(r2));
}

// Digit patterns around 0, 0x7FFF, 0x8000 and 0xFFFF stress normalisation,
// the estimate and the borrows.
TEST(BignumDivision, IdentityHoldsOnBorderlineDigitPatterns) {
  // A fixed seed makes the 20000 cases the same on every run, so a failure can be reproduced.
  std::mt19937 random(12345);
  const uint16_t borders[] = {0, 1, 0x7FFF, 0x8000, 0xFFFE, 0xFFFF};
  auto operand = [&](size_t digits) {
    BigInt x;
    for (size_t i = 0; i < digits; i++) {
      // Picks 0 to 5 choose a border digit (six chances in eight); 6 and 7 give an arbitrary
      // 16-bit digit.
      uint32_t pick = random() % 8;
      x.magnitude.push_back(pick < 6 ? borders[pick] : uint16_t(random()));
    }
    while (!x.magnitude.empty() && x.magnitude.back() == 0) x.magnitude.pop_back();
    // Zero is never made negative.
    x.negative = !x.isZero() && random() % 2;
    return x;
  };
  for (int i = 0; i < 20000; i++) {
    // The divisor has 1 to 6 digits before trimming and may trim to zero, which is skipped. The
    // dividend has 0 to 11 digits, so it can be zero or shorter than the divisor, giving a zero
    // quotient.
    BigInt b = operand(1 + random() % 6);
    if (b.isZero()) continue;
    expectDivisionIdentity(operand(random() % 12), b);
  }
}

TEST(BignumText, KnownValuesInSeveralRadixes) {
  // 2^64 needs five 16-bit digits, one more than any 64-bit value, so it reaches the multi-digit
  // conversion paths.
  BigInt twoTo64 = shiftBignum(bigIntFromInt64(1), 64);
  struct Case {
    int radix;
    const char* text;
  } cases[] = {
      {2, "10000000000000000000000000000000000000000000000000000000000000000"},
      {3, "11112220022122120101211020120210210211221"},
      {7, "45012021522523134134602"},
      {10, "18446744073709551616"},
      {16, "10000000000000000"},
      {36, "3W5E11264SGSG"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formatBignum(twoTo64, c.radix), c.text) << "radix " << c.radix;
    EXPECT_EQ(compareBignums(parseBignum(c.text, c.radix), twoTo64), 0) << "radix " << c.radix;
  }
  EXPECT_EQ(formatBignum(BigInt{}, 10), "0");
  // Parsing accepts a sign, leading zeros and lower-case letters; formatting drops the zeros,
  // keeps the minus and writes upper case.
  EXPECT_EQ(formatBignum(parseBignum("-0000ajmfwc7pep3zss2fwkm9zm45pd86w29", 36), 36),
            "-AJMFWC7PEP3ZSS2FWKM9ZM45PD86W29");
  // An explicit plus sign is accepted; the value is converted from radix 10 to radix 36 without a
  // round trip through the same radix.
  EXPECT_EQ(formatBignum(parseBignum("+10000000000000000000000000000000000000001", 10), 36),
            "CDE0SUU7BCGSN5RIMWENZYEEPT");
}

// Digits of a 64-bit value by plain repeated division, as a reference.
std::string referenceText(uint64_t value, int radix) {
  std::string text;
  // A do-while loop makes zero produce "0" instead of an empty string.
  do {
    int digit = int(value % radix);
    // Digits come out least significant first, so each is inserted at the front; letters are upper
    // case, as formatBignum writes them.
    text.insert(text.begin(), char(digit < 10 ? '0' + digit : 'A' + digit - 10));
    value /= radix;
  } while (value != 0);
  return text;
}

TEST(BignumText, EveryRadixMatchesReferenceAndRoundTrips) {
  std::mt19937_64 random(2024);
  for (int radix = 2; radix <= 36; radix++) {
    SCOPED_TRACE("radix " + std::to_string(radix));
    for (int i = 0; i < 50; i++) {
      // Shifting right by 0 to 63 bits spreads the values from full 64-bit width down to 0 and 1,
      // so small and zero values are covered.
      uint64_t small = random() >> (random() % 64);
      BigInt value;
      // Splits the value into 16-bit digits, least significant first, stopping once the rest is
      // zero so no high zero digit is stored; zero gives an empty magnitude.
      for (uint64_t v = small; v != 0; v >>= 16) value.magnitude.push_back(uint16_t(v));
      EXPECT_EQ(formatBignum(value, radix), referenceText(small, radix));
    }
    for (int i = 0; i < 20; i++) {
      BigInt value;
      size_t digits = 1 + random() % 80;
      for (size_t d = 0; d < digits; d++) value.magnitude.push_back(uint16_t(random()));
      // Forcing the top digit nonzero keeps the value normalised while leaving its digit count as
      // drawn.
      if (value.magnitude.back() == 0) value.magnitude.back() = 1;
      value.negative = i % 2;
      std::string text = formatBignum(value, radix);
      EXPECT_EQ(compareBignums(parseBignum(text.c_str(), radix), value), 0) << text;
    }
  }
}

}  // namespace
}  // namespace koral
