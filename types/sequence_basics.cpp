// ELT, SUBSEQ, REVERSE, NREVERSE, CONCATENATE and VECTOR.
#include "eval/primitives.h"
#include "eval/type_names.h"
#include "types/lists.h"
#include "types/sequences.h"

namespace koral {

namespace {

// The argument is checked with peekArg before nextArg takes it.
Node* nextSequenceArg() {
  Node* seq = peekArg();
  if (!isSequence(seq)) badArgument(seq);
  return nextArg();
}

}  // namespace

// A vector index is checked against its size. A list is walked with listTail, and a negative index
// or one past the end leaves a non-cons tail. For example, (ELT '(a b) 2) reaches NIL and signals
// "index out of bounds".
static Node* primElt() {
  Node* seq = nextSequenceArg();
  Node* index = nextFixnumArg();
  noMoreArgs();
  long i = index->fixnum;
  if (i >= 0 && isVector(seq) && i < long(seq->size)) return vectorElement(seq, i);
  Node* tail = i >= 0 && listp(seq) ? listTail(seq, i) : NIL;
  if (!consp(tail)) signalError("index out of bounds", index);
  return tail->car;
}

// start must lie in 0..length, and end must be NIL or lie in start..length. For example, with
// length 5, start 1 and end NIL, n is 4.
static Node* primSubseq() {
  Node* seq = nextSequenceArg();
  long length = sequenceLength(seq);
  Node* start = nextArg();
  if (!fixnump(start) || start->fixnum < 0 || start->fixnum > length)
    signalError("sequence index out of bounds", start);
  Node* end = optionalArg(NIL);
  noMoreArgs();
  if (end != NIL && (!fixnump(end) || end->fixnum < start->fixnum || end->fixnum > length))
    signalError("sequence index out of bounds", end);
  long n = (end == NIL ? length : end->fixnum) - start->fixnum;
  if (isVector(seq)) {
    Node* result = makeVectorLike(seq, n);
    copyVectorElements(result, 0, seq, start->fixnum, n);
    return result;
  }
  ListBuilder result;
  Node* x = listTail(seq, start->fixnum);
  // The consp test also stops the copy at a list that runs out before n elements.
  for (; n > 0 && consp(x); n--, x = x->cdr) result.add(x->car);
  return result.result();
}

// A vector gets a new one of the same kind, filled from the far end. A list is rebuilt by consing
// each element onto the front, which reverses its order.
static Node* primReverse() {
  Node* seq = nextSequenceArg();
  noMoreArgs();
  if (isVector(seq)) {
    long n = seq->size;
    Node* result = makeVectorLike(seq, n);
    for (long i = 0; i < n; i++) setVectorElement(result, i, vectorElement(seq, n - 1 - i));
    return result;
  }
  Node* result = NIL;
  Protect p(result);
  CycleCount cycle;
  for (Node* x = seq; consp(x); x = x->cdr) {
    cycle.step();
    result = cons(x->car, result);
  }
  return result;
}

static Node* primNreverse() {
  Node* seq = nextSequenceArg();
  noMoreArgs();
  if (isVector(seq)) {
    // i and j meet in the middle. For a length of 0 or 1, j starts at or below i and nothing is
    // swapped.
    for (long i = 0, j = long(seq->size) - 1; i < j; i++, j--) {
      Node* a = vectorElement(seq, i);
      setVectorElement(seq, i, vectorElement(seq, j));
      setVectorElement(seq, j, a);
    }
    return seq;
  }
  // Turning the cdrs around ends also on a circular list: the walk comes back
  // along the reversed part to the first cons.
  Node* reversed = NIL;
  Node* x = seq;
  while (consp(x)) {
    Node* next = x->cdr;
    // next is saved before setCdr turns this cons back toward the part already reversed.
    setCdr(x, reversed);
    reversed = x;
    x = next;
  }
  return reversed;
}

// The first pass sums the lengths and checks SEQUENCE_LIMIT after each one, so the total is never
// allowed to exceed it. The second pass fills the result in argument order.
Node* concatenateIntoVector(int code, Node** seqs, int n) {
  long total = 0;
  for (int k = 0; k < n; k++) {
    total += sequenceLength(seqs[k]);
    if (total > SEQUENCE_LIMIT) signalError("too long to process");
  }
  Node* result = code == STRING ? makeStringOfLength(uint32_t(total)) : makeArray(uint32_t(total));
  long at = 0;
  for (int k = 0; k < n; k++) {
    Node* seq = seqs[k];
    // A sequence of the result's own type is copied whole. Any other sequence is copied element by
    // element, with a list followed through x.
    if (isType(seq, typeOfNode(result))) {
      copyVectorElements(result, at, seq, 0, seq->size);
      at += seq->size;
      continue;
    }
    long length = sequenceLength(seq);
    Node* x = seq;
    for (long i = 0; i < length; i++) {
      Node* element = isVector(seq) ? vectorElement(seq, i) : x->car;
      if (listp(seq)) x = x->cdr;
      // Every element that goes into a STRING result must be a character.
      if (code == STRING && !isType(element, CHARACTER)) signalError("can't make into string", seq);
      setVectorElement(result, at++, element);
    }
  }
  return result;
}

Node* concatenateIntoList(Node** seqs, int n) {
  ListBuilder result;
  for (int k = 0; k < n; k++) {
    Node* seq = seqs[k];
    if (isVector(seq)) {
      for (long i = 0; i < long(seq->size); i++) result.add(vectorElement(seq, i));
      continue;
    }
    if (!listp(seq)) badArgument(seq);
    addElements(result, seq);
  }
  return result.result();
}

// Every argument after the type is a sequence. Moving argPointer past them and zeroing argCount
// takes them all at once.
static Node* primConcatenate() {
  Node* type = nextArg();
  int code = typeCodeOf(type);
  if (code != STRING && code != CONS && code != ARRAY) signalError("invalid result type", type);
  Node** seqs = argPointer;
  int n = argCount;
  argPointer += n;
  argCount = 0;
  return code == CONS ? concatenateIntoList(seqs, n) : concatenateIntoVector(code, seqs, n);
}

// The array is sized by the argument count before any argument is taken, then filled in order.
static Node* primVector() {
  Node* result = makeArray(uint32_t(argCount));
  for (long i = 0; moreArgs(); i++) setSlot(result, i, nextArg());
  return result;
}

const PrimitiveRow primitiveRows[] = {
    {78, "REVERSE", KIND_SUBR, primReverse}, {188, "CONCATENATE", KIND_SUBR, primConcatenate},
    {189, "SUBSEQ", KIND_SUBR, primSubseq},  {219, "VECTOR", KIND_SUBR, primVector},
    {330, "ELT", KIND_SUBR, primElt},        {356, "NREVERSE", KIND_SUBR, primNreverse},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
