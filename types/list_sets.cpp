// Lists as sets: ADJOIN, UNION, INTERSECTION, SET-DIFFERENCE and SUBSETP. The
// key applies to both sides of a membership test.
#include "eval/primitives.h"
#include "types/lists.h"

namespace koral {

namespace {

// Whether an element of the list is matched against the (already keyed) x.
bool isMember(const Comparison& c, Node* keyOfX, Node* list) {
  Node* y = list;
  Protect p(keyOfX, y);
  CycleCount cycle;
  for (; consp(y); y = y->cdr) {
    cycle.step();
    if (c.matches(keyOfX, y->car)) return true;
  }
  return false;
}

// The two lists and the comparison of UNION, INTERSECTION, SET-DIFFERENCE and
// SUBSETP.
struct SetArgs {
  Node* first;
  Node* second;
  Comparison c;

  static SetArgs take() {
    Node* first = nextListArg();
    Node* second = nextListArg();
    Comparison c = Comparison::fromArgs();
    finishKeywordArgs();
    return {first, second, c};
  }

  // Conses onto `result` each element of `walked` whose membership in `other`
  // is `wanted`.
  Node* pushWhere(Node* walked, Node* other, bool wanted, Node* result) const {
    Node* x = walked;
    Protect p(x, result);
    CycleCount cycle;
    for (; consp(x); x = x->cdr) {
      cycle.step();
      if (isMember(c, c.keyOf(x->car), other) == wanted) result = cons(x->car, result);
    }
    return result;
  }
};

}  // namespace

static Node* primAdjoin() {
  Node* item = nextArg();
  Node* list = nextListArg();
  Comparison c = Comparison::fromArgs();
  finishKeywordArgs();
  return isMember(c, c.keyOf(item), list) ? list : cons(item, list);
}

static Node* primUnion() {
  SetArgs s = SetArgs::take();
  return s.pushWhere(s.second, s.first, false, s.first);
}

static Node* primIntersection() {
  SetArgs s = SetArgs::take();
  return s.pushWhere(s.second, s.first, true, NIL);
}

static Node* primSetDifference() {
  SetArgs s = SetArgs::take();
  return s.pushWhere(s.first, s.second, false, NIL);
}

static Node* primSubsetp() {
  SetArgs s = SetArgs::take();
  Node* x = s.first;
  Protect p(x);
  CycleCount cycle;
  for (; consp(x); x = x->cdr) {
    cycle.step();
    if (!isMember(s.c, s.c.keyOf(x->car), s.second)) return NIL;
  }
  return symT;
}

const PrimitiveRow primitiveRows[] = {
    {361, "ADJOIN", KIND_SUBR, primAdjoin},
    {362, "UNION", KIND_SUBR, primUnion},
    {363, "INTERSECTION", KIND_SUBR, primIntersection},
    {364, "SET-DIFFERENCE", KIND_SUBR, primSetDifference},
    {365, "SUBSETP", KIND_SUBR, primSubsetp},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
