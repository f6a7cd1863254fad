// The integer bit primitives: the LOG family, LOGBITP, LOGCOUNT,
// INTEGER-LENGTH and ASH, with two's-complement semantics at any size.
#include <algorithm>
#include <bit>

#include "eval/args.h"
#include "eval/primitives.h"
#include "types/bignum_digits.h"
#include "types/number_internal.h"

namespace koral {

namespace {

// The operation on two FIXNUMs: bitwise operations on 32-bit two's
// complement values agree with the infinite sign-extended ones.
int32_t fixnumBits(BitOp op, int32_t a, int32_t b) {
  // ~ on an int32_t complements all 32 bits, so LOGNOR of 0 and 0 gives -1, which sign-extends to
  // all ones just as the infinite form requires.
  switch (op) {
    case BitOp::And: return a & b;
    case BitOp::Ior: return a | b;
    case BitOp::Xor: return a ^ b;
    case BitOp::Eqv: return ~(a ^ b);
    case BitOp::Nand: return ~(a & b);
    case BitOp::Nor: return ~(a | b);
    case BitOp::AndC1: return ~a & b;
    case BitOp::AndC2: return a & ~b;
    case BitOp::OrC1: return ~a | b;
    case BitOp::OrC2: return a | ~b;
  }
  return 0;
}

// Left fold of all arguments, starting from the operation's identity; it
// stays in FIXNUMs until an argument is a BIGNUM.
Node* foldBits(BitOp op, int32_t identity) {
  // With no arguments the identity is the result: -1 for LOGAND and LOGEQV, 0 for LOGIOR and
  // LOGXOR. With one argument it is returned unchanged, e.g. EQV(-1, x) = ~(-1 ^ x) = x. Once a
  // BIGNUM appears, the FIXNUM result so far is widened and every remaining argument is folded as
  // a BigInt.
  int32_t small = identity;
  while (moreArgs()) {
    Node* x = nextIntegerArg();
    if (!fixnump(x)) {
      BigInt result = bitwiseOp(bigIntFromInt64(small), integerValue(x), op);
      while (moreArgs()) result = bitwiseOp(result, integerValue(nextIntegerArg()), op);
      return makeInteger(result);
    }
    small = fixnumBits(op, small, x->fixnum);
  }
  return makeFixnum(small);
}

BigInt nextIntegerValue() { return integerValue(nextIntegerArg()); }

Node* twoOperands(BitOp op) {
  Node* a = nextIntegerArg();
  Node* b = nextIntegerArg();
  noMoreArgs();
  // Both operands are FIXNUMs, so the 32-bit result is already exact and needs no widening.
  if (fixnump(a) && fixnump(b)) return makeFixnum(fixnumBits(op, a->fixnum, b->fixnum));
  return makeInteger(bitwiseOp(integerValue(a), integerValue(b), op));
}

// The bits that differ from the sign: x itself when x >= 0, else |x| - 1.
Digits significantBits(const BigInt& x) {
  // For -6 this gives 5 (binary 101), whose set bits are exactly the zero bits of -6 (...11010).
  return x.negative ? subtractMagnitudes(x.magnitude, Digits{1}) : x.magnitude;
}

BigInt nextSingleInteger() {
  // Reads the sole remaining integer and rejects any further argument.
  BigInt x = nextIntegerValue();
  noMoreArgs();
  return x;
}

}  // namespace

static Node* primLogand() { return foldBits(BitOp::And, -1); }
static Node* primLogior() { return foldBits(BitOp::Ior, 0); }
static Node* primLogxor() { return foldBits(BitOp::Xor, 0); }
static Node* primLogeqv() { return foldBits(BitOp::Eqv, -1); }
static Node* primLognand() { return twoOperands(BitOp::Nand); }
static Node* primLognor() { return twoOperands(BitOp::Nor); }
static Node* primLogandc1() { return twoOperands(BitOp::AndC1); }
static Node* primLogandc2() { return twoOperands(BitOp::AndC2); }
static Node* primLogorc1() { return twoOperands(BitOp::OrC1); }
static Node* primLogorc2() { return twoOperands(BitOp::OrC2); }

static Node* primLogtest() {
  Node* a = nextIntegerArg();
  Node* b = nextIntegerArg();
  noMoreArgs();
  // Any common set bit makes the AND non-zero, for negative operands as well.
  if (fixnump(a) && fixnump(b)) return (a->fixnum & b->fixnum) != 0 ? symT : NIL;
  return bitwiseOp(integerValue(a), integerValue(b), BitOp::And).isZero() ? NIL : symT;
}

static Node* primLognot() {
  Node* x = nextIntegerArg();
  noMoreArgs();
  // For a FIXNUM, ~x equals -1 - x and stays within 32 bits; a BIGNUM is XORed with -1, which
  // complements every bit, the sign included.
  if (fixnump(x)) return makeFixnum(~x->fixnum);
  return makeInteger(bitwiseOp(integerValue(x), bigIntFromInt64(-1), BitOp::Xor));
}

static Node* primLogbitp() {
  Node* index = nextFixnumArg();
  if (index->fixnum < 0) signalError("must be non-negative", index);
  BigInt x = nextIntegerValue();
  noMoreArgs();
  // A negative x has the bits of ~(|x| - 1): the complement of its significant bits.
  Digits bits = significantBits(x);
  // Digits hold 16 bits each, digit 0 the lowest, so index 20 reads bit 4 of digit 1. An index
  // past the last digit reads 0 from the significant bits and so yields the sign: NIL for x >= 0,
  // T for x < 0.
  size_t digit = size_t(index->fixnum / 16);
  bool set = digit < bits.size() && ((bits[digit] >> (index->fixnum % 16)) & 1);
  // For -6 and index 1, bit 1 of 5 is 0, which differs from negative, so the answer is T, matching
  // bit 1 of ...11010.
  return set != x.negative ? symT : NIL;
}

static Node* primLogcount() {
  int64_t count = 0;
  // For negative x this counts the zero bits of x: -6 gives popcount(5) = 2.
  for (uint16_t d : significantBits(nextSingleInteger())) count += std::popcount(d);
  return makeInteger(count);
}

static Node* primIntegerLength() {
  // The sign bit is not counted: 7 gives 3, and -8 gives the length of 7, also 3.
  return makeInteger(int64_t(magnitudeBitLength(significantBits(nextSingleInteger()))));
}

static Node* primAsh() {
  Node* x = nextIntegerArg();
  Node* count = nextFixnumArg();
  noMoreArgs();
  // A zero count returns the argument object itself.
  if (count->fixnum == 0) return x;
  if (fixnump(x)) {
    int64_t c = count->fixnum;
    // Shifting an int32_t right by 32 or more is undefined, and 31 already leaves only the sign (0
    // or -1), so the count is clamped; >> on a negative value is arithmetic.
    if (c < 0) return makeFixnum(x->fixnum >> std::min<int64_t>(-c, 31));
    if (x->fixnum == 0) return x;
    // For counts below 32 the 64-bit shift cannot overflow; the result becomes a FIXNUM only when
    // it fits in 32 bits. Thus 3 by 4 gives 48, while 2^30 by 1 falls through.
    if (c < 32) {
      int64_t shifted = int64_t(x->fixnum) << c;
      if (shifted >= INT32_MIN && shifted <= INT32_MAX) return makeFixnum(int32_t(shifted));
    }
  }
  // BIGNUMs, counts of 32 or more and FIXNUM shifts that leave 32 bits all end here.
  return makeInteger(shiftBignum(integerValue(x), count->fixnum));
}

// Each row gives a number, the Lisp name, the kind flags and the C++ function; the registration
// object below is a namespace-scope object built from this table during static initialization.
const PrimitiveRow primitiveRows[] = {
    {166, "LOGAND", KIND_SUBR, primLogand},
    {167, "LOGIOR", KIND_SUBR, primLogior},
    {168, "LOGXOR", KIND_SUBR, primLogxor},
    {169, "LOGNOT", KIND_SUBR, primLognot},
    {170, "LOGEQV", KIND_SUBR, primLogeqv},
    {171, "LOGNAND", KIND_SUBR, primLognand},
    {172, "LOGNOR", KIND_SUBR, primLognor},
    {173, "LOGANDC1", KIND_SUBR, primLogandc1},
    {174, "LOGANDC2", KIND_SUBR, primLogandc2},
    {175, "LOGORC1", KIND_SUBR, primLogorc1},
    {176, "LOGORC2", KIND_SUBR, primLogorc2},
    {177, "LOGTEST", KIND_SUBR, primLogtest},
    {178, "LOGBITP", KIND_SUBR, primLogbitp},
    {179, "LOGCOUNT", KIND_SUBR, primLogcount},
    {180, "INTEGER-LENGTH", KIND_SUBR, primIntegerLength},
    {181, "ASH", KIND_SUBR, primAsh},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
