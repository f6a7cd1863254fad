// COERCE: conversion between a small set of representations.
#include "eval/args.h"
#include "eval/primitives.h"
#include "eval/type_names.h"
#include "types/numbers.h"
#include "types/sequences.h"

namespace koral {

namespace {

[[noreturn]] void illegalCoercion(Node* object) { signalError("illegal coersion", object); }

// A FIXNUM as a character code, or the only character of a string or of a
// symbol's name.
Node* toCharacter(Node* object) {
  if (fixnump(object)) return makeCharacter(object->fixnum);
  Node* text = symbolp(object) ? symName(object) : object;
  if (!stringp(text) || text->size != 1) illegalCoercion(object);
  return makeCharacter(static_cast<unsigned char>(stringChar(text, 0)));
}

Node* toComplex(Node* object) {
  if (isRationalNumber(object)) return object;
  if (isType(object, FLONUM)) return makeComplex(object->flonum, 0.0);
  illegalCoercion(object);
}

}  // namespace

// The target is the node type the type name denotes; NIL counts as a list.
static Node* primCoerce() {
  Node* object = nextArg();
  Node* type = nextArg();
  noMoreArgs();
  Protect p(object);
  int target = typeCodeOf(type);
  int kind = object == NIL ? CONS : typeOfNode(object);
  if (target == 0) illegalCoercion(object);
  if (target == -1 || target == kind) return object;
  bool sequence = listp(object) || isType(object, ARRAY);
  switch (target) {
    case FLONUM:
      if (!isRationalNumber(object)) illegalCoercion(object);
      return makeFlonum(realToDouble(object));
    case STRING:
      if (!sequence) illegalCoercion(object);
      return concatenateIntoVector(STRING, &object, 1);
    case ARRAY:
      if (!listp(object) && !stringp(object)) illegalCoercion(object);
      return concatenateIntoVector(ARRAY, &object, 1);
    case CONS:
      if (!isVector(object)) illegalCoercion(object);
      return concatenateIntoList(&object, 1);
    case CHARACTER:
      return toCharacter(object);
    case COMPLEX:
      return toComplex(object);
    default:
      illegalCoercion(object);
  }
}

const PrimitiveRow primitiveRows[] = {
    {329, "COERCE", KIND_SUBR, primCoerce},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
