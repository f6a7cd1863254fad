// TYPEP over type-name symbols and the compound type specifiers.
#include "types/type_specifiers.h"

#include "eval/args.h"
#include "eval/equality.h"
#include "eval/evaluator.h"
#include "eval/primitives.h"
#include "eval/symbols.h"
#include "eval/type_names.h"
#include "types/lists.h"
#include "types/numbers.h"
#include "types/structures.h"

namespace koral {

namespace {

// STRUCT names every structure except a hash table; any other symbol only the
// structure's own type (included types are not considered, as with the N-P
// predicates).
bool structureIsOfType(Node* structure, Node* type) {
  if (type == sym::T_STRUCT) return slot(structure, 0) != sym::T_HASH_TABLE;
  return structureHasType(structure, type);
}

bool isFunction(const Node* object) {
  return isType(object, SUBR) || isType(object, CLOSURE) || symbolp(object) ||
         (consp(object) && object->car == sym::LAMBDA);
}

// The checks in their order: the general names first, then NIL and
// structures, whose types are decided by name alone, then the number classes,
// and finally the name of the node type.
bool typepSymbol(Node* object, Node* spec) {
  if (spec == symT) return true;
  if (spec == sym::T_NULL) return object == NIL;
  if (spec == sym::T_ATOM) return !consp(object);
  if (spec == sym::T_STREAM) return isType(object, FILE_STREAM) || isType(object, UNNAMED_STREAM);
  if (spec == sym::FUNCTION) return isFunction(object);
  if (object == NIL) return spec == sym::T_LIST || spec == sym::T_SYMBOL;
  if (isType(object, STRUCT)) return structureIsOfType(object, spec);
  if (spec == sym::T_NUMBER) return isNumber(object);
  if (spec == sym::T_INTEGER) return isIntegerNumber(object);
  if (spec == sym::T_REAL) return isRealNumber(object);
  if (spec == sym::T_RATIONAL) return isRationalNumber(object);
  int code = typeCodeOf(spec);
  return code > 0 && typeOfNode(object) == code;
}

// (head element): exactly one element after the head.
Node* soleElement(Node* spec) {
  Node* rest = spec->cdr;
  if (!consp(rest) || rest->cdr != NIL) signalError("bad type specifier", spec);
  return rest->car;
}

// (AND s ...) stops at the first failure, (OR s ...) at the first success.
bool typepAll(Node* object, Node* specs, bool wanted) {
  Protect p(object, specs);
  CycleCount cycle;
  for (; consp(specs); specs = specs->cdr) {
    cycle.step();
    if (typep(object, specs->car) == wanted) return wanted;
  }
  return !wanted;
}

bool memberEql(Node* object, Node* items) {
  CycleCount cycle;
  for (; consp(items); items = items->cdr) {
    cycle.step();
    if (eqlNodes(object, items->car)) return true;
  }
  return false;
}

bool isObjectOfClass(Node* object, Node* cls) {
  if (!isType(object, OBJECT)) return false;
  if (symbolp(cls)) cls = symbolValue(cls);
  return slot(object, 0) == cls;
}

}  // namespace

bool typep(Node* object, Node* spec) {
  if (symbolp(spec)) return typepSymbol(object, spec);
  if (!consp(spec)) signalError("bad type specifier", spec);
  // Each level of a nested specifier holds a slot of the EvalStack, which
  // bounds the depth of the recursion.
  Protect p(object, spec);
  Node* head = spec->car;
  if (head == sym::T_NOT) return !typep(object, soleElement(spec));
  if (head == sym::T_SATISFIES) return testOne(object, soleElement(spec), NIL);
  if (head == sym::T_OBJECT) return isObjectOfClass(object, soleElement(spec));
  if (head == sym::T_AND) return typepAll(object, spec->cdr, false);
  if (head == sym::T_OR) return typepAll(object, spec->cdr, true);
  if (head == sym::T_MEMBER) return memberEql(object, spec->cdr);
  signalError("bad type specifier", spec);
}

static Node* primTypep() {
  Node* object = nextArg();
  Node* spec = nextArg();
  noMoreArgs();
  return typep(object, spec) ? symT : NIL;
}

const PrimitiveRow primitiveRows[] = {
    {358, "TYPEP", KIND_SUBR, primTypep},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
