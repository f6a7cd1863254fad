// Variable and function lookup in the lexical environments, and binding.
#include "eval/errors.h"
#include "eval/evaluator.h"
#include "eval/stacks.h"
#include "memory/registry.h"

namespace koral {

Node* variableEnvironment = NIL;
Node* functionEnvironment = NIL;
Node* dynamicBindings = NIL;

namespace {

void markEnvironments() {
  markRoot(variableEnvironment);
  markRoot(functionEnvironment);
  markRoot(dynamicBindings);
}

void resetEnvironments() {
  variableEnvironment = NIL;
  functionEnvironment = NIL;
  dynamicBindings = NIL;
}

const SubsystemRegistration registration{{markEnvironments, resetEnvironments}};

// The binding cell of a symbol in the lexical environment, or null.
// FrameMarkers (car a fixnum) and object frames (not conses) never match.
Node* findBinding(Node* environment, Node* symbol) {
  for (Node* frame = environment; consp(frame); frame = frame->cdr) {
    for (Node* b = frame->car; consp(b); b = b->cdr) {
      Node* binding = b->car;
      if (consp(binding) && binding->car == symbol) return binding;
    }
  }
  return nullptr;
}

}  // namespace

Node* lookupValue(Node* symbol) {
  if (Node* binding = findBinding(variableEnvironment, symbol)) return binding->cdr;
  return symValue(symbol);
}

Node* symbolValue(Node* symbol) {
  for (;;) {
    Node* v = lookupValue(symbol);
    if (v != unboundMarker) return v;
    signalContinuableError("try evaluating symbol again", "unbound variable", symbol);
  }
}

void setSymbolValue(Node* symbol, Node* value) {
  if (isConstant(symbol)) signalError("can't assign/bind to constant", symbol);
  if (Node* binding = findBinding(variableEnvironment, symbol))
    binding->cdr = value;
  else
    setSymValue(symbol, value);
}

Node* lookupFunction(Node* symbol) {
  if (Node* binding = findBinding(functionEnvironment, symbol)) return binding->cdr;
  return symFunction(symbol);
}

Node* symbolFunction(Node* symbol) {
  for (;;) {
    Node* f = lookupFunction(symbol);
    if (f != unboundMarker) return f;
    signalContinuableError("try evaluating symbol again", "unbound function", symbol);
  }
}

void bindSpecial(Node* symbol, Node* value) {
  Protect p(value);
  Node* saved = cons(symbol, symValue(symbol));
  dynamicBindings = cons(saved, dynamicBindings);
  setSymValue(symbol, value);
}

void bindLexical(Node* symbol, Node* value) {
  Node* binding = cons(symbol, value);
  variableEnvironment->car = cons(binding, variableEnvironment->car);
}

void bindVariable(Node* symbol, Node* value) {
  if (!symbolp(symbol)) badArgument(symbol);
  if (isConstant(symbol)) signalError("can't assign/bind to constant", symbol);
  if (isSpecial(symbol))
    bindSpecial(symbol, value);
  else
    bindLexical(symbol, value);
}

void unwindBindings(Node* mark) {
  while (dynamicBindings != mark && consp(dynamicBindings)) {
    Node* saved = dynamicBindings->car;
    setSymValue(saved->car, saved->cdr);
    dynamicBindings = dynamicBindings->cdr;
  }
}

Node* systemValue(Node* symbol) {
  if (!symbol) return NIL;
  Node* v = symValue(symbol);
  return v == unboundMarker ? NIL : v;
}

}  // namespace koral
