// The special forms the first interpreter needs: QUOTE, FUNCTION, LAMBDA,
// SETQ, DEFUN, DEFMACRO, PROGN, IF, COND, AND, OR, LET, LET*, ERRSET, BACKQUOTE.
#include "eval/args.h"
#include "eval/evaluator.h"
#include "eval/frames.h"
#include "eval/symbols.h"

namespace koral {

namespace {

// The remaining argument forms as the list they came from (FSUBR frames hold
// the elements of the call's argument list).
Node* restForms() {
  Node* list = NIL;
  Protect p(list);
  for (int i = argCount - 1; i >= 0; i--) list = cons(argPointer[i], list);
  argPointer += argCount;
  argCount = 0;
  return list;
}

Node* evalRestAsBody() {
  Node* result = NIL;
  setSingleValue(NIL);
  while (moreArgs()) result = evalForm(nextArg());
  return result;
}

Node* defineClosure(Node* kind, bool captureEnvironment) {
  Node* name = nextSymbolArg();
  Node* lambdaList = nextListArg();
  Node* body = restForms();
  Node* env = captureEnvironment ? variableEnvironment : NIL;
  Node* fenv = captureEnvironment ? functionEnvironment : NIL;
  Node* closure = makeLambdaClosure(name, kind, lambdaList, body, env, fenv);
  setSymFunction(name, closure);
  return name;
}

// Binds the variables of a LET binding list. In parallel (LET) all init forms
// are evaluated in the outer environment first.
void bindList(Node* bindings, bool sequential) {
  Node* lexical = NIL;
  Node* specials = NIL;
  Protect p(bindings, lexical, specials);
  Node* frame = cons(NIL, variableEnvironment);
  if (sequential) variableEnvironment = frame;
  Protect q(frame);
  for (Node* b = bindings; consp(b); b = b->cdr) {
    Node* spec = b->car;
    Node* var;
    Node* value = NIL;
    if (symbolp(spec)) {
      var = spec;
    } else if (consp(spec)) {
      var = spec->car;
      if (!symbolp(var)) badArgument(var);
      if (consp(spec->cdr)) value = evalForm(spec->cdr->car);
    } else {
      signalError("bad binding");
    }
    if (isConstant(var)) signalError("can't assign/bind to constant", var);
    Protect r(value);
    Node* pair = cons(var, value);
    if (!isSpecial(var))
      frame->car = cons(pair, frame->car);
    else if (sequential)
      bindSpecial(var, value);
    else
      specials = cons(pair, specials);
  }
  variableEnvironment = frame;
  for (Node* s = specials; consp(s); s = s->cdr) bindSpecial(s->car->car, s->car->cdr);
}

Node* letForm(bool sequential) {
  Node* bindings = nextArg();
  if (!listp(bindings)) badArgument(bindings);
  Node* savedVariables = variableEnvironment;
  Node* savedDynamics = dynamicBindings;
  Protect p(savedVariables, savedDynamics);
  bindList(bindings, sequential);
  Node* result = evalRestAsBody();
  variableEnvironment = savedVariables;
  unwindBindings(savedDynamics);
  return result;
}

}  // namespace

Node* primQuote() {
  Node* x = nextArg();
  noMoreArgs();
  return x;
}

Node* primFunction() {
  Node* f = nextArg();
  noMoreArgs();
  if (consp(f) && f->car == sym::LAMBDA && consp(f->cdr))
    return makeLambdaClosure(NIL, sym::LAMBDA, f->cdr->car, f->cdr->cdr, variableEnvironment,
                             functionEnvironment);
  if (symbolp(f)) return symbolFunction(f);
  signalError("not a function", f);
}

Node* primLambda() {
  Node* lambdaList = nextListArg();
  Node* body = restForms();
  return makeLambdaClosure(NIL, sym::LAMBDA, lambdaList, body, variableEnvironment,
                           functionEnvironment);
}

Node* primSetq() {
  Node* value = NIL;
  while (moreArgs()) {
    Node* var = nextSymbolArg();
    value = evalForm(nextArg());
    setSymbolValue(var, value);
  }
  return value;
}

Node* primDefun() { return defineClosure(sym::LAMBDA, true); }
Node* primDefmacro() { return defineClosure(sym::MACRO, false); }
Node* primProgn() { return evalRestAsBody(); }

Node* primIf() {
  Node* test = nextArg();
  Node* then = nextArg();
  Node* otherwise = optionalArg(NIL);
  noMoreArgs();
  if (evalForm(test) != NIL) return evalForm(then);
  return evalForm(otherwise);
}

Node* primCond() {
  setSingleValue(NIL);
  while (moreArgs()) {
    Node* clause = nextArg();
    if (!consp(clause)) signalError("bad cond clause", clause);
    Node* test = evalForm(clause->car);
    if (test == NIL) continue;
    if (clause->cdr == NIL) return test;
    return evalBody(clause->cdr);
  }
  return NIL;
}

Node* primAnd() {
  Node* result = symT;
  setSingleValue(symT);
  while (moreArgs()) {
    result = evalForm(nextArg());
    if (result == NIL) break;
  }
  return result;
}

Node* primOr() {
  setSingleValue(NIL);
  while (moreArgs()) {
    Node* result = evalForm(nextArg());
    if (result != NIL) return result;
  }
  return NIL;
}

Node* primLet() { return letForm(false); }
Node* primLetStar() { return letForm(true); }

Node* primErrset() {
  Node* form = nextArg();
  Node* printFlag = optionalArg(symT);
  noMoreArgs();
  ContextFrame frame;
  FrameGuard guard(frame, ErrsetTarget, printFlag);
  try {
    Node* value = evalForm(form);
    return cons(value, NIL);
  } catch (Transfer& t) {
    if (!receive(t, frame)) throw;
    return NIL;
  }
}

namespace {

Node* expandBackquote(Node* t);

// A fresh copy of a spliced list's top-level conses ending in `tail`.
Node* spliceCopy(Node* value, Node* tail) {
  Node* head = NIL;
  Node* last = NIL;
  Protect p(value, tail, head, last);
  for (Node* x = value; consp(x); x = x->cdr) {
    Node* cell = cons(x->car, NIL);
    if (last == NIL)
      head = cell;
    else
      last->cdr = cell;
    last = cell;
  }
  last->cdr = tail;
  return head;
}

Node* expandBackquote(Node* t) {
  if (!consp(t)) return t;
  Protect p(t);
  if (t->car == sym::COMMA) {
    if (!consp(t->cdr)) signalError("bad comma expression");
    return evalForm(t->cdr->car);
  }
  Node* head = t->car;
  if (consp(head) && head->car == sym::COMMA_AT) {
    if (!consp(head->cdr)) signalError("bad comma-at expression");
    Node* value = evalForm(head->cdr->car);
    if (!listp(value)) signalError("not a list", value);
    Protect q(value);
    Node* rest = expandBackquote(t->cdr);
    if (value == NIL) return rest;
    return spliceCopy(value, rest);
  }
  Node* first = expandBackquote(head);
  Protect q(first);
  Node* rest = expandBackquote(t->cdr);
  return cons(first, rest);
}

}  // namespace

Node* primBackquote() {
  Node* templ = nextArg();
  noMoreArgs();
  return expandBackquote(templ);
}

}  // namespace koral
