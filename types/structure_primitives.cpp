// The primitives generated structure functions call: %MAKE-STRUCT,
// %COPY-STRUCT, %STRUCT-REF, %STRUCT-SET and %STRUCT-TYPE-P.
#include "eval/args.h"
#include "eval/primitives.h"
#include "types/structures.h"

namespace koral {

// Slot 0 holds the type symbol, and types are compared by identity.
bool structureHasType(const Node* object, const Node* type) {
  return isType(object, STRUCT) && slot(object, 0) == type;
}

namespace {

// The structure and index arguments of %STRUCT-REF and %STRUCT-SET; index 0
// is the type slot.
uint32_t structureIndexArgs(Node*& structure) {
  structure = nextArgOfType(STRUCT);
  int32_t i = nextFixnumArg()->fixnum;
  // The size includes the type slot, so for a structure of size 3 the valid indices are 0, 1 and
  // 2.
  if (i < 0 || uint32_t(i) >= structure->size) signalError("bad structure reference", structure);
  return uint32_t(i);
}

}  // namespace

static Node* primMakeStruct() {
  Node* type = nextSymbolArg();
  Node* structure = makeStruct(type, uint32_t(argCount));
  // The remaining arguments fill the slots from 1 upward, in argument order, after the type symbol
  // has been taken.
  for (uint32_t i = 1; moreArgs(); i++) setSlot(structure, i, nextArg());
  return structure;
}

static Node* primCopyStruct() {
  Node* original = nextArgOfType(STRUCT);
  noMoreArgs();
  // The copy receives the same type symbol in slot 0, and the original's size - 1 field slots are
  // moved into slots 1 onward.
  Node* copy = makeStruct(slot(original, 0), original->size - 1);
  moveSlots(copy, 1, original, 1, original->size - 1);
  return copy;
}

static Node* primStructRef() {
  Node* structure;
  uint32_t i = structureIndexArgs(structure);
  noMoreArgs();
  return slot(structure, i);
}

static Node* primStructSet() {
  Node* structure;
  uint32_t i = structureIndexArgs(structure);
  Node* value = nextArg();
  noMoreArgs();
  setSlot(structure, i, value);
  // The stored value is the result, as with a setter.
  return value;
}

static Node* primStructTypeP() {
  Node* type = nextSymbolArg();
  Node* object = nextArg();
  noMoreArgs();
  // The type must be a symbol, while the object may be anything; a non-structure simply answers
  // NIL.
  return structureHasType(object, type) ? symT : NIL;
}

const PrimitiveRow primitiveRows[] = {
    {347, "%STRUCT-TYPE-P", KIND_SUBR, primStructTypeP},
    {348, "%MAKE-STRUCT", KIND_SUBR, primMakeStruct},
    {349, "%COPY-STRUCT", KIND_SUBR, primCopyStruct},
    {350, "%STRUCT-REF", KIND_SUBR, primStructRef},
    {351, "%STRUCT-SET", KIND_SUBR, primStructSet},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
