// The EvalStack and the list builder.
#include "memory/protect.h"

#include "memory/registry.h"

namespace koral {

Node** evalStack[EVAL_STACK_SIZE];
// The top starts at the end, which means the stack is empty. The limit leaves STACK_RESERVE slots
// unused by protect.
Node*** evalStackTop = evalStack + EVAL_STACK_SIZE;
Node*** evalStackLimit = evalStack + STACK_RESERVE;

// head_ and tail_ are protected by guard_, so the list built so far survives any collection inside
// cons.
void ListBuilder::add(Node* element) {
  Node* pair = cons(element, NIL);
  if (head_ == NIL)
    head_ = pair;
  else
    setCdr(tail_, pair);
  tail_ = pair;
}

// On an empty list the given tail is returned unchanged.
Node* ListBuilder::finish(Node* tail) {
  if (head_ == NIL) return tail;
  setCdr(tail_, tail);
  return head_;
}

}  // namespace koral
