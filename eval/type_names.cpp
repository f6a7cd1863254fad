// The type names of TYPE-OF, and the node type a type symbol names.
#include "eval/type_names.h"

#include "eval/args.h"
#include "eval/errors.h"
#include "eval/primitives.h"
#include "eval/symbols.h"

namespace koral {

Node* typeOf(Node* n) {
  switch (typeOfNode(n)) {
    case SUBR:
      return sym::T_SUBR;
    case FSUBR:
      return sym::T_FSUBR;
    case FIXNUM:
      return sym::T_FIXNUM;
    case FLONUM:
      return sym::T_FLONUM;
    case STRING:
      return sym::T_STRING;
    case FILE_STREAM:
      return sym::T_FILE_STREAM;
    case CHARACTER:
      return sym::T_CHARACTER;
    case BIGNUM:
      return sym::T_BIGNUM;
    case CONS:
      return sym::T_CONS;
    case COMPLEX:
      return sym::T_COMPLEX;
    case RATIO:
      return sym::T_RATIO;
    case UNNAMED_STREAM:
      return sym::T_UNNAMED_STREAM;
    case SYMBOL:
      // NIL is a symbol node but is reported as LIST.
      return n == NIL ? sym::T_LIST : sym::T_SYMBOL;
    case OBJECT:
      return sym::T_OBJECT;
    case ARRAY:
      return sym::T_ARRAY;
    case CLOSURE:
      return sym::T_CLOSURE;
    case STRUCT:
      // A struct reports the value held in its slot 0 rather than a fixed type symbol.
      return slot(n, 0);
    case PACKAGE:
      return sym::T_PACKAGE;
    default:
      signalError("bad node type", n);
  }
}

int typeCodeOf(Node* s) {
  // The table holds the addresses of the sym variables, not their values. It is built once, on the
  // first call, and each lookup reads the current values, so it still works after a restore has
  // reassigned those variables.
  static const struct {
    Node** symbol;
    int code;
  } table[] = {
      {&sym::T_CONS, CONS},
      {&sym::T_LIST, CONS},
      {&sym::T_ARRAY, ARRAY},
      {&sym::T_STRING, STRING},
      {&sym::T_SYMBOL, SYMBOL},
      {&sym::T_SUBR, SUBR},
      {&sym::T_FSUBR, FSUBR},
      {&sym::T_FIXNUM, FIXNUM},
      {&sym::T_FLONUM, FLONUM},
      {&sym::T_RATIO, RATIO},
      {&sym::T_BIGNUM, BIGNUM},
      {&sym::T_OBJECT, OBJECT},
      {&sym::T_FILE_STREAM, FILE_STREAM},
      {&sym::T_CLOSURE, CLOSURE},
      {&sym::T_CHARACTER, CHARACTER},
      {&sym::T_UNNAMED_STREAM, UNNAMED_STREAM},
      {&sym::T_STRUCT, STRUCT},
      {&sym::T_COMPLEX, COMPLEX},
      {&sym::T_PACKAGE, PACKAGE},
  };
  // T matches every type (-1). Both LIST and CONS map to CONS, and a symbol with no entry gives 0.
  // The search is linear.
  if (s == symT) return -1;
  for (const auto& entry : table)
    if (*entry.symbol == s) return entry.code;
  return 0;
}

static Node* primTypeOf() {
  // TYPE-OF takes exactly one argument.
  Node* x = nextArg();
  noMoreArgs();
  return typeOf(x);
}

const PrimitiveRow primitiveRows[] = {
    {214, "TYPE-OF", KIND_SUBR, primTypeOf},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
