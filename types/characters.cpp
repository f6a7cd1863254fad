// Character codes, classes, case conversion and comparisons.
#include <functional>

#include "eval/args.h"
#include "eval/primitives.h"
#include "memory/memory.h"
#include "types/charclass.h"

namespace koral {

namespace {

// The class flags of a code; codes beyond the table (characters made by
// INT-CHAR) belong to no class.
int flagsOf(int code) { return code >= 0 && code < 256 ? charClass[code] : 0; }

// Digits are tested by code because the class table marks only letters; ALPHANUMERICP and
// DIGIT-CHAR-P rely on this, and it works for codes outside 0 to 255 as well.
bool isDecimalDigit(int code) { return code >= '0' && code <= '9'; }

// The code the case-insensitive comparisons use: upper case is lowered.
int foldedCode(int code) { return flagsOf(code) & CC_UPPER ? caseMate[code] : code; }

// T when the character's class flags share any bit with flags; a code outside 0 to 255 has no
// flags and so gives NIL.
Node* classTest(int flags) {
  Node* ch = nextCharacterArg();
  noMoreArgs();
  return flagsOf(ch->code) & flags ? symT : NIL;
}

// The case mate is looked up only when the flag is set, which flagsOf allows only for codes 0 to
// 255, so caseMate is never indexed out of range; otherwise the argument node itself comes back.
Node* caseMateIf(int flag) {
  Node* ch = nextCharacterArg();
  noMoreArgs();
  return flagsOf(ch->code) & flag ? makeCharacter(caseMate[ch->code]) : ch;
}

// The optional radix of DIGIT-CHAR-P and DIGIT-CHAR: 1 to 36, by default 10.
int radixArg() {
  if (!moreArgs()) return 10;
  int32_t radix = nextFixnumArg()->fixnum;
  if (radix < 1 || radix > 36) signalError("radix out of range");
  return radix;
}

// T when every adjacent pair of the character arguments is in `order`.
template <typename Order>
Node* compareCharacters(bool foldCase, Order order) {
  // nextCode runs for every argument even after an order fails, because && cuts short only the
  // call to order; every argument is thus consumed and read as a character before the answer is
  // given.
  auto nextCode = [foldCase] {
    int code = nextCharacterArg()->code;
    return foldCase ? foldedCode(code) : code;
  };
  int previous = nextCode();
  bool holds = true;
  while (moreArgs()) {
    int code = nextCode();
    holds = holds && order(previous, code);
    previous = code;
  }
  return holds ? symT : NIL;
}

}  // namespace

// CHAR-INT gives the whole code, so it undoes INT-CHAR for any fixnum, while CHAR-CODE keeps only
// the low seven bits.
static Node* primCharInt() {
  Node* ch = nextCharacterArg();
  noMoreArgs();
  return makeFixnum(ch->code);
}

static Node* primIntChar() {
  int32_t code = nextFixnumArg()->fixnum;
  noMoreArgs();
  // Codes 0 to 255 come from makeCharacter; any other fixnum, negative ones too, gets a freshly
  // allocated CHARACTER node holding it, which flagsOf puts in no class.
  if (code >= 0 && code < 256) return makeCharacter(code);
  Node* ch = allocNode(CHARACTER);
  ch->code = code;
  return ch;
}

static Node* primCharCode() {
  Node* ch = nextCharacterArg();
  noMoreArgs();
  // Masking keeps the code within 0 to 127, the range CODE-CHAR accepts: 200 gives 72.
  return makeFixnum(ch->code & 127);
}

static Node* primCodeChar() {
  int32_t code = nextFixnumArg()->fixnum;
  noMoreArgs();
  return code >= 0 && code < 128 ? makeCharacter(code) : NIL;
}

static Node* primUpperCaseP() { return classTest(CC_UPPER); }
static Node* primLowerCaseP() { return classTest(CC_LOWER); }
// An upper-case letter counts even without CC_HAS_MATE, the same rule hasCaseMate uses.
static Node* primBothCaseP() { return classTest(CC_HAS_MATE | CC_UPPER); }
static Node* primAlphaCharP() { return classTest(CC_LOWER | CC_UPPER); }

static Node* primAlphanumericp() {
  Node* ch = nextCharacterArg();
  noMoreArgs();
  return isDecimalDigit(ch->code) || flagsOf(ch->code) & (CC_LOWER | CC_UPPER) ? symT : NIL;
}

// Upcasing follows CC_HAS_MATE and downcasing follows CC_UPPER; a character with neither flag is
// returned as it is.
static Node* primCharUpcase() { return caseMateIf(CC_HAS_MATE); }
static Node* primCharDowncase() { return caseMateIf(CC_UPPER); }

// Digits weigh 0 to 9, letters with a case mate 10 and up from A or a.
static Node* primDigitCharP() {
  int code = nextCharacterArg()->code;
  int radix = radixArg();
  noMoreArgs();
  int flags = flagsOf(code);
  int weight;
  // #\f under radix 16 weighs 102 - 97 + 10 = 15, below 16, so the result is 15; under radix 10 it
  // gives NIL. A letter at code 128 or above weighs at least 41, more than any radix, so it also
  // gives NIL.
  if (isDecimalDigit(code)) {
    weight = code - '0';
  } else if (flags & CC_UPPER) {
    weight = code - 'A' + 10;
  } else if (flags & CC_HAS_MATE) {
    weight = code - 'a' + 10;
  } else {
    return NIL;
  }
  return weight < radix ? makeFixnum(weight) : NIL;
}

static Node* primDigitChar() {
  int32_t weight = nextFixnumArg()->fixnum;
  int radix = radixArg();
  noMoreArgs();
  if (weight < 0 || weight >= radix) return NIL;
  // Weights from 10 on become upper-case letters: 11 in radix 16 gives 'A' + 1, which is #\B.
  return makeCharacter(weight < 10 ? '0' + weight : 'A' + weight - 10);
}

static Node* primCharLt() { return compareCharacters(false, std::less<int>()); }
static Node* primCharLe() { return compareCharacters(false, std::less_equal<int>()); }
static Node* primCharEq() { return compareCharacters(false, std::equal_to<int>()); }
static Node* primCharNe() { return compareCharacters(false, std::not_equal_to<int>()); }
static Node* primCharGe() { return compareCharacters(false, std::greater_equal<int>()); }
static Node* primCharGt() { return compareCharacters(false, std::greater<int>()); }
// The folding variants compare lowered codes. For #\a and #\B, CHAR< compares 97 with 66 and gives
// NIL, while CHAR-LESSP compares 97 with 98 and gives T.
static Node* primCharLessp() { return compareCharacters(true, std::less<int>()); }
static Node* primCharNotGreaterp() { return compareCharacters(true, std::less_equal<int>()); }
static Node* primCharEqual() { return compareCharacters(true, std::equal_to<int>()); }
static Node* primCharNotEqual() { return compareCharacters(true, std::not_equal_to<int>()); }
static Node* primCharNotLessp() { return compareCharacters(true, std::greater_equal<int>()); }
static Node* primCharGreaterp() { return compareCharacters(true, std::greater<int>()); }

const PrimitiveRow primitiveRows[] = {
    {266, "CHAR-INT", KIND_SUBR, primCharInt},
    {267, "INT-CHAR", KIND_SUBR, primIntChar},
    {278, "CHAR<", KIND_SUBR, primCharLt},
    {279, "CHAR<=", KIND_SUBR, primCharLe},
    {280, "CHAR=", KIND_SUBR, primCharEq},
    {281, "CHAR/=", KIND_SUBR, primCharNe},
    {282, "CHAR>=", KIND_SUBR, primCharGe},
    {283, "CHAR>", KIND_SUBR, primCharGt},
    {284, "CHAR-LESSP", KIND_SUBR, primCharLessp},
    {285, "CHAR-NOT-GREATERP", KIND_SUBR, primCharNotGreaterp},
    {286, "CHAR-EQUAL", KIND_SUBR, primCharEqual},
    {287, "CHAR-NOT-EQUAL", KIND_SUBR, primCharNotEqual},
    {288, "CHAR-NOT-LESSP", KIND_SUBR, primCharNotLessp},
    {289, "CHAR-GREATERP", KIND_SUBR, primCharGreaterp},
    {290, "UPPER-CASE-P", KIND_SUBR, primUpperCaseP},
    {291, "LOWER-CASE-P", KIND_SUBR, primLowerCaseP},
    {292, "BOTH-CASE-P", KIND_SUBR, primBothCaseP},
    {293, "DIGIT-CHAR-P", KIND_SUBR, primDigitCharP},
    {294, "ALPHANUMERICP", KIND_SUBR, primAlphanumericp},
    {295, "ALPHA-CHAR-P", KIND_SUBR, primAlphaCharP},
    {296, "CHAR-UPCASE", KIND_SUBR, primCharUpcase},
    {297, "CHAR-DOWNCASE", KIND_SUBR, primCharDowncase},
    {298, "DIGIT-CHAR", KIND_SUBR, primDigitChar},
    {299, "CHAR-CODE", KIND_SUBR, primCharCode},
    {300, "CODE-CHAR", KIND_SUBR, primCodeChar},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
