// MEMBER, ASSOC and LIST-LENGTH: the walks that notice a circular list with two
// pointers and then answer NIL instead of signalling.
#include "eval/primitives.h"
#include "types/lists.h"

namespace koral {

// Returns the cons whose car matches, which is the tail of the list starting at the first match;
// NIL when nothing matches or when findCons detects a cycle.
static Node* primMember() {
  Node* item = nextArg();
  Node* list = nextListArg();
  Comparison c = Comparison::fromArgs();
  finishKeywordArgs();
  return findCons(list, [&](Node* x) { return c.matches(item, x->car); });
}

// Elements that are not conses, NIL among them, are skipped rather than signalled; match stays NIL
// when the walk ends or detects a cycle.
static Node* primAssoc() {
  Node* item = nextArg();
  Node* list = nextListArg();
  Comparison c = Comparison::fromArgs();
  finishKeywordArgs();
  Node* match = NIL;
  findCons(list, [&](Node* x) {
    Node* entry = x->car;
    // The test or key may allocate, so the entry is protected while they run.
    Protect p(entry);
    if (!consp(entry) || !c.matches(item, entry->car)) return false;
    match = entry;
    return true;
  });
  return match;
}

// Only conses are counted, so (A B . C) gives 2. For (A B C) the first round leaves fast at (C),
// slow at (B C) and n = 2; the second round returns 3.
static Node* primListLength() {
  Node* list = nextListArg();
  noMoreArgs();
  Node* fast = list;
  Node* slow = list;
  int32_t n = 0;
  for (;;) {
    if (!consp(fast)) return makeFixnum(n);
    fast = fast->cdr;
    n++;
    if (!consp(fast)) return makeFixnum(n);
    fast = fast->cdr;
    n++;
    slow = slow->cdr;
    // fast can only reach slow from behind by going round a cycle.
    if (fast == slow) return NIL;
  }
}

const PrimitiveRow primitiveRows[] = {
    {82, "MEMBER", KIND_SUBR, primMember},
    {83, "ASSOC", KIND_SUBR, primAssoc},
    {92, "LIST-LENGTH", KIND_SUBR, primListLength},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
