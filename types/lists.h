// Helpers shared by the list and sequence primitives: the circularity count,
// building lists at their tail and the :TEST / :TEST-NOT / :KEY comparison.
#pragma once

#include "eval/args.h"
#include "eval/errors.h"
#include "eval/evaluator.h"
#include "eval/stacks.h"
#include "memory/memory.h"

namespace koral {

// Counts the steps of a walk along cdrs. A list cannot have more conses than
// the heap held when the walk began, so a walk that takes more steps must be
// going round a cycle. (The limit is taken at the start because a walk that
// copies the list makes the heap grow.)
class CycleCount {
 public:
  void step() {
    if (++steps_ > limit_) signalError("circular list");
  }

 private:
  long steps_ = 0;
  long limit_ = mem.totalNodes;
};

// Walks the conses of a list until `found(cons)` is true and returns that
// cons; NIL at the end of the list or once the walk is known to go round a
// cycle (by then every cons of the cycle has been offered). A slow pointer
// follows at half speed; meeting it means a cycle. `found` may allocate.
template <typename Found>
Node* findCons(Node* list, Found found) {
  Node* x = list;
  Node* slow = list;
  Protect p(x, slow);
  bool moveSlow = false;
  while (consp(x)) {
    if (found(x)) return x;
    x = x->cdr;
    // The test may have changed the list behind the walk; never follow an atom.
    if (moveSlow && consp(slow)) {
      slow = slow->cdr;
      if (slow == x) return NIL;
    }
    moveSlow = !moveSlow;
  }
  return NIL;
}

// The last cons of a list (the list itself when it is not a cons), walked
// with the circularity count.
Node* lastCons(Node* list);

// The tail of a list after n cdrs, taken while the object is a cons.
Node* listTail(Node* list, long n);

// The number of conses of a list (a dotted tail not counted), counted for
// circularity.
long consCount(Node* list);

// Adds the elements of a list to a builder, walked with the circularity
// count, and returns the list's final cdr.
Node* addElements(ListBuilder& builder, Node* list);

// The comparison of an item with elements: the test and its sense from
// :TEST / :TEST-NOT (EQL by default) and the :KEY function (NIL for none).
// Both functions are arguments of the running primitive, rooted in its frame.
struct Comparison {
  Node* test;
  Node* key;
  bool positive;

  // Takes :TEST, :TEST-NOT and :KEY from the remaining arguments.
  static Comparison fromArgs();
  // Whether (test item (key element)) has the truth of the sense.
  bool matches(Node* item, Node* element) const {
    return testTwo(item, element, test, key) == positive;
  }
  // The key of an object (the object itself without a key).
  Node* keyOf(Node* object) const { return key == NIL ? object : applyToOne(key, object); }
};

}  // namespace koral
