// Variable and function lookup in the lexical environments, and binding.
#include "eval/errors.h"
#include "eval/evaluator.h"
#include "eval/stacks.h"
#include "memory/registry.h"
#include "types/objects.h"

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

// The binding cell (symbol . value) of a symbol in one frame, or null.
// FrameMarkers (car a fixnum) never match.
Node* bindingInFrame(Node* bindings, Node* symbol) {
  for (Node* b = bindings; consp(b); b = b->cdr) {
    Node* binding = b->car;
    if (consp(binding) && binding->car == symbol) return binding;
  }
  return nullptr;
}

// The innermost binding cell of a name in the function environment, or null.
Node* findFunctionBinding(Node* symbol) {
  for (Node* frame = functionEnvironment; consp(frame); frame = frame->cdr)
    if (Node* binding = bindingInFrame(frame->car, symbol)) return binding;
  return nullptr;
}

// Where a variable is bound lexically: a binding cell (symbol . value) or, in
// a method frame, an instance or class variable.
struct LexicalVariable {
  Node* binding = nullptr;
  VariableSlot held;

  bool found() const { return binding || held.holder; }
  Node* value() const { return binding ? binding->cdr : slot(held.holder, held.index); }
  void set(Node* value) const {
    if (binding)
      binding->cdr = value;
    else
      setSlot(held.holder, held.index, value);
  }
};

// The innermost lexical binding of a variable; a method frame answers for the
// variables of its object and classes.
LexicalVariable findVariable(Node* symbol) {
  LexicalVariable v;
  for (Node* frame = variableEnvironment; consp(frame); frame = frame->cdr) {
    Node* bindings = frame->car;
    if (isMethodFrame(bindings)) {
      if (findMethodVariable(bindings, symbol, v.held)) return v;
    } else if ((v.binding = bindingInFrame(bindings, symbol))) {
      return v;
    }
  }
  return v;
}

}  // namespace

Node* lookupValue(Node* symbol) {
  LexicalVariable v = findVariable(symbol);
  return v.found() ? v.value() : symValue(symbol);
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
  LexicalVariable v = findVariable(symbol);
  if (v.found())
    v.set(value);
  else
    setSymValue(symbol, value);
}

Node* lookupFunction(Node* symbol) {
  if (Node* binding = findFunctionBinding(symbol)) return binding->cdr;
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
