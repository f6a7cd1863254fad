// FLET, LABELS and MACROLET: local function and macro definitions.
#include "eval/args.h"
#include "eval/evaluator.h"
#include "eval/primitives.h"
#include "eval/symbols.h"

namespace koral {

namespace {

// Defines each (name lambda-list . body) of the first argument in a new frame
// of functionEnvironment and evaluates the body there. Recursive definitions
// capture the function environment including the new frame, so they see each
// other and themselves.
Node* localFunctionForm(Node* kind, bool recursive) {
  Node* definitions = nextListArg();
  Node* savedFunctions = functionEnvironment;
  Node* frame = NIL;
  Protect p(savedFunctions, frame);
  frame = cons(NIL, functionEnvironment);
  functionEnvironment = frame;
  for (; consp(definitions); definitions = definitions->cdr) {
    Node* definition = definitions->car;
    if (!consp(definition) || !consp(definition->cdr)) tooFewArguments();
    Node* name = definition->car;
    Node* lambdaList = definition->cdr->car;
    if (!symbolp(name)) badArgument(name);
    if (!listp(lambdaList)) badArgument(lambdaList);
    Node* closure = makeLambdaClosure(name, kind, lambdaList, definition->cdr->cdr,
                                      variableEnvironment, recursive ? frame : savedFunctions);
    frame->car = cons(cons(name, closure), frame->car);
  }
  Node* result = evalArgsAsBody();
  functionEnvironment = savedFunctions;
  return result;
}

}  // namespace

static Node* primFlet() { return localFunctionForm(sym::LAMBDA, false); }
static Node* primLabels() { return localFunctionForm(sym::LAMBDA, true); }
static Node* primMacrolet() { return localFunctionForm(sym::MACRO, false); }

const PrimitiveRow primitiveRows[] = {
    {225, "FLET", KIND_FSUBR | KIND_MV, primFlet},
    {226, "LABELS", KIND_FSUBR | KIND_MV, primLabels},
    {227, "MACROLET", KIND_FSUBR | KIND_MV, primMacrolet},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
