// The iteration forms: PROG, PROG*, LOOP, DO, DO*, DOLIST and DOTIMES. Each
// runs inside an implicit block named NIL.
#include "eval/args.h"
#include "eval/binding.h"
#include "eval/blocks.h"
#include "eval/primitives.h"
#include "eval/symbols.h"

namespace koral {

namespace {

// The running special form's untaken arguments, taken all at once.
struct RestArgs {
  // Points at the first untaken argument form; the count forms after it are the body.
  Node** body;
  int count;
};

// Only the cursor moves: argPointer skips every remaining form and argCount drops to zero, so a
// later moreArgs or noMoreArgs sees none left. The returned pointer still addresses the same
// forms.
RestArgs takeRest() {
  RestArgs rest{argPointer, argCount};
  argPointer += argCount;
  argCount = 0;
  return rest;
}

// Peeks before consuming so that badArgument reports the offending form. NIL passes listp, so an
// empty () is accepted.
Node* nextListForm() {
  Node* x = peekArg();
  if (!listp(x)) badArgument(x);
  return nextArg();
}

// The bindings are made inside the NIL block. If runTagbody reports that the block was left by a
// return, that return's value, already in valueArray[0], is the result. Falling off the end of the
// body yields a single NIL.
Node* progForm(bool sequential) {
  Node* bindings = nextListForm();
  RestArgs rest = takeRest();
  return withBlock(NIL, [&](ContextFrame& block) {
    bindList(bindings, sequential);
    if (runTagbody(rest.body, rest.count, &block)) return valueArray[0];
    setSingleValue(NIL);
    return NIL;
  });
}

// The step phase of DO (parallel) and DO* (sequential).
void stepVariables(Node* bindings, bool parallel) {
  // Only bindings with a step form, (var init step), are stepped; (j 0) and a bare symbol are
  // skipped.
  Node* pending = NIL;
  Protect p(bindings, pending);
  for (Node* b = bindings; consp(b); b = b->cdr) {
    Node* binding = b->car;
    if (!consp(binding) || !consp(binding->cdr) || !consp(binding->cdr->cdr)) continue;
    Node* var = binding->car;
    if (!symbolp(var)) badArgument(var);
    Node* value = evalForm(binding->cdr->cdr->car);
    if (parallel)
      pending = cons(cons(var, value), pending);
    else
      setSymbolValue(var, value);
  }
  // In parallel mode, every step form is evaluated before any assignment, so each one sees the old
  // values. For example, (a 1 b) and (b 2 a) swap a and b.
  for (Node* x = pending; consp(x); x = x->cdr) setSymbolValue(x->car->car, x->car->cdr);
}

Node* doForm(bool sequential) {
  Node* bindings = nextListForm();
  Node* endClause = nextListForm();
  RestArgs rest = takeRest();
  Protect p(bindings, endClause);
  return withBlock(NIL, [&](ContextFrame& block) {
    bindList(bindings, sequential);
    // An empty end clause gives the test NIL, so only a return from the body ends the loop.
    Node* test = consp(endClause) ? endClause->car : NIL;
    setSingleValue(NIL);
    // The test runs before each pass, so a test that is already true runs the body zero times.
    while (evalForm(test) == NIL) {
      if (runTagbody(rest.body, rest.count, &block)) return valueArray[0];
      stepVariables(bindings, !sequential);
    }
    // The result forms, the rest of the end clause, run after the test succeeds. The last form
    // gives the value.
    return evalBody(endClause->cdr);
  });
}

// (var form [result]) of DOLIST and DOTIMES.
struct IterationHeader {
  Node* var;
  Node* form;
  Node* result;
};

// The header must be a non-empty list whose head is a symbol. A missing form or result stays NIL,
// so (x) has no form and no result.
IterationHeader nextIterationHeader() {
  Node* header = nextListForm();
  if (!consp(header)) tooFewArguments();
  IterationHeader it{header->car, NIL, NIL};
  if (!symbolp(it.var)) badArgument(it.var);
  if (consp(header->cdr)) {
    it.form = header->cdr->car;
    if (consp(header->cdr->cdr)) it.result = header->cdr->cdr->car;
  }
  return it;
}

// The variable gets finalValue before the result form runs. DOLIST passes NIL and DOTIMES passes
// the count, so (dotimes (i 3 i)) returns 3.
Node* finishIteration(const IterationHeader& it, Node* finalValue) {
  setSymbolValue(it.var, finalValue);
  setSingleValue(NIL);
  return it.result == NIL ? NIL : evalForm(it.result);
}

}  // namespace

static Node* primProg() { return progForm(false); }
static Node* primProgStar() { return progForm(true); }

static Node* primLoop() {
  RestArgs rest = takeRest();
  return withBlock(NIL, [&](ContextFrame& block) {
    for (;;) {
      // runLoopBody returns true only when the block is left by a return. Otherwise each pass is
      // counted and the loop repeats.
      if (runLoopBody(rest.body, rest.count, &block)) return valueArray[0];
      countEvaluation();
    }
    return NIL;
  });
}

static Node* primDo() { return doForm(false); }
static Node* primDoStar() { return doForm(true); }

static Node* primDolist() {
  IterationHeader it = nextIterationHeader();
  RestArgs rest = takeRest();
  Protect p(it.var, it.form, it.result);
  return withBlock(NIL, [&](ContextFrame& block) {
    // The list form is evaluated before the variable is bound, so it sees any outer binding of
    // that variable.
    Node* list = evalForm(it.form);
    if (!listp(list)) badArgument(list);
    Protect q(list);
    bindVariable(it.var, NIL);
    setSingleValue(NIL);
    // Iteration stops at the first non-cons, so the tail of a dotted list is ignored.
    for (Node* x = list; consp(x); x = x->cdr) {
      setSymbolValue(it.var, x->car);
      if (runTagbody(rest.body, rest.count, &block)) return valueArray[0];
    }
    return finishIteration(it, NIL);
  });
}

static Node* primDotimes() {
  IterationHeader it = nextIterationHeader();
  RestArgs rest = takeRest();
  Protect p(it.var, it.form, it.result);
  return withBlock(NIL, [&](ContextFrame& block) {
    // Only a fixnum count is accepted. With zero or a negative count there are no passes; (dotimes
    // (i 3)) sets i to 0, 1 and 2.
    Node* count = evalForm(it.form);
    if (!fixnump(count)) badArgument(count);
    Protect q(count);
    bindVariable(it.var, NIL);
    setSingleValue(NIL);
    for (int32_t i = 0; i < count->fixnum; i++) {
      setSymbolValue(it.var, makeFixnum(i));
      if (runTagbody(rest.body, rest.count, &block)) return valueArray[0];
    }
    return finishIteration(it, count);
  });
}

const PrimitiveRow primitiveRows[] = {
    {125, "PROG", KIND_FSUBR | KIND_MV, primProg},
    {126, "PROG*", KIND_FSUBR | KIND_MV, primProgStar},
    {132, "DO", KIND_FSUBR | KIND_MV, primDo},
    {133, "DO*", KIND_FSUBR | KIND_MV, primDoStar},
    {134, "DOLIST", KIND_FSUBR | KIND_MV, primDolist},
    {135, "DOTIMES", KIND_FSUBR | KIND_MV, primDotimes},
    {259, "LOOP", KIND_FSUBR | KIND_MV, primLoop},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
