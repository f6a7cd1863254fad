// The EvalStack and the ArgStack.
#include "eval/stacks.h"

#include "eval/errors.h"
#include "eval/frames.h"
#include "memory/registry.h"

namespace koral {

Node* argStack[ARG_STACK_SIZE];
Node** argStackTop = argStack + 1;
Node** argFrame = argStack;
int argCount = 0;
Node** argPointer = argStack;
Node** argStackLimit = argStack + ARG_STACK_SIZE - STACK_RESERVE;

namespace {

bool reservesOpen() { return evalStackLimit == evalStack; }

// Reports an overflow using the reserve; an overflow while the reserve is in
// use gives up on reporting and leaves the level at once.
[[noreturn]] void overflow(const char* message) {
  if (reservesOpen()) jumpToKind(AbortTarget, message);
  evalStackLimit = evalStack;
  argStackLimit = argStack + ARG_STACK_SIZE;
  signalAbortError(message);
}

void markArgStack() {
  for (Node** p = argStack; p < argStackTop; p++) markRoot(*p);
}

const SubsystemRegistration registration{{markArgStack, resetStacks}};

}  // namespace

void closeStackReserves() {
  evalStackLimit = evalStack + STACK_RESERVE;
  argStackLimit = argStack + ARG_STACK_SIZE - STACK_RESERVE;
}

void evaluationStackOverflow() { overflow("evaluation stack overflow"); }
void argStackOverflow() { overflow("argument stack overflow"); }

Node** beginFrame(Node* function) {
  if (argStackTop + 3 > argStackLimit) argStackOverflow();
  Node** frame = argStackTop;
  frame[0] = NIL;  // the outermost frame keeps NIL here
  frame[1] = function;
  frame[2] = NIL;
  argStackTop += 3;
  if (argFrame != argStack) frame[0] = makeFixnum(int32_t(frame - argFrame));
  return frame;
}

int finishFrame(Node** frame) {
  int n = int(argStackTop - frame - 3);
  frame[2] = makeFixnum(n);
  argFrame = frame;
  return n;
}

void popFrame() {
  argStackTop = argFrame;
  Node* distance = argFrame[0];
  argFrame = fixnump(distance) ? argFrame - distance->fixnum : argStack;
}

void resetStacks() {
  closeStackReserves();
  argStack[0] = NIL;
  argStackTop = argStack + 1;
  argFrame = argStack;
  argCount = 0;
  argPointer = argStack;
}

}  // namespace koral
