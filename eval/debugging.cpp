// BAKTRACE, EVALHOOK and APPLYHOOK.
#include "eval/debugging.h"

#include "eval/args.h"
#include "eval/evaluator.h"
#include "eval/primitives.h"
#include "eval/symbols.h"
#include "io/printer.h"
#include "io/streams.h"

namespace koral {

// Each argument frame holds, from slot 0: a fixnum offset back to the previous frame, the
// function, the argument count, then the arguments. For example, frame[0] = 5 moves the walk five
// slots down. The walk stops at argStack, after limit frames, or at a frame whose slot 0 is not a
// fixnum; a negative limit shows all.
void printBacktrace(int limit) {
  Node* out = errorOutput();
  Protect p(out);
  Node** frame = argFrame;
  for (int shown = 0; frame != argStack && (limit < 0 || shown < limit); shown++) {
    streamPutString(out, "Function: ");
    printLine(out, frame[1]);
    int n = fixnump(frame[2]) ? frame[2]->fixnum : 0;
    if (n != 0) streamPutString(out, "Arguments:\n");
    for (int i = 0; i < n; i++) {
      streamPutString(out, "  ");
      printLine(out, frame[3 + i]);
    }
    if (!fixnump(frame[0])) break;  // the outermost frame
    frame -= frame[0]->fixnum;
  }
}

// Without an argument, the limit is -1 and every frame is printed.
static Node* primBaktrace() {
  int limit = moreArgs() ? nextFixnumArg()->fixnum : -1;
  noMoreArgs();
  printBacktrace(limit);
  return NIL;
}

namespace {

// Binds *EVALHOOK* and *APPLYHOOK* to the given functions around `work`.
template <typename Work>
Node* withHooks(Node* evalHook, Node* applyHook, Work work) {
  // Unwinding to the mark taken before both bindings removes them together.
  Node* mark = dynamicBindings;
  Protect p(mark, applyHook);
  bindSpecial(sym::EVALHOOK, evalHook);
  bindSpecial(sym::APPLYHOOK, applyHook);
  Node* result = work();
  unwindBindings(mark);
  return result;
}

}  // namespace

// The environment is (variables . functions), with NIL giving both empty. evalFormNoHook evaluates
// the form itself without calling the newly bound hook, and the saved environments are restored
// afterwards.
static Node* primEvalhook() {
  Node* form = nextArg();
  Node* evalHook = nextArg();
  Node* applyHook = nextArg();
  Node* environment = optionalArg(NIL);
  noMoreArgs();
  if (!listp(environment)) badArgument(environment);
  Node* savedVariables = variableEnvironment;
  Node* savedFunctions = functionEnvironment;
  Protect p(savedVariables, savedFunctions);
  Node* result = withHooks(evalHook, applyHook, [&] {
    variableEnvironment = consp(environment) ? environment->car : NIL;
    functionEnvironment = consp(environment) ? environment->cdr : NIL;
    return evalFormNoHook(form);
  });
  variableEnvironment = savedVariables;
  functionEnvironment = savedFunctions;
  return result;
}

// Builds an argument frame for the function from the list, then applies it while the hooks are
// bound.
static Node* primApplyhook() {
  Node* function = nextArg();
  Node* arguments = nextListArg();
  Node* evalHook = nextArg();
  Node* applyHook = nextArg();
  noMoreArgs();
  return withHooks(evalHook, applyHook, [&] {
    Node** frame = beginFrame(function);
    for (Node* a = arguments; consp(a); a = a->cdr) pushArg(a->car);
    return applyFrame(finishFrame(frame));
  });
}

const PrimitiveRow primitiveRows[] = {
    {145, "BAKTRACE", KIND_SUBR, primBaktrace},
    {146, "EVALHOOK", KIND_SUBR | KIND_MV, primEvalhook},
    {355, "APPLYHOOK", KIND_SUBR | KIND_MV, primApplyhook},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
