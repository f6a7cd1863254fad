// EVAL, APPLY, FUNCALL, MACROEXPAND, MACROEXPAND-1 and VALUES.
#include "eval/args.h"
#include "eval/evaluator.h"
#include "eval/primitives.h"
#include "eval/symbols.h"

namespace koral {

namespace {

// One expansion step of a call of a macro, seen through the local functions.
bool expandOnce(Node*& form) {
  // An atom or a call with a non-symbol head never expands, and the form is left unchanged.
  if (!consp(form) || !symbolp(form->car)) return false;
  // Local function bindings are searched first, so a local function shadows a global macro of the
  // same name.
  Node* function = lookupFunction(form->car);
  Node* expansion = NIL;
  Protect p(expansion);
  if (!expandMacroCall(function, form->cdr, expansion)) return false;
  form = expansion;
  return true;
}

// The first value is returned as the primary result.
Node* twoValues(Node* first, Node* second) {
  valueCount = 2;
  valueArray[0] = first;
  valueArray[1] = second;
  return first;
}

}  // namespace

// Only the outermost form is expanded, repeatedly, until its head is no longer a macro; subforms
// are not expanded.
Node* macroExpandAll(Node* form) {
  Protect p(form);
  while (expandOnce(form)) {
  }
  return form;
}

static Node* primEval() {
  Node* form = nextArg();
  noMoreArgs();
  // EVAL runs the form in an empty lexical environment; dynamic bindings remain visible.
  Node* savedVariables = variableEnvironment;
  Node* savedFunctions = functionEnvironment;
  Protect p(savedVariables, savedFunctions);
  variableEnvironment = NIL;
  functionEnvironment = NIL;
  Node* result = evalForm(form);
  variableEnvironment = savedVariables;
  functionEnvironment = savedFunctions;
  return result;
}

static Node* primApply() {
  if (argCount < 2) tooFewArguments();
  Node* function = nextArg();
  // The list is checked before any frame is pushed.
  Node* last = argPointer[argCount - 1];
  if (!listp(last)) signalError("last argument must be a list");
  Node** frame = beginFrame(function);
  while (argCount > 1) pushArg(nextArg());
  for (Node* x = nextArg(); consp(x); x = x->cdr) pushArg(x->car);
  return applyFrame(finishFrame(frame));
}

static Node* primFuncall() {
  Node* function = nextArg();
  Node** frame = beginFrame(function);
  while (moreArgs()) pushArg(nextArg());
  return applyFrame(finishFrame(frame));
}

static Node* primMacroexpand() {
  Node* form = nextArg();
  noMoreArgs();
  Node* expanded = macroExpandAll(form);
  // The second value is T when the result differs from the original form by identity.
  return twoValues(expanded, expanded != form ? symT : NIL);
}

static Node* primMacroexpand1() {
  Node* form = nextArg();
  noMoreArgs();
  Node* expanded = form;
  Protect p(expanded);
  bool changed = expandOnce(expanded);
  return twoValues(expanded, changed ? symT : NIL);
}

static Node* primValues() {
  if (argCount > MAX_VALUES) signalError("too many values ");
  valueCount = argCount;
  for (int i = 0; i < argCount; i++) valueArray[i] = argPointer[i];
  Node* first = argCount > 0 ? argPointer[0] : NIL;
  // Taking all the arguments here keeps the caller's argument count consistent.
  argPointer += argCount;
  argCount = 0;
  return first;
}

const PrimitiveRow primitiveRows[] = {
    {17, "EVAL", KIND_SUBR | KIND_MV, primEval},
    {18, "APPLY", KIND_SUBR | KIND_MV, primApply},
    {19, "FUNCALL", KIND_SUBR | KIND_MV, primFuncall},
    {276, "MACROEXPAND", KIND_SUBR | KIND_MV, primMacroexpand},
    {277, "MACROEXPAND-1", KIND_SUBR | KIND_MV, primMacroexpand1},
    {425, "VALUES", KIND_SUBR | KIND_MV, primValues},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
