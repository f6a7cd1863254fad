// EQ, EQL and EQUAL.
#include "eval/equality.h"

#include <cstring>

#include "eval/args.h"
#include "eval/evaluator.h"
#include "eval/primitives.h"
#include "memory/memory.h"
#include "types/bignum.h"
#include "types/lists.h"

namespace koral {

bool eqlNodes(Node* a, Node* b) {
  if (a == b) return true;
  NodeType t = typeOfNode(a);
  if (t != typeOfNode(b)) return false;
  switch (t) {
    case FIXNUM:
      return a->fixnum == b->fixnum;
    case FLONUM:
      return a->flonum == b->flonum;
    case BIGNUM:
      return compareBignums(integerValue(a), integerValue(b)) == 0;
    case RATIO:
    case COMPLEX:
      return eqlNodes(a->car, b->car) && eqlNodes(a->cdr, b->cdr);
    default:
      return false;
  }
}

namespace {

// Cars recurse (one protected node per level bounds the depth); cdr chains
// are followed in a loop, bounded by the number of nodes in the heap. With
// `poll` the loop lets Ctrl-C in, which only a caller that holds nothing
// unprotected across it may ask for.
bool equalWalk(Node* a, Node* b, bool poll) {
  Protect p(a, b);
  long steps = 0;
  for (;;) {
    if (eqlNodes(a, b)) return true;
    NodeType t = typeOfNode(a);
    if (t != typeOfNode(b)) return false;
    if (t == STRING)
      return a->size == b->size && memcmp(stringText(a), stringText(b), a->size) == 0;
    if (t != CONS) return false;
    if (!equalWalk(a->car, b->car, poll)) return false;
    a = a->cdr;
    b = b->cdr;
    if (++steps > mem.totalNodes) signalError("circular list");
    if (poll) countEvaluation();
  }
}

}  // namespace

bool equalNodes(Node* a, Node* b) { return equalWalk(a, b, false); }

bool memq(Node* item, Node* list) {
  return findCons(list, [item](Node* x) { return x->car == item; }) != NIL;
}

static Node* primEq() {
  Node* a = nextArg();
  Node* b = nextArg();
  noMoreArgs();
  return a == b ? symT : NIL;
}

static Node* primEql() {
  Node* a = nextArg();
  Node* b = nextArg();
  noMoreArgs();
  return eqlNodes(a, b) ? symT : NIL;
}

static Node* primEqual() {
  Node* a = nextArg();
  Node* b = nextArg();
  noMoreArgs();
  return equalWalk(a, b, true) ? symT : NIL;
}

const PrimitiveRow primitiveRows[] = {
    {115, "EQ", KIND_SUBR, primEq},
    {116, "EQL", KIND_SUBR, primEql},
    {117, "EQUAL", KIND_SUBR, primEqual},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
