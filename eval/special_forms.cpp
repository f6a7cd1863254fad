// Quoting, function-making, sequencing, binding and definition forms: QUOTE,
// FUNCTION, LAMBDA, SETQ, DEFUN, DEFMACRO, PROGN, LET, LET*, BACKQUOTE.
#include "eval/args.h"
#include "eval/binding.h"
#include "eval/evaluator.h"
#include "eval/primitives.h"
#include "eval/symbols.h"

namespace koral {

namespace {

// The remaining argument forms become the body. DEFUN captures the current variable and function
// environments, while DEFMACRO captures neither. Any earlier function of the name is replaced, and
// the name is returned.
Node* defineClosure(Node* kind, bool captureEnvironment) {
  Node* name = nextSymbolArg();
  Node* lambdaList = nextListArg();
  Node* body = takeArgsOnto(argCount, NIL);
  Node* env = captureEnvironment ? variableEnvironment : NIL;
  Node* fenv = captureEnvironment ? functionEnvironment : NIL;
  Node* closure = makeLambdaClosure(name, kind, lambdaList, body, env, fenv);
  setSymFunction(name, closure);
  return name;
}

// Both environments are saved before any binding is made. After the body runs, the lexical one is
// put back and the dynamic bindings are unwound to the saved point.
Node* letForm(bool sequential) {
  Node* bindings = nextArg();
  if (!listp(bindings)) badArgument(bindings);
  Node* savedVariables = variableEnvironment;
  Node* savedDynamics = dynamicBindings;
  Protect p(savedVariables, savedDynamics);
  bindList(bindings, sequential);
  Node* result = evalArgsAsBody();
  variableEnvironment = savedVariables;
  unwindBindings(savedDynamics);
  return result;
}

}  // namespace

// A binding is a bare symbol or (var) for NIL, or (var form); elements after the form are ignored.
// For LET* the frame is installed first, so each form sees the earlier lexical bindings, and
// specials are bound at once. For LET every form is evaluated in the outer environment. For
// example, with an outer A of 5, (LET ((A 1) (B A)) ...) gives B 5, while LET* gives B 1.
void bindList(Node* bindings, bool sequential) {
  Node* frame = NIL;
  Node* specials = NIL;  // parallel special bindings, newest first
  Node* value = NIL;
  Protect p(bindings, frame, specials, value);
  // The frame's car collects the (var . value) alist of this form, newest first, in front of the
  // outer environment.
  frame = cons(NIL, variableEnvironment);
  if (sequential) variableEnvironment = frame;
  for (Node* b = bindings; consp(b); b = b->cdr) {
    Node* binding = b->car;
    Node* var = binding;
    value = NIL;
    if (consp(binding)) {
      var = binding->car;
      if (!symbolp(var)) badArgument(var);
      if (consp(binding->cdr)) value = evalForm(binding->cdr->car);
    } else if (!symbolp(binding)) {
      signalError("bad binding");
    }
    if (isConstant(var)) signalError("can't assign/bind to constant", var);
    if (!isSpecial(var))
      frame->car = cons(cons(var, value), frame->car);
    else if (sequential)
      bindSpecial(var, value);
    else
      specials = cons(cons(var, value), specials);
  }
  // For LET this is the first point at which the new bindings become visible.
  variableEnvironment = frame;
  // Pushed newest first, so the specials are installed in reverse order.
  for (Node* s = specials; consp(s); s = s->cdr) bindSpecial(s->car->car, s->car->cdr);
}

// As the FSUBR QUOTE this returns the form unevaluated. As the SUBR IDENTITY it receives an
// already evaluated argument and returns that.
static Node* primQuote() {
  Node* x = nextArg();
  noMoreArgs();
  return x;
}

// A (LAMBDA list . body) form becomes a closure over the current environments. A symbol yields its
// global function, and anything else, including a bare (LAMBDA), is an error.
static Node* primFunction() {
  Node* f = nextArg();
  noMoreArgs();
  if (consp(f) && f->car == sym::LAMBDA && consp(f->cdr))
    return makeLambdaClosure(NIL, sym::LAMBDA, f->cdr->car, f->cdr->cdr, variableEnvironment,
                             functionEnvironment);
  if (symbolp(f)) return symbolFunction(f);
  signalError("not a function", f);
}

static Node* primLambda() {
  Node* lambdaList = nextListArg();
  Node* body = takeArgsOnto(argCount, NIL);
  return makeLambdaClosure(NIL, sym::LAMBDA, lambdaList, body, variableEnvironment,
                           functionEnvironment);
}

// Pairs are evaluated and assigned left to right, and each assignment is seen by later value
// forms. The result is the last value, or NIL when there are no pairs.
static Node* primSetq() {
  Node* value = NIL;
  while (moreArgs()) {
    Node* var = nextSymbolArg();
    value = evalForm(nextArg());
    setSymbolValue(var, value);
  }
  return value;
}

static Node* primDefun() { return defineClosure(sym::LAMBDA, true); }
static Node* primDefmacro() { return defineClosure(sym::MACRO, false); }
static Node* primProgn() { return evalArgsAsBody(); }

static Node* primLet() { return letForm(false); }
static Node* primLetStar() { return letForm(true); }

namespace {

// Appends `cell` to the list being built between head and last.
void appendCell(Node*& head, Node*& last, Node* cell) {
  // last == NIL means nothing has been collected yet, so the cell starts the list.
  if (last == NIL)
    head = cell;
  else
    last->cdr = cell;
  last = cell;
}

// The value of a (COMMA form) or (COMMA-AT form) template.
Node* commaValue(Node* t, const char* malformed) {
  if (!consp(t->cdr)) signalError(malformed);
  return evalForm(t->cdr->car);
}

// Walks the template's cdr chain in a loop and recurses only into its
// elements, so long templates cost no C++ depth.
Node* expandBackquote(Node* t) {
  // Atoms are returned as they are, not copied.
  if (!consp(t)) return t;
  Node* head = NIL;
  Node* last = NIL;
  Node* item = NIL;
  Protect p(t, head, last, item);
  // The loop ends at an atom tail or where the remaining chain is itself (COMMA form). For
  // example, `(A . ,B) reads as (A COMMA B), which leaves the tail (COMMA B).
  for (; consp(t) && t->car != sym::COMMA; t = t->cdr) {
    Node* element = t->car;
    if (consp(element) && element->car == sym::COMMA_AT) {
      item = commaValue(element, "bad comma-at expression");
      // NIL is a list and splices nothing.
      if (!listp(item)) signalError("not a list", item);
      // The spliced list's top-level conses are copied; a dotted tail is dropped.
      for (Node* x = item; consp(x); x = x->cdr) appendCell(head, last, cons(x->car, NIL));
    } else {
      // An element (COMMA x) also comes through here: its recursion stops at once and returns x's
      // value. For example, `(A ,B) with B = 2 gives (A 2).
      item = expandBackquote(element);
      appendCell(head, last, cons(item, NIL));
    }
  }
  // An atom tail is kept as it is; a comma tail is evaluated.
  Node* tail = consp(t) ? commaValue(t, "bad comma expression") : t;
  // When no element was collected, the tail alone is the result, so `,X gives the value of X
  // itself.
  if (last == NIL) return tail;
  // The tail value is shared, not copied.
  last->cdr = tail;
  return head;
}

}  // namespace

static Node* primBackquote() {
  Node* templ = nextArg();
  noMoreArgs();
  return expandBackquote(templ);
}

const PrimitiveRow primitiveRows[] = {
    {20, "QUOTE", KIND_FSUBR, primQuote},
    {21, "IDENTITY", KIND_SUBR, primQuote},
    {22, "FUNCTION", KIND_FSUBR, primFunction},
    {24, "BACKQUOTE", KIND_FSUBR, primBackquote},
    {25, "LAMBDA", KIND_FSUBR, primLambda},
    {27, "SETQ", KIND_FSUBR, primSetq},
    {29, "DEFUN", KIND_FSUBR, primDefun},
    {30, "DEFMACRO", KIND_FSUBR, primDefmacro},
    {122, "LET", KIND_FSUBR | KIND_MV, primLet},
    {123, "LET*", KIND_FSUBR | KIND_MV, primLetStar},
    {PRIM_PROGN, "PROGN", KIND_FSUBR | KIND_MV, primProgn},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
