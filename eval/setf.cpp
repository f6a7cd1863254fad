// SETF and PSETF: storing values into variables and generalised places.
#include "eval/args.h"
#include "eval/evaluator.h"
#include "eval/primitives.h"
#include "eval/property_lists.h"
#include "eval/symbols.h"
#include "types/hash_tables.h"

namespace koral {

namespace {

// The argument forms of a place are taken from `rest`, the untaken part of the
// place; the errors show that part.
Node* nextPlaceForm(Node*& rest) {
  if (!consp(rest)) signalError("too few arguments", rest);
  Node* form = rest->car;
  rest = rest->cdr;
  return form;
}

Node* nextPlaceValue(Node*& rest) { return evalForm(nextPlaceForm(rest)); }

template <typename Test>
Node* nextPlaceValue(Node*& rest, Test test) {
  Node* value = nextPlaceValue(rest);
  if (!test(value)) badArgument(value);
  return value;
}

// Skips the optional default form of GET, GETHASH and GETF unevaluated.
void skipOptionalForm(Node*& rest) {
  if (consp(rest)) rest = rest->cdr;
}

void noMorePlaceForms(Node* rest) {
  if (rest != NIL) signalError("too many arguments", rest);
}

bool isVector(const Node* n) { return isType(n, ARRAY) || stringp(n); }
bool isSequence(const Node* n) { return listp(n) || isVector(n); }

void storeIntoVector(Node* vector, Node* index, Node* value) {
  int32_t i = index->fixnum;
  if (i < 0 || uint32_t(i) >= vector->size) signalError("index out of range", index);
  if (!stringp(vector)) {
    setSlot(vector, i, value);
    return;
  }
  if (!isType(value, CHARACTER)) signalError("strings only contain characters", value);
  setStringChar(vector, i, char(value->code));
}

// NTH stores nothing when the list runs out first.
void storeIntoNth(Node* n, Node* list, Node* value) {
  for (int32_t k = 0; k < n->fixnum && consp(list); k++) list = list->cdr;
  if (consp(list)) list->car = value;
}

void storeIntoElt(Node* sequence, Node* index, Node* value) {
  if (isVector(sequence)) return storeIntoVector(sequence, index, value);
  Node* cell = sequence;
  for (int32_t k = 0; k < index->fixnum && consp(cell); k++) cell = cell->cdr;
  if (index->fixnum < 0 || !consp(cell)) signalError("index out of range", index);
  cell->car = value;
}

Node* placeUpdate(Node* place, Node* value);

// Assignment to a variable or a place.
Node* storeInPlace(Node* place, Node* value) {
  if (!symbolp(place)) return placeUpdate(place, value);
  setSymbolValue(place, value);
  return value;
}

// (GETF inner indicator [default]): the inner place holds the property list;
// a missing property is added in front and the new list stored back.
void storeIntoGetf(Node*& rest, Node* value) {
  Node* inner = nextPlaceForm(rest);
  if (!symbolp(inner) && !consp(inner)) signalError("bad place form", inner);
  Node* plist = NIL;
  Node* indicator = NIL;
  Protect p(plist, indicator);
  plist = evalForm(inner);
  indicator = nextPlaceValue(rest);
  skipOptionalForm(rest);
  noMorePlaceForms(rest);
  Node* cell = findProperty(plist, indicator);
  if (cell != NIL) {
    cell->car = value;
    return;
  }
  plist = cons(indicator, cons(value, plist));
  storeInPlace(inner, plist);
}

// Calls a place's setter property on a new frame: the place's argument forms,
// evaluated or not, followed by the value.
Node* callSetter(Node* setter, Node* rest, Node* value, bool evaluateArgs) {
  Node** frame = beginFrame(setter);
  for (; consp(rest); rest = rest->cdr) pushArg(evaluateArgs ? evalForm(rest->car) : rest->car);
  pushArg(value);
  return applyFrame(finishFrame(frame));
}

// Stores the value into a place whose head names no macro; returns what SETF
// reports for it.
Node* placeUpdate(Node* place, Node* value) {
  Node* head = place->car;
  if (!symbolp(head)) badArgument(head);
  Node* rest = place->cdr;
  Node* first = NIL;
  Node* second = NIL;
  Protect p(place, value, rest, first, second);
  if (head == sym::CAR || head == sym::CDR) {
    first = nextPlaceValue(rest, consp);
    noMorePlaceForms(rest);
    (head == sym::CAR ? first->car : first->cdr) = value;
  } else if (head == sym::NTH) {
    first = nextPlaceValue(rest, fixnump);
    second = nextPlaceValue(rest, listp);
    noMorePlaceForms(rest);
    storeIntoNth(first, second, value);
  } else if (head == sym::AREF || head == sym::ELT) {
    first = nextPlaceValue(rest, head == sym::AREF ? isVector : isSequence);
    second = nextPlaceValue(rest, fixnump);
    noMorePlaceForms(rest);
    storeIntoElt(first, second, value);
  } else if (head == sym::GET) {
    first = nextPlaceValue(rest, symbolp);
    second = nextPlaceValue(rest);
    skipOptionalForm(rest);
    noMorePlaceForms(rest);
    putProperty(first, value, second);
  } else if (head == sym::SYMBOL_VALUE) {
    first = nextPlaceValue(rest, symbolp);
    noMorePlaceForms(rest);
    if (isConstant(first)) signalError("can't assign/bind to constant", first);
    setSymValue(first, value);
  } else if (head == sym::SYMBOL_FUNCTION || head == sym::SYMBOL_PLIST) {
    first = nextPlaceValue(rest, symbolp);
    noMorePlaceForms(rest);
    (head == sym::SYMBOL_FUNCTION ? setSymFunction : setSymPlist)(first, value);
  } else if (head == sym::GETHASH) {
    first = nextPlaceValue(rest);
    second = nextPlaceValue(rest, isHashTable);
    skipOptionalForm(rest);
    noMorePlaceForms(rest);
    putHash(first, second, value);
  } else if (head == sym::GETF) {
    storeIntoGetf(rest, value);
  } else if (Node* cell = findProperty(symPlist(head), sym::SETF_PROP); cell != NIL) {
    return callSetter(cell->car, rest, value, true);
  } else if (Node* cell = findProperty(symPlist(head), sym::SETF_LAMBDA_PROP); cell != NIL) {
    return evalForm(callSetter(cell->car, rest, value, false));
  } else {
    signalError("bad place form");
  }
  return value;
}

// A cons place is macro-expanded while its head names a macro; the result
// must be a variable or a place form.
Node* expandPlace(Node* place) {
  if (consp(place)) place = macroExpandAll(place);
  if (!symbolp(place) && !consp(place)) signalError("bad place form");
  return place;
}

}  // namespace

static Node* primSetf() {
  Node* place = NIL;
  Node* value = NIL;
  Protect p(place, value);
  while (moreArgs()) {
    place = nextArg();
    value = evalForm(nextArg());
    place = expandPlace(place);
    value = storeInPlace(place, value);
  }
  return value;
}

// Every value is computed before anything is stored; the stores run in the
// reverse order of the pairs.
static Node* primPsetf() {
  Node* pairs = NIL;
  Node* place = NIL;
  Protect p(pairs, place);
  while (moreArgs()) {
    place = expandPlace(nextArg());
    Node* value = evalForm(nextArg());
    pairs = cons(cons(place, value), pairs);
  }
  for (; consp(pairs); pairs = pairs->cdr) storeInPlace(pairs->car->car, pairs->car->cdr);
  return NIL;
}

const PrimitiveRow primitiveRows[] = {
    {28, "SETF", KIND_FSUBR, primSetf},
    {224, "PSETF", KIND_FSUBR, primPsetf},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
