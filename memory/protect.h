// The EvalStack: the addresses of C++ locals that hold nodes across an
// allocation. The collector marks what each protected variable holds at the
// moment it runs.
#pragma once

#include "memory/node.h"

namespace koral {

constexpr int EVAL_STACK_SIZE = 650;

// Both stacks (this one and the evaluator's ArgStack) keep a reserve of slots
// that ordinary evaluation cannot use, so that reporting an overflow (printing
// the error, unwinding) has room to work.
constexpr int STACK_RESERVE = 64;

// Filled downward; evalStackTop points at the last slot in use.
extern Node** evalStack[EVAL_STACK_SIZE];
extern Node*** evalStackTop;
extern Node*** evalStackLimit;
constexpr Node*** evalStackBase() { return evalStack + EVAL_STACK_SIZE; }

// Reported through the evaluator's overflow routine; never returns.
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

// Builds a list head to tail; the list so far stays protected.
class ListBuilder {
 public:
  ListBuilder() = default;
  ListBuilder(const ListBuilder&) = delete;
  ListBuilder& operator=(const ListBuilder&) = delete;
  void add(Node* element);
  Node* result() const { return head_; }
  // Ends the list with `tail` as its final cdr; `tail` itself when empty.
  Node* finish(Node* tail);

 private:
  Node* head_ = NIL;
  Node* tail_ = NIL;
  Protect guard_{head_, tail_};
};

}  // namespace koral
