// SORT and STABLE-SORT: one stable merge sort. Lists are sorted in place by
// relinking their conses; strings and arrays are sorted as a new list and
// copied into a new string or array.
#include "eval/primitives.h"
#include "types/lists.h"
#include "types/sequences.h"

namespace koral {

namespace {

class MergeSort {
 public:
  MergeSort(Node* predicate, Node* key) : predicate_(predicate), key_(key) {}

  // Sorts a list of conses and returns its new first cons.
  Node* sort(Node* list) {
    if (!consp(list) || !consp(list->cdr)) return list;
    // The first half gets floor(L/2) conses: the fast pointer moves two conses
    // per step from the second cons, the slow one a cons from the first.
    Node* slow = list;
    Node* fast = list->cdr;
    long steps = 0;
    while (consp(fast->cdr) && consp(fast->cdr->cdr)) {
      fast = fast->cdr->cdr;
      slow = slow->cdr;
      steps += 2;
      if (steps > SEQUENCE_LIMIT) signalError("too long to process");
    }
    Node* first = list;
    Node* second = slow->cdr;
    setCdr(slow, NIL);
    Protect p(first, second);
    first = sort(first);
    second = sort(second);
    return merge(first, second);
  }

 private:
  Node* keyOf(Node* element) { return key_ == NIL ? element : applyToOne(key_, element); }

  // Takes the head of `a` unless the head of `b` is strictly smaller, so equal
  // elements keep their order. Each element's key is computed once, when it
  // reaches the head of its half.
  Node* merge(Node* a, Node* b) {
    Node* head = NIL;
    Node* last = NIL;
    Node* keyA = NIL;
    Node* keyB = NIL;
    Protect p(a, b, head, last, keyA, keyB);
    keyA = keyOf(a->car);
    keyB = keyOf(b->car);
    // Counted in case the predicate relinks the conses being merged.
    CycleCount cycle;
    for (;;) {
      cycle.step();
      bool takeA =
          applyToTwo(predicate_, keyA, keyB) != NIL || applyToTwo(predicate_, keyB, keyA) == NIL;
      Node*& from = takeA ? a : b;
      if (last == NIL)
        head = from;
      else
        setCdr(last, from);
      last = from;
      from = from->cdr;
      if (!consp(from)) {
        setCdr(last, takeA ? b : a);
        return head;
      }
      (takeA ? keyA : keyB) = keyOf(from->car);
    }
  }

  Node* predicate_;  // both are arguments, rooted in the primitive's frame
  Node* key_;
};

}  // namespace

static Node* primSort() {
  Node* seq = peekArg();
  if (!isSequence(seq)) badArgument(seq);
  nextArg();
  Node* predicate = nextArg();
  Node* key = keyArg();
  finishKeywordArgs();
  MergeSort sorter(predicate, key);
  if (listp(seq)) return sorter.sort(seq);
  Node* list = NIL;
  Protect p(list);
  for (long i = long(seq->size) - 1; i >= 0; i--) list = cons(vectorElement(seq, i), list);
  list = sorter.sort(list);
  return vectorFromList(typeOfNode(seq), list);
}

const PrimitiveRow primitiveRows[] = {
    {308, "SORT", KIND_SUBR, primSort},
    {309, "STABLE-SORT", KIND_SUBR, primSort},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
