// MAKE-ARRAY and AREF. (VECTOR is a sequence primitive; storing into an
// element goes through SETF.)
#include "eval/args.h"
#include "eval/primitives.h"
#include "eval/symbols.h"
#include "types/sequences.h"

namespace koral {

namespace {

constexpr int32_t ARRAY_SIZE_LIMIT = 1000000;

// The elements of the initial contents, which must be exactly `size` of
// them: a list, an array, or a string (its characters).
void storeInitialContents(Node* array, Node* contents) {
  uint32_t size = array->size;
  if (consp(contents)) {
    uint32_t n = 0;  // counted up to one past the size, so a cycle ends
    for (Node* cell = contents; consp(cell) && n <= size; cell = cell->cdr) n++;
    if (n != size) signalError("initial contents sequence wrong length");
    for (uint32_t i = 0; i < size; i++, contents = contents->cdr) setSlot(array, i, contents->car);
    return;
  }
  if (!isVector(contents)) badArgument(contents);
  if (contents->size != size) signalError("initial contents sequence wrong length");
  for (uint32_t i = 0; i < size; i++) setSlot(array, i, vectorElement(contents, i));
}

}  // namespace

// :INITIAL-CONTENTS is looked for first; :INITIAL-ELEMENT only without it, so
// giving both leaves :INITIAL-ELEMENT over ("too many arguments").
static Node* primMakeArray() {
  Node* size = nextFixnumArg();
  if (size->fixnum < 0 || size->fixnum > ARRAY_SIZE_LIMIT) signalError("out of range", size);
  Node* contents = NIL;
  Node* element = NIL;
  // Initial contents NIL count as absent.
  if (!keywordArg(sym::K_INITIAL_CONTENTS, contents) || contents == NIL)
    keywordArg(sym::K_INITIAL_ELEMENT, element);
  finishKeywordArgs();
  Node* array = makeArray(uint32_t(size->fixnum));
  if (contents != NIL) {
    storeInitialContents(array, contents);
  } else if (element != NIL) {
    for (uint32_t i = 0; i < array->size; i++) setSlot(array, i, element);
  }
  return array;
}

static Node* primAref() {
  Node* vector = nextArg();
  Node* index = nextFixnumArg();
  noMoreArgs();
  int32_t i = index->fixnum;
  if (stringp(vector)) {
    if (i < 0 || uint32_t(i) >= vector->size) signalError("string index out of bounds", index);
  } else if (isType(vector, ARRAY)) {
    if (i < 0 || uint32_t(i) >= vector->size) signalError("array index out of bounds", index);
  } else {
    badArgument(vector);
  }
  return vectorElement(vector, i);
}

const PrimitiveRow primitiveRows[] = {
    {42, "MAKE-ARRAY", KIND_SUBR, primMakeArray},
    {43, "AREF", KIND_SUBR, primAref},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
