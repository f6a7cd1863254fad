// APPEND, NCONC, LAST, BUTLAST, NTH, NTHCDR and LENGTH, and the helpers that
// the list and sequence primitives share.
#include "types/lists.h"

#include "eval/primitives.h"
#include "types/sequences.h"

namespace koral {

// The walk stops at the cons whose cdr is an atom, so (A B . C) gives (B . C). An atom argument,
// NIL included, comes back unchanged, and a circular list signals through the count.
Node* lastCons(Node* list) {
  CycleCount cycle;
  while (consp(list) && consp(list->cdr)) {
    cycle.step();
    list = list->cdr;
  }
  return list;
}

// n bounds the walk, so no cycle count is needed. A list shorter than n yields its final atom: 5
// cdrs of (A B) give NIL, and 3 of (A . B) give B.
Node* listTail(Node* list, long n) {
  for (; n > 0 && consp(list); n--) list = list->cdr;
  return list;
}

long consCount(Node* list) {
  CycleCount cycle;
  long n = 0;
  for (; consp(list); list = list->cdr, n++) cycle.step();
  return n;
}

Node* addElements(ListBuilder& builder, Node* list) {
  // The list is protected because each builder add allocates; the returned final cdr is NIL only
  // for a proper list.
  Protect p(list);
  CycleCount cycle;
  for (; consp(list); list = list->cdr) {
    cycle.step();
    builder.add(list->car);
  }
  return list;
}

Comparison Comparison::fromArgs() {
  Comparison c;
  // testArgs sets positive through its reference while choosing the test, so test and sense are
  // settled before the key is read.
  c.test = testArgs(c.positive);
  c.key = keyArg();
  return c;
}

static Node* primAppend() {
  if (argCount == 0) return NIL;
  ListBuilder result;
  // Every argument but the last is copied and must be proper, because a non-NIL final cdr is
  // rejected; the last argument becomes the shared tail uncopied, whatever it is.
  while (argCount > 1) {
    Node* list = nextListArg();
    if (addElements(result, list) != NIL) badArgument(list);
  }
  return result.finish(nextArg());
}

static Node* primNconc() {
  if (argCount == 0) return NIL;
  Node* result = NIL;
  Node* last = NIL;
  while (argCount > 1) {
    Node* list = nextListArg();
    // Empty lists are skipped, so last stays NIL until the first non-empty list, and that list
    // becomes the result.
    if (list == NIL) continue;
    if (last == NIL)
      result = list;
    else
      setCdr(last, list);
    last = lastCons(list);
  }
  Node* tail = nextArg();
  // Every leading list was empty, so the last argument is returned as it is.
  if (last == NIL) return tail;
  setCdr(last, tail);
  return result;
}

static Node* primLast() {
  Node* list = nextListArg();
  noMoreArgs();
  return lastCons(list);
}

static Node* primButlast() {
  Node* list = nextListArg();
  Node* count = moreArgs() ? nextFixnumArg() : sharedFixnum(1);
  noMoreArgs();
  if (count->fixnum < 0) signalError("bad index", count);
  // The whole list is counted before copying, so a circular list signals first. A count at or
  // above the length leaves keep at zero or below and gives NIL; (A B C) with the default 1 keeps
  // 2 and gives (A B).
  long keep = consCount(list) - count->fixnum;
  ListBuilder result;
  for (; keep > 0; keep--, list = list->cdr) result.add(list->car);
  return result.result();
}

namespace {

// Where NTH and NTHCDR stop.
Node* nthTail() {
  Node* n = nextFixnumArg();
  if (n->fixnum < 0) signalError("bad argument");
  Node* list = nextListArg();
  noMoreArgs();
  return listTail(list, n->fixnum);
}

}  // namespace

static Node* primNthcdr() { return nthTail(); }

static Node* primNth() {
  Node* tail = nthTail();
  // Past the end NTH returns the final atom, which is NIL for a proper list.
  return consp(tail) ? tail->car : tail;
}

static Node* primLength() {
  Node* x = nextArg();
  noMoreArgs();
  // A dotted tail is not counted, and a vector reports its size.
  if (listp(x)) return makeFixnum(int32_t(consCount(x)));
  if (isVector(x)) return makeFixnum(int32_t(x->size));
  badArgument(x);
}

const PrimitiveRow primitiveRows[] = {
    {77, "APPEND", KIND_SUBR, primAppend},    {79, "LAST", KIND_SUBR, primLast},
    {80, "NTH", KIND_SUBR, primNth},          {81, "NTHCDR", KIND_SUBR, primNthcdr},
    {91, "LENGTH", KIND_SUBR, primLength},    {101, "NCONC", KIND_SUBR, primNconc},
    {357, "BUTLAST", KIND_SUBR, primButlast},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
