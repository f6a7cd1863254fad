// GENERIC: the body of an object as a fresh generic container.
#include "eval/args.h"
#include "eval/primitives.h"

namespace koral {

namespace {

// The bignum's words as bytes, low byte first: the sign word, then the digits.
Node* bignumBytes(Node* bignum) {
  Protect p(bignum);
  uint32_t words = bignum->size + 1;
  Node* bytes = makeStringOfLength(2 * words);
  for (uint32_t i = 0; i < words; i++) {
    uint16_t w = bigWord(bignum, i);
    setStringChar(bytes, 2 * i, char(w & 0xff));
    setStringChar(bytes, 2 * i + 1, char(w >> 8));
  }
  return bytes;
}

Node* slotsAsArray(Node* object) {
  Protect p(object);
  Node* array = makeArray(object->size);
  moveSlots(array, 0, object, 0, object->size);
  return array;
}

}  // namespace

// Numbers and characters, which cannot be changed, are returned themselves; a
// COMPLEX among them, like a RATIO.
static Node* primGeneric() {
  Node* object = nextArg();
  noMoreArgs();
  switch (typeOfNode(object)) {
    case FIXNUM:
    case FLONUM:
    case CHARACTER:
    case RATIO:
    case COMPLEX:
      return object;
    case STRING:
      return makeStringFromBytes(stringText(object), object->size);
    case BIGNUM:
      return bignumBytes(object);
    case CONS:
    case UNNAMED_STREAM:
      return cons(object->car, object->cdr);
    case SYMBOL:
    case OBJECT:
    case ARRAY:
    case CLOSURE:
    case STRUCT:
    case PACKAGE:
      return slotsAsArray(object);
    default:
      badArgument(object);
  }
}

const PrimitiveRow primitiveRows[] = {
    {316, "GENERIC", KIND_SUBR, primGeneric},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
