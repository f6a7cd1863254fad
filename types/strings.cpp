// String comparisons, case conversion, trimming, STRING and CHAR.
#include <cstring>

#include "eval/args.h"
#include "eval/primitives.h"
#include "eval/symbols.h"
#include "types/charclass.h"
#include "types/string_args.h"

namespace koral {

namespace {

// How the compared substrings relate where the walk stopped; bits, so that a
// comparison can accept several.
enum Outcome { LESS = 1, EQUAL = 2, GREATER = 4 };

// Characters are read as unsigned bytes from 0 to 255 and lowered when folding case. This is what
// makes STRING-EQUAL and its companions ignore case.
int byteAt(const Node* string, int32_t index, bool foldCase) {
  int c = static_cast<unsigned char>(stringChar(string, index));
  return foldCase ? toLowerCase(c) : c;
}

// Walks string1[start1, end1) and string2[start2, end2) together up to the
// first difference or the end of either. The answer is NIL unless the outcome
// there is accepted; then T for a pure equality test, else the index reached in
// string1.
Node* compareStrings(bool foldCase, int accepted) {
  // A symbol is compared through its print name.
  Node* string1 = nextStringDesignatorArg();
  Node* string2 = nextStringDesignatorArg();
  // Each string's bounds are checked against that string's own length.
  StringRange range1 = stringRangeArgs(string1, sym::K_START1, sym::K_END1);
  StringRange range2 = stringRangeArgs(string2, sym::K_START2, sym::K_END2);
  finishKeywordArgs();
  // The indices advance together, so the loop compares string1[i] with string2[j] until one range
  // ends or a difference appears.
  int32_t i = range1.start;
  int32_t j = range2.start;
  Outcome outcome;
  for (;; i++, j++) {
    // When string1's range runs out first, the two are equal if string2's range ends at the same
    // step; otherwise string1 is a prefix and therefore LESS. For example, "ab" against "abc"
    // stops with i = 2 and j = 2 < 3, so STRING< answers 2.
    if (i == range1.end) {
      outcome = j == range2.end ? EQUAL : LESS;
      break;
    }
    // When string2's range ends while string1 still has characters, string1 is the longer one and
    // is GREATER.
    if (j == range2.end) {
      outcome = GREATER;
      break;
    }
    int c1 = byteAt(string1, i, foldCase);
    int c2 = byteAt(string2, j, foldCase);
    if (c1 != c2) {
      // The ordering comes from the byte values after optional folding, not from any locale.
      outcome = c1 < c2 ? LESS : GREATER;
      break;
    }
  }
  // The accepted value is a bitmask, so STRING/= succeeds on LESS or GREATER alike.
  if (!(accepted & outcome)) return NIL;
  // Only STRING= and STRING-EQUAL accept exactly EQUAL and answer T. Every other comparison
  // answers the index reached in string1, counted from the start of the string rather than from
  // :START1. For example, STRING<= "abc" "abd" answers 2.
  return accepted == EQUAL ? symT : makeFixnum(i);
}

enum class CaseChange { Up, Down, Capitalize };

// Converts the characters of the range in place. Capitalising raises the first
// letter of each word and lowers the rest; any non-letter ends a word.
void changeCase(Node* string, StringRange range, CaseChange change) {
  // The flag starts true, so the first character of the range begins a word even when it follows a
  // letter before the range.
  bool wordStart = true;
  for (int32_t k = range.start; k < range.end; k++) {
    int c = static_cast<unsigned char>(stringChar(string, k));
    switch (change) {
      case CaseChange::Up:
        c = toUpperCase(c);
        break;
      case CaseChange::Down:
        c = toLowerCase(c);
        break;
      case CaseChange::Capitalize:
        c = wordStart ? toUpperCase(c) : toLowerCase(c);
        // Word starts are judged from the converted character. For example, "hELLO wORLD" becomes
        // "Hello World", and "2nd" becomes "2Nd" because a digit ends a word.
        wordStart = !isLetter(c);
        break;
    }
    setStringChar(string, k, char(c));
  }
}

// STRING-UPCASE and its companions: a converted copy of a designator.
Node* convertedCopy(CaseChange change) {
  // A symbol designator yields its name string itself, so converting in place would alter the
  // symbol's name; that is why a copy is made.
  Node* string = nextStringDesignatorArg();
  StringRange range = stringRangeArgs(string, sym::K_START, sym::K_END);
  finishKeywordArgs();
  // The whole string is copied, so characters outside the range appear unchanged in the result.
  Node* copy = makeStringFromBytes(stringText(string), string->size);
  changeCase(copy, range, change);
  return copy;
}

// NSTRING-UPCASE and its companions: the string itself, converted.
Node* convertedInPlace(CaseChange change) {
  // The argument is taken with nextStringArg rather than as a designator, and that very object is
  // modified and returned.
  Node* string = nextStringArg();
  StringRange range = stringRangeArgs(string, sym::K_START, sym::K_END);
  finishKeywordArgs();
  changeCase(string, range, change);
  return string;
}

enum TrimSides { LEFT = 1, RIGHT = 2 };

// A new string of what remains after the characters of the bag are skipped at
// the chosen ends.
Node* trimmed(int sides) {
  Node* bag = nextStringDesignatorArg();
  Node* string = nextStringDesignatorArg();
  noMoreArgs();
  // The bag is used as a set: a character is trimmed if it appears anywhere in the bag's bytes.
  auto inBag = [bag](char c) { return memchr(stringText(bag), c, bag->size) != nullptr; };
  uint32_t from = 0;
  uint32_t to = string->size;
  // The left side is trimmed first. The right-side loop stops at from, so the two ends never
  // cross; for example, trimming " " from "   " leaves from = to = 3 and gives an empty string.
  if (sides & LEFT) {
    while (from < to && inBag(stringChar(string, from))) from++;
  }
  if (sides & RIGHT) {
    while (to > from && inBag(stringChar(string, to - 1))) to--;
  }
  // A new string is made even when nothing was trimmed.
  return makeStringFromBytes(stringText(string) + from, to - from);
}

Node* oneCharacterString(int code) {
  Node* string = makeStringOfLength(1);
  setStringChar(string, 0, char(code));
  return string;
}

}  // namespace

// Each comparison is the set of outcomes it accepts; a NOT form is the complement of its opposite.
static Node* primStringLt() { return compareStrings(false, LESS); }
static Node* primStringLe() { return compareStrings(false, LESS | EQUAL); }
static Node* primStringEq() { return compareStrings(false, EQUAL); }
static Node* primStringNe() { return compareStrings(false, LESS | GREATER); }
static Node* primStringGe() { return compareStrings(false, GREATER | EQUAL); }
static Node* primStringGt() { return compareStrings(false, GREATER); }
// These are the same six comparisons with case folded through byteAt.
static Node* primStringLessp() { return compareStrings(true, LESS); }
static Node* primStringNotGreaterp() { return compareStrings(true, LESS | EQUAL); }
static Node* primStringEqual() { return compareStrings(true, EQUAL); }
static Node* primStringNotEqual() { return compareStrings(true, LESS | GREATER); }
static Node* primStringNotLessp() { return compareStrings(true, GREATER | EQUAL); }
static Node* primStringGreaterp() { return compareStrings(true, GREATER); }

static Node* primStringUpcase() { return convertedCopy(CaseChange::Up); }
static Node* primStringDowncase() { return convertedCopy(CaseChange::Down); }
static Node* primStringCapitalize() { return convertedCopy(CaseChange::Capitalize); }
static Node* primNstringUpcase() { return convertedInPlace(CaseChange::Up); }
static Node* primNstringDowncase() { return convertedInPlace(CaseChange::Down); }
static Node* primNstringCapitalize() { return convertedInPlace(CaseChange::Capitalize); }

static Node* primStringTrim() { return trimmed(LEFT | RIGHT); }
static Node* primStringLeftTrim() { return trimmed(LEFT); }
static Node* primStringRightTrim() { return trimmed(RIGHT); }

// A string is returned as is and a symbol as its name string. A character, or a fixnum taken as a
// character code, becomes a new one-character string.
static Node* primString() {
  Node* x = nextArg();
  noMoreArgs();
  switch (typeOfNode(x)) {
    case STRING:
      return x;
    case SYMBOL:
      return symName(x);
    case CHARACTER:
      return oneCharacterString(x->code);
    case FIXNUM:
      return oneCharacterString(x->fixnum);
    default:
      badArgument(x);
  }
}

static Node* primChar() {
  Node* string = nextStringArg();
  Node* index = nextFixnumArg();
  noMoreArgs();
  // The sign is checked before the cast, so a negative index is refused rather than wrapping to a
  // large unsigned value.
  if (index->fixnum < 0 || uint32_t(index->fixnum) >= string->size) {
    signalError("index out of range", index);
  }
  return makeCharacter(static_cast<unsigned char>(stringChar(string, index->fixnum)));
}

const PrimitiveRow primitiveRows[] = {
    {190, "STRING", KIND_SUBR, primString},
    {191, "CHAR", KIND_SUBR, primChar},
    {230, "STRING<", KIND_SUBR, primStringLt},
    {231, "STRING<=", KIND_SUBR, primStringLe},
    {232, "STRING=", KIND_SUBR, primStringEq},
    {233, "STRING/=", KIND_SUBR, primStringNe},
    {234, "STRING>=", KIND_SUBR, primStringGe},
    {235, "STRING>", KIND_SUBR, primStringGt},
    {236, "STRING-LESSP", KIND_SUBR, primStringLessp},
    {237, "STRING-NOT-GREATERP", KIND_SUBR, primStringNotGreaterp},
    {238, "STRING-EQUAL", KIND_SUBR, primStringEqual},
    {239, "STRING-NOT-EQUAL", KIND_SUBR, primStringNotEqual},
    {240, "STRING-NOT-LESSP", KIND_SUBR, primStringNotLessp},
    {241, "STRING-GREATERP", KIND_SUBR, primStringGreaterp},
    {248, "STRING-UPCASE", KIND_SUBR, primStringUpcase},
    {249, "STRING-DOWNCASE", KIND_SUBR, primStringDowncase},
    {250, "STRING-CAPITALIZE", KIND_SUBR, primStringCapitalize},
    {251, "NSTRING-UPCASE", KIND_SUBR, primNstringUpcase},
    {252, "NSTRING-DOWNCASE", KIND_SUBR, primNstringDowncase},
    {253, "NSTRING-CAPITALIZE", KIND_SUBR, primNstringCapitalize},
    {254, "STRING-TRIM", KIND_SUBR, primStringTrim},
    {255, "STRING-LEFT-TRIM", KIND_SUBR, primStringLeftTrim},
    {256, "STRING-RIGHT-TRIM", KIND_SUBR, primStringRightTrim},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
