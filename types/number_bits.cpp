// The integer bit primitives: the LOG family, LOGBITP, LOGCOUNT,
// INTEGER-LENGTH and ASH, with two's-complement semantics at any size.
#include <bit>

#include "eval/args.h"
#include "types/bignum_digits.h"
#include "types/number_internal.h"

namespace koral {

namespace {

// Left fold of all arguments, starting from the operation's identity.
Node* foldBits(BitOp op, int64_t identity) {
  BigInt result = bigIntFromInt64(identity);
  while (moreArgs()) result = bitwiseOp(result, integerValue(nextIntegerArg()), op);
  return makeInteger(result);
}

BigInt nextIntegerValue() { return integerValue(nextIntegerArg()); }

Node* twoOperands(BitOp op) {
  BigInt a = nextIntegerValue();
  BigInt b = nextIntegerValue();
  noMoreArgs();
  return makeInteger(bitwiseOp(a, b, op));
}

// The bits that differ from the sign: x itself when x >= 0, else |x| - 1.
Digits significantBits(const BigInt& x) {
  return x.negative ? subtractMagnitudes(x.magnitude, Digits{1}) : x.magnitude;
}

BigInt nextSingleInteger() {
  BigInt x = nextIntegerValue();
  noMoreArgs();
  return x;
}

}  // namespace

Node* primLogand() { return foldBits(BitOp::And, -1); }
Node* primLogior() { return foldBits(BitOp::Ior, 0); }
Node* primLogxor() { return foldBits(BitOp::Xor, 0); }
Node* primLogeqv() { return foldBits(BitOp::Eqv, -1); }
Node* primLognand() { return twoOperands(BitOp::Nand); }
Node* primLognor() { return twoOperands(BitOp::Nor); }
Node* primLogandc1() { return twoOperands(BitOp::AndC1); }
Node* primLogandc2() { return twoOperands(BitOp::AndC2); }
Node* primLogorc1() { return twoOperands(BitOp::OrC1); }
Node* primLogorc2() { return twoOperands(BitOp::OrC2); }

Node* primLogtest() {
  BigInt a = nextIntegerValue();
  BigInt b = nextIntegerValue();
  noMoreArgs();
  return bitwiseOp(a, b, BitOp::And).isZero() ? NIL : symT;
}

Node* primLognot() {
  Node* x = nextIntegerArg();
  noMoreArgs();
  if (fixnump(x)) return makeFixnum(~x->fixnum);
  return makeInteger(bitwiseOp(integerValue(x), bigIntFromInt64(-1), BitOp::Xor));
}

Node* primLogbitp() {
  Node* index = nextFixnumArg();
  if (index->fixnum < 0) signalError("must be non-negative", index);
  BigInt x = nextIntegerValue();
  noMoreArgs();
  // A negative x has the bits of ~(|x| - 1): the complement of its significant bits.
  Digits bits = significantBits(x);
  size_t digit = size_t(index->fixnum / 16);
  bool set = digit < bits.size() && ((bits[digit] >> (index->fixnum % 16)) & 1);
  return set != x.negative ? symT : NIL;
}

Node* primLogcount() {
  int64_t count = 0;
  for (uint16_t d : significantBits(nextSingleInteger())) count += std::popcount(d);
  return makeInteger(count);
}

Node* primIntegerLength() {
  return makeInteger(int64_t(magnitudeBitLength(significantBits(nextSingleInteger()))));
}

Node* primAsh() {
  Node* x = nextIntegerArg();
  Node* count = nextFixnumArg();
  noMoreArgs();
  if (count->fixnum == 0) return x;
  return makeInteger(shiftBignum(integerValue(x), count->fixnum));
}

}  // namespace koral
