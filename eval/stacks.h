// The ArgStack (call frames); the EvalStack of protected locals is memory's.
#pragma once

#include "memory/node.h"
#include "memory/protect.h"

namespace koral {

constexpr int ARG_STACK_SIZE = 1000;

// ArgStack: filled upward; slot 0 holds NIL. A frame is
// [distance to previous frame start][function][argument count][arguments...].
extern Node* argStack[ARG_STACK_SIZE];
extern Node** argStackTop;  // first free slot
extern Node** argFrame;     // start of the innermost frame
extern Node** argStackLimit;

[[noreturn]] void argStackOverflow();
[[noreturn]] void evaluationStackOverflow();
// Closes the reserves again once an overflow has been dealt with.
void closeStackReserves();

inline void pushArg(Node* n) {
  if (argStackTop >= argStackLimit) argStackOverflow();
  *argStackTop++ = n;
}

// Begins a frame for `function`; the count is filled in by finishFrame.
Node** beginFrame(Node* function);
// Fills in the argument count, makes the frame the innermost one; returns n.
int finishFrame(Node** frame);
void popFrame();

// Argument registers of the running primitive.
extern int argCount;
extern Node** argPointer;

void resetStacks();

}  // namespace koral
