// The type predicates of one argument, and the stream state predicates.
#include "eval/args.h"
#include "types/numbers.h"

namespace koral {

namespace {

template <bool (*Test)(Node*)>
Node* predicate() {
  Node* x = nextArg();
  noMoreArgs();
  return Test(x) ? symT : NIL;
}

bool isNumberValue(Node* x) { return isNumber(x); }
bool isAtom(Node* x) { return !consp(x); }
bool isSymbol(Node* x) { return symbolp(x); }
bool isNull(Node* x) { return x == NIL; }
bool isList(Node* x) { return listp(x); }
bool isCons(Node* x) { return consp(x); }
bool isInteger(Node* x) { return isIntegerNumber(x); }
bool isRational(Node* x) { return isRationalNumber(x); }
bool isFloat(Node* x) { return isType(x, FLONUM); }
bool isComplex(Node* x) { return isType(x, COMPLEX); }
bool isCharacter(Node* x) { return isType(x, CHARACTER); }
bool isString(Node* x) { return stringp(x); }
bool isArray(Node* x) { return isType(x, ARRAY); }
bool isStream(Node* x) { return isType(x, FILE_STREAM) || isType(x, UNNAMED_STREAM); }
bool isObject(Node* x) { return isType(x, OBJECT); }

// A string stream is always open and both readable and writable; a file
// stream is open until closed and has the direction flags it was opened with.
// Anything but a stream is refused.
template <uint8_t Flags>
Node* streamStatePredicate() {
  Node* x = peekArg();
  if (!isStream(x)) badArgument(x);
  nextArg();
  noMoreArgs();
  if (isType(x, UNNAMED_STREAM)) return symT;
  return x->fileIndex >= 0 && (x->streamFlags & Flags) == Flags ? symT : NIL;
}

}  // namespace

Node* primAtom() { return predicate<isAtom>(); }
Node* primSymbolp() { return predicate<isSymbol>(); }
Node* primNumberp() { return predicate<isNumberValue>(); }
Node* primNull() { return predicate<isNull>(); }
Node* primListp() { return predicate<isList>(); }
Node* primConsp() { return predicate<isCons>(); }
Node* primIntegerp() { return predicate<isInteger>(); }
Node* primRationalp() { return predicate<isRational>(); }
Node* primFloatp() { return predicate<isFloat>(); }
Node* primComplexp() { return predicate<isComplex>(); }
Node* primCharacterp() { return predicate<isCharacter>(); }
Node* primStringp() { return predicate<isString>(); }
Node* primArrayp() { return predicate<isArray>(); }
Node* primStreamp() { return predicate<isStream>(); }
Node* primObjectp() { return predicate<isObject>(); }

Node* primEndp() {
  Node* x = nextListArg();
  noMoreArgs();
  return x == NIL ? symT : NIL;
}

Node* primOpenStreamP() { return streamStatePredicate<0>(); }
Node* primInputStreamP() { return streamStatePredicate<SF_READABLE>(); }
Node* primOutputStreamP() { return streamStatePredicate<SF_WRITABLE>(); }

Node* primBoundp() {
  Node* s = nextSymbolArg();
  noMoreArgs();
  return symValue(s) != unboundMarker ? symT : NIL;
}

Node* primFboundp() {
  Node* s = nextSymbolArg();
  noMoreArgs();
  return symFunction(s) != unboundMarker ? symT : NIL;
}

}  // namespace koral
