// Tree substitution: SUBST and SUBLIS build a new tree sharing what does not
// change; NSUBST, NSUBST-IF, NSUBST-IF-NOT and NSUBLIS change the tree in place.
// Cars are processed recursively (one protected frame per level bounds the
// depth), cdr chains in a loop.
#include "eval/primitives.h"
#include "types/lists.h"

namespace koral {

namespace {

// What replaces the object at a position of the tree, if anything.
struct Replacer {
  enum Kind { ITEM, IF, IF_NOT, ALIST };
  Kind kind;
  Node* replacement;  // the new object (all kinds but ALIST)
  Node* pattern;      // the old item, the predicate or the association list
  Comparison c;

  bool find(Node* object, Node*& result) const {
    switch (kind) {
      case ITEM:
        if (!c.matches(pattern, object)) return false;
        break;
      case IF:
      case IF_NOT:
        if (testOne(object, pattern, c.key) != (kind == IF)) return false;
        break;
      case ALIST:
        return lookUp(object, result);
    }
    result = replacement;
    return true;
  }

  // Looks the key of the object up among the cars of the association list.
  bool lookUp(Node* object, Node*& result) const {
    Node* key = c.keyOf(object);
    Node* entries = pattern;
    Protect p(key, entries);
    CycleCount cycle;
    for (; consp(entries); entries = entries->cdr) {
      cycle.step();
      Node* entry = entries->car;
      if (consp(entry) && testTwo(key, entry->car, c.test, NIL) == c.positive) {
        result = entry->cdr;
        return true;
      }
    }
    return false;
  }
};

// SUBST / SUBLIS: walks the cdr chain from the tree, stacking each cons with
// its substituted car, then rebuilds the chain from its end; a cons whose car
// and cdr come back unchanged is shared instead of copied.
Node* substituted(const Replacer& r, Node* tree) {
  Node* result;
  if (r.find(tree, result)) return result;
  if (!consp(tree)) return tree;
  Node* x = tree;
  Node* stack = NIL;  // entries (new car . original cons), innermost first
  Node* tail = NIL;
  Protect p(x, stack, tail);
  CycleCount cycle;
  for (;;) {
    cycle.step();
    stack = cons(cons(substituted(r, x->car), x), stack);
    tail = x->cdr;
    if (r.find(tail, result)) {
      tail = result;
      break;
    }
    if (!consp(tail)) break;
    x = tail;
  }
  for (; stack != NIL; stack = stack->cdr) {
    Node* newCar = stack->car->car;
    Node* original = stack->car->cdr;
    if (newCar != original->car || tail != original->cdr) original = cons(newCar, tail);
    tail = original;
  }
  return tail;
}

// NSUBST and its variants: the new object for a position holding `object`.
Node* substitutedInPlace(const Replacer& r, Node* object) {
  Node* result;
  if (r.find(object, result)) return result;
  if (!consp(object)) return object;
  Node* x = object;
  Node* next = NIL;
  Protect p(object, x, next);
  CycleCount cycle;
  for (;;) {
    cycle.step();
    setCar(x, substitutedInPlace(r, x->car));
    next = x->cdr;
    if (r.find(next, result)) {
      setCdr(x, result);
      break;
    }
    if (!consp(next)) break;
    x = next;
  }
  return object;
}

// new old tree &key :TEST :TEST-NOT :KEY
Replacer itemReplacer() {
  Node* replacement = nextArg();
  Node* old = nextArg();
  return {Replacer::ITEM, replacement, old, {}};
}

// new predicate tree &key :KEY
Replacer predicateReplacer(Replacer::Kind kind) {
  Node* replacement = nextArg();
  Node* predicate = nextArg();
  return {kind, replacement, predicate, {}};
}

// association-list tree &key :TEST :TEST-NOT :KEY
Replacer alistReplacer() { return {Replacer::ALIST, NIL, nextListArg(), {}}; }

// Takes the tree and the keywords after the leading arguments.
template <bool InPlace>
Node* substitute(Replacer r, bool withTest) {
  Node* tree = nextArg();
  if (withTest) {
    r.c = Comparison::fromArgs();
  } else {
    r.c = {NIL, keyArg(), true};
  }
  finishKeywordArgs();
  return InPlace ? substitutedInPlace(r, tree) : substituted(r, tree);
}

}  // namespace

static Node* primSubst() { return substitute<false>(itemReplacer(), true); }
static Node* primSublis() { return substitute<false>(alistReplacer(), true); }
static Node* primNsubst() { return substitute<true>(itemReplacer(), true); }
static Node* primNsubstIf() { return substitute<true>(predicateReplacer(Replacer::IF), false); }
static Node* primNsubstIfNot() {
  return substitute<true>(predicateReplacer(Replacer::IF_NOT), false);
}
static Node* primNsublis() { return substitute<true>(alistReplacer(), true); }

const PrimitiveRow primitiveRows[] = {
    {84, "SUBST", KIND_SUBR, primSubst},
    {85, "SUBLIS", KIND_SUBR, primSublis},
    {86, "NSUBST", KIND_SUBR, primNsubst},
    {87, "NSUBST-IF", KIND_SUBR, primNsubstIf},
    {88, "NSUBST-IF-NOT", KIND_SUBR, primNsubstIfNot},
    {89, "NSUBLIS", KIND_SUBR, primNsublis},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
