// + - * 1+ 1- = < > on fixnums and flonums. Integer results beyond 32 bits
// are refused until bignums exist.
#include "eval/args.h"

namespace koral {

namespace {

// The integer is held in 64 bits, so a sum or product of two 32-bit fixnums is exact before the
// range check.
struct Number {
  bool isFloat;
  int64_t integer;
  double real;
  double asDouble() const { return isFloat ? real : double(integer); }
};

// The argument is consumed only when it is a fixnum or a flonum; otherwise badArgument is relied
// on not to return, as nothing follows it.
Number nextRealArg() {
  Node* n = peekArg();
  if (fixnump(n)) {
    nextArg();
    return {false, n->fixnum, 0};
  }
  if (isType(n, FLONUM)) {
    nextArg();
    return {true, 0, n->flonum};
  }
  badArgument(n);
}

Node* makeNumber(const Number& n) {
  if (n.isFloat) return makeFlonum(n.real);
  // Only 32-bit results can become fixnums; anything wider is an error.
  if (n.integer > INT32_MAX || n.integer < INT32_MIN) signalError("integer overflow");
  return makeFixnum(int32_t(n.integer));
}

enum Op { ADD, SUBTRACT, MULTIPLY };

Number combine(Number a, Number b, Op op) {
  // One float operand makes the whole result a float: (+ 1 2.5) gives 3.5.
  if (a.isFloat || b.isFloat) {
    double x = a.asDouble(), y = b.asDouble();
    return {true, 0, op == ADD ? x + y : op == SUBTRACT ? x - y : x * y};
  }
  int64_t x = a.integer, y = b.integer;
  Number r{false, op == ADD ? x + y : op == SUBTRACT ? x - y : x * y, 0};
  // For example, 65536 * 65536 = 4294967296 is beyond INT32_MAX and signals an error, though it is
  // exact in 64 bits.
  if (r.integer > INT32_MAX || r.integer < INT32_MIN) signalError("integer overflow");
  return r;
}

// With no arguments, + gives 0 and * gives 1. Subtraction needs at least one argument: a single
// one is negated as 0 - x, so (- 5) gives -5; otherwise the first argument is the starting value.
Node* fold(Op op, int64_t identity) {
  Number acc{false, identity, 0};
  if (op == SUBTRACT) {
    Number first = nextRealArg();
    if (!moreArgs()) return makeNumber(combine({false, 0, 0}, first, SUBTRACT));
    acc = first;
  }
  while (moreArgs()) acc = combine(acc, nextRealArg(), op);
  return makeNumber(acc);
}

enum Compare { EQUAL_TO, LESS, GREATER };

bool holds(Number a, Number b, Compare c) {
  if (a.isFloat || b.isFloat) {
    double x = a.asDouble(), y = b.asDouble();
    return c == EQUAL_TO ? x == y : c == LESS ? x < y : x > y;
  }
  return c == EQUAL_TO ? a.integer == b.integer : c == LESS ? a.integer < b.integer
                                                            : a.integer > b.integer;
}

Node* compareChain(Compare c) {
  Number previous = nextRealArg();
  bool result = true;
  while (moreArgs()) {
    Number next = nextRealArg();
    // Later arguments are still read after a failed comparison, so every argument is type-checked.
    if (!holds(previous, next, c)) result = false;
    previous = next;
  }
  return result ? symT : NIL;
}

Node* step(int delta) {
  Number n = nextRealArg();
  noMoreArgs();
  // The step goes through the same overflow check: (1+ 2147483647) signals an error.
  return makeNumber(combine(n, {false, delta, 0}, ADD));
}

}  // namespace

Node* primAdd() { return fold(ADD, 0); }
Node* primSubtract() { return fold(SUBTRACT, 0); }
Node* primMultiply() { return fold(MULTIPLY, 1); }
Node* primOnePlus() { return step(1); }
Node* primOneMinus() { return step(-1); }
Node* primNumEqual() { return compareChain(EQUAL_TO); }
Node* primLess() { return compareChain(LESS); }
Node* primGreater() { return compareChain(GREATER); }

}  // namespace koral
