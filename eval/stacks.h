// The EvalStack (addresses of protected locals) and the ArgStack (call frames).
#pragma once

#include "memory/node.h"

namespace koral {

constexpr int EVAL_STACK_SIZE = 650;
constexpr int ARG_STACK_SIZE = 1000;

// Both stacks keep a reserve of slots that ordinary evaluation cannot use, so
// that reporting an overflow (printing the error, unwinding) has room to work.
constexpr int STACK_RESERVE = 64;

// EvalStack: filled downward; evalStackTop points at the last slot in use.
extern Node** evalStack[EVAL_STACK_SIZE];
extern Node*** evalStackTop;
extern Node*** evalStackLimit;
constexpr Node*** evalStackBase() { return evalStack + EVAL_STACK_SIZE; }

[[noreturn]] void evalStackOverflow();

inline void protect(Node*& var) {
  if (evalStackTop == evalStackLimit) evalStackOverflow();
  *--evalStackTop = &var;
}

// RAII guard: protects the given variables; on destruction the stack top is
// reset to what it was at construction (correct on return and on unwinding).
class Protect {
 public:
  template <typename... Vars>
  explicit Protect(Vars&... vars) : saved_(evalStackTop) {
    (protect(vars), ...);
  }
  ~Protect() { evalStackTop = saved_; }
  Protect(const Protect&) = delete;
  Protect& operator=(const Protect&) = delete;

 private:
  Node*** saved_;
};

// ArgStack: filled upward; slot 0 holds NIL. A frame is
// [distance to previous frame start][function][argument count][arguments...].
extern Node* argStack[ARG_STACK_SIZE];
extern Node** argStackTop;  // first free slot
extern Node** argFrame;     // start of the innermost frame
extern Node** argStackLimit;

[[noreturn]] void argStackOverflow();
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
