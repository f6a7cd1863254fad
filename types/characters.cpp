// Character codes, classes, case conversion and comparisons.
#include <functional>

#include "eval/args.h"
#include "eval/handlers.h"
#include "memory/memory.h"
#include "types/charclass.h"

namespace koral {

namespace {

// The class flags of a code; codes beyond the table (characters made by
// INT-CHAR) belong to no class.
int flagsOf(int code) { return code >= 0 && code < 256 ? charClass[code] : 0; }

bool isDecimalDigit(int code) { return code >= '0' && code <= '9'; }

// The code the case-insensitive comparisons use: upper case is lowered.
int foldedCode(int code) { return flagsOf(code) & CC_UPPER ? caseMate[code] : code; }

Node* classTest(int flags) {
  Node* ch = nextCharacterArg();
  noMoreArgs();
  return flagsOf(ch->code) & flags ? symT : NIL;
}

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

Node* primCharInt() {
  Node* ch = nextCharacterArg();
  noMoreArgs();
  return makeFixnum(ch->code);
}

Node* primIntChar() {
  int32_t code = nextFixnumArg()->fixnum;
  noMoreArgs();
  if (code >= 0 && code < 256) return makeCharacter(code);
  Node* ch = allocNode(CHARACTER);
  ch->code = code;
  return ch;
}

Node* primCharCode() {
  Node* ch = nextCharacterArg();
  noMoreArgs();
  return makeFixnum(ch->code & 127);
}

Node* primCodeChar() {
  int32_t code = nextFixnumArg()->fixnum;
  noMoreArgs();
  return code >= 0 && code < 128 ? makeCharacter(code) : NIL;
}

Node* primUpperCaseP() { return classTest(CC_UPPER); }
Node* primLowerCaseP() { return classTest(CC_LOWER); }
Node* primBothCaseP() { return classTest(CC_HAS_MATE | CC_UPPER); }
Node* primAlphaCharP() { return classTest(CC_LOWER | CC_UPPER); }

Node* primAlphanumericp() {
  Node* ch = nextCharacterArg();
  noMoreArgs();
  return isDecimalDigit(ch->code) || flagsOf(ch->code) & (CC_LOWER | CC_UPPER) ? symT : NIL;
}

Node* primCharUpcase() { return caseMateIf(CC_HAS_MATE); }
Node* primCharDowncase() { return caseMateIf(CC_UPPER); }

// Digits weigh 0 to 9, letters with a case mate 10 and up from A or a.
Node* primDigitCharP() {
  int code = nextCharacterArg()->code;
  int radix = radixArg();
  noMoreArgs();
  int flags = flagsOf(code);
  int weight;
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

Node* primDigitChar() {
  int32_t weight = nextFixnumArg()->fixnum;
  int radix = radixArg();
  noMoreArgs();
  if (weight < 0 || weight >= radix) return NIL;
  return makeCharacter(weight < 10 ? '0' + weight : 'A' + weight - 10);
}

Node* primCharLt() { return compareCharacters(false, std::less<int>()); }
Node* primCharLe() { return compareCharacters(false, std::less_equal<int>()); }
Node* primCharEq() { return compareCharacters(false, std::equal_to<int>()); }
Node* primCharNe() { return compareCharacters(false, std::not_equal_to<int>()); }
Node* primCharGe() { return compareCharacters(false, std::greater_equal<int>()); }
Node* primCharGt() { return compareCharacters(false, std::greater<int>()); }
Node* primCharLessp() { return compareCharacters(true, std::less<int>()); }
Node* primCharNotGreaterp() { return compareCharacters(true, std::less_equal<int>()); }
Node* primCharEqual() { return compareCharacters(true, std::equal_to<int>()); }
Node* primCharNotEqual() { return compareCharacters(true, std::not_equal_to<int>()); }
Node* primCharNotLessp() { return compareCharacters(true, std::greater_equal<int>()); }
Node* primCharGreaterp() { return compareCharacters(true, std::greater<int>()); }

}  // namespace koral
