// The type predicates of one argument, and the stream state predicates.
#include "eval/args.h"
#include "eval/primitives.h"
#include "types/numbers.h"

namespace koral {

namespace {

// Takes exactly one argument and maps the test to T or NIL.
template <bool (*Test)(Node*)>
Node* predicate() {
  Node* x = nextArg();
  noMoreArgs();
  return Test(x) ? symT : NIL;
}

bool isNumberValue(Node* x) { return isNumber(x); }
// NIL is not a cons, so it is an atom and, through listp, also a list.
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
// File streams and string (unnamed) streams both count as streams.
bool isStream(Node* x) { return isType(x, FILE_STREAM) || isType(x, UNNAMED_STREAM); }
bool isObject(Node* x) { return isType(x, OBJECT); }

// A string stream is always open and both readable and writable; a file
// stream is open until closed and has the direction flags it was opened with.
// Anything but a stream is refused.
template <uint8_t Flags>
Node* streamStatePredicate() {
  // Peeks first so that a non-stream is reported as the bad argument before it is consumed.
  Node* x = peekArg();
  if (!isStream(x)) badArgument(x);
  nextArg();
  noMoreArgs();
  if (isType(x, UNNAMED_STREAM)) return symT;
  // fileIndex >= 0 means the file is still open. With Flags 0 the mask test always holds, so
  // OPEN-STREAM-P checks only openness. INPUT-STREAM-P on a file opened only for writing lacks
  // SF_READABLE and gives NIL.
  return x->fileIndex >= 0 && (x->streamFlags & Flags) == Flags ? symT : NIL;
}

}  // namespace

static Node* primAtom() { return predicate<isAtom>(); }
static Node* primSymbolp() { return predicate<isSymbol>(); }
static Node* primNumberp() { return predicate<isNumberValue>(); }
static Node* primNull() { return predicate<isNull>(); }
static Node* primListp() { return predicate<isList>(); }
static Node* primConsp() { return predicate<isCons>(); }
static Node* primIntegerp() { return predicate<isInteger>(); }
static Node* primRationalp() { return predicate<isRational>(); }
static Node* primFloatp() { return predicate<isFloat>(); }
static Node* primComplexp() { return predicate<isComplex>(); }
static Node* primCharacterp() { return predicate<isCharacter>(); }
static Node* primStringp() { return predicate<isString>(); }
static Node* primArrayp() { return predicate<isArray>(); }
static Node* primStreamp() { return predicate<isStream>(); }
static Node* primObjectp() { return predicate<isObject>(); }

static Node* primEndp() {
  Node* x = nextListArg();
  noMoreArgs();
  // Only NIL gives T; any cons gives NIL.
  return x == NIL ? symT : NIL;
}

static Node* primOpenStreamP() { return streamStatePredicate<0>(); }
static Node* primInputStreamP() { return streamStatePredicate<SF_READABLE>(); }
static Node* primOutputStreamP() { return streamStatePredicate<SF_WRITABLE>(); }

static Node* primBoundp() {
  Node* s = nextSymbolArg();
  noMoreArgs();
  // Only the unbound marker counts as unbound, so a symbol whose value is NIL is bound.
  return symValue(s) != unboundMarker ? symT : NIL;
}

static Node* primFboundp() {
  Node* s = nextSymbolArg();
  noMoreArgs();
  // The same rule applies to the function cell: only the unbound marker gives NIL.
  return symFunction(s) != unboundMarker ? symT : NIL;
}

// Each row's index, name and kind match that index's row in primitiveTable; for example, 103 ATOM
// is S in both.
const PrimitiveRow primitiveRows[] = {
    {103, "ATOM", KIND_SUBR, primAtom},
    {104, "SYMBOLP", KIND_SUBR, primSymbolp},
    {105, "NUMBERP", KIND_SUBR, primNumberp},
    {106, "BOUNDP", KIND_SUBR, primBoundp},
    {107, "NULL", KIND_SUBR, primNull},
    {108, "LISTP", KIND_SUBR, primListp},
    {109, "CONSP", KIND_SUBR, primConsp},
    {242, "INTEGERP", KIND_SUBR, primIntegerp},
    {243, "FLOATP", KIND_SUBR, primFloatp},
    {244, "STRINGP", KIND_SUBR, primStringp},
    {245, "ARRAYP", KIND_SUBR, primArrayp},
    {246, "STREAMP", KIND_SUBR, primStreamp},
    {247, "OBJECTP", KIND_SUBR, primObjectp},
    {261, "FBOUNDP", KIND_SUBR, primFboundp},
    {265, "CHARACTERP", KIND_SUBR, primCharacterp},
    {301, "ENDP", KIND_SUBR, primEndp},
    {341, "OPEN-STREAM-P", KIND_SUBR, primOpenStreamP},
    {342, "INPUT-STREAM-P", KIND_SUBR, primInputStreamP},
    {343, "OUTPUT-STREAM-P", KIND_SUBR, primOutputStreamP},
    {372, "COMPLEXP", KIND_SUBR, primComplexp},
    {384, "RATIONALP", KIND_SUBR, primRationalp},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
