// PSETQ, PROGV, PROG1 and PROG2.
#include "eval/args.h"
#include "eval/evaluator.h"
#include "eval/primitives.h"

namespace koral {

namespace {

// PROG1 and PROG2: the value of the form at `position` (from 1), or of the
// last form when there are fewer.
Node* progValueOf(int position) {
  Node* kept = NIL;
  Protect p(kept);
  for (int i = 1; moreArgs(); i++) {
    Node* value = evalForm(nextArg());
    if (i <= position) kept = value;
  }
  return kept;
}

}  // namespace

// Every value is computed before anything is assigned; the assignments run in
// the reverse order of the pairs.
static Node* primPsetq() {
  Node* pairs = NIL;
  Protect p(pairs);
  while (moreArgs()) {
    Node* var = nextSymbolArg();
    Node* value = evalForm(nextArg());
    pairs = cons(cons(var, value), pairs);
  }
  for (; consp(pairs); pairs = pairs->cdr) setSymbolValue(pairs->car->car, pairs->car->cdr);
  return NIL;
}

// Binds the symbols dynamically to the values; symbols without a value become
// unbound for the extent of the body.
static Node* primProgv() {
  Node* symbols = NIL;
  Node* values = NIL;
  Node* savedDynamics = dynamicBindings;
  Protect p(symbols, values, savedDynamics);
  symbols = evalForm(nextArg());
  if (!listp(symbols)) badArgument(symbols);
  values = evalForm(nextArg());
  if (!listp(values)) badArgument(values);
  for (; consp(symbols); symbols = symbols->cdr) {
    Node* symbol = symbols->car;
    if (!symbolp(symbol)) signalError("expecting a symbol", symbol);
    if (isConstant(symbol)) signalError("can't assign/bind to constant", symbol);
    Node* value = unboundMarker;
    if (consp(values)) {
      value = values->car;
      values = values->cdr;
    }
    bindSpecial(symbol, value);
  }
  Node* result = evalArgsAsBody();
  unwindBindings(savedDynamics);
  return result;
}

static Node* primProg1() { return progValueOf(1); }
static Node* primProg2() { return progValueOf(2); }

const PrimitiveRow primitiveRows[] = {
    {127, "PROG1", KIND_FSUBR, primProg1},
    {128, "PROG2", KIND_FSUBR, primProg2},
    {223, "PSETQ", KIND_FSUBR, primPsetq},
    {264, "PROGV", KIND_FSUBR | KIND_MV, primProgv},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
