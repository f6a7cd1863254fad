// Calling a function across sequences: MAP, MAP-INTO, SOME, EVERY, NOTANY,
// NOTEVERY and REDUCE.
#include <algorithm>
#include <limits>

#include "eval/evaluator.h"
#include "eval/primitives.h"
#include "eval/symbols.h"
#include "eval/type_names.h"
#include "types/lists.h"
#include "types/sequences.h"

namespace koral {

namespace {

// Serves as the limit on calls when no result length caps them.
constexpr long NO_LIMIT = std::numeric_limits<long>::max();

// The sequences that remain as arguments.
struct Sequences {
  Node** first;
  int count;

  // Takes every remaining argument as a sequence and leaves none for later taking.
  static Sequences take(bool atLeastOne) {
    if (atLeastOne && argCount == 0) tooFewArguments();
    Sequences s{argPointer, argCount};
    argPointer += argCount;
    argCount = 0;
    return s;
  }
  // For example, lengths 3 and 5 with NO_LIMIT give 3. MAP-INTO passes its result's length as the
  // starting limit.
  long shortest(long limit) const {
    for (int k = 0; k < count; k++) limit = std::min(limit, sequenceLength(first[k]));
    return limit;
  }
};

// Calls the function with the i-th elements of the sequences, i from 0 below
// `calls`, and hands each value to take(value), which returns false to stop.
// Lists are followed by their tails; one that the calls have shortened ends
// the mapping.
template <typename Take>
void mapSequences(Node* function, Sequences seqs, long calls, Take take) {
  // positions holds the current tail of each list argument and is rooted across the calls. Vector
  // arguments are indexed by i instead.
  Node* positions = makeArray(uint32_t(seqs.count));
  Protect p(positions);
  for (int k = 0; k < seqs.count; k++) setSlot(positions, k, seqs.first[k]);
  for (long i = 0; i < calls; i++) {
    for (int k = 0; k < seqs.count; k++)
      if (listp(seqs.first[k]) && !consp(slot(positions, k))) return;
    Node** frame = beginFrame(function);
    for (int k = 0; k < seqs.count; k++) {
      Node* seq = seqs.first[k];
      if (isVector(seq)) {
        pushArg(vectorElement(seq, i));
      } else {
        Node* position = slot(positions, k);
        pushArg(position->car);
        setSlot(positions, k, position->cdr);
      }
    }
    // When take returns false, the mapping stops after this call.
    if (!take(applyFrame(finishFrame(frame)))) return;
  }
}

void checkCharacterResult(Node* value) {
  if (!isType(value, CHARACTER)) signalError("map function returned non-character", value);
}

}  // namespace

// A type of NIL maps only for the calls' effects and collects nothing. STRING and ARRAY results
// are collected as a list, then made into a vector. Each value for a STRING must be a character.
static Node* primMap() {
  Node* type = nextArg();
  Node* function = nextArg();
  int code = typeCodeOf(type);
  if (type != NIL && code != STRING && code != CONS && code != ARRAY)
    signalError("invalid result type", type);
  Sequences seqs = Sequences::take(true);
  ListBuilder results;
  mapSequences(function, seqs, seqs.shortest(NO_LIMIT), [&](Node* value) {
    if (type == NIL) return true;
    if (code == STRING) checkCharacterResult(value);
    results.add(value);
    return true;
  });
  if (type == NIL || code == CONS) return results.result();
  return vectorFromList(NodeType(code), results.result());
}

// Calls are limited by both the result's length and the shortest sequence. A vector result is
// filled by index, and a list result through position, which stops the mapping at its end. A NIL
// result returns NIL after the sequences are taken.
static Node* primMapInto() {
  Node* result = nextArg();
  if (!isSequence(result)) signalError("invalid result type", result);
  Node* function = nextArg();
  Sequences seqs = Sequences::take(false);
  if (result == NIL) return NIL;
  long calls = seqs.shortest(sequenceLength(result));
  Node* position = result;
  Protect p(position);
  long i = 0;
  mapSequences(function, seqs, calls, [&](Node* value) {
    if (isVector(result)) {
      if (stringp(result)) checkCharacterResult(value);
      setVectorElement(result, i++, value);
      return true;
    }
    if (!consp(position)) return false;
    setCar(position, value);
    position = position->cdr;
    return true;
  });
  return result;
}

namespace {

// SOME (stopOn true) and EVERY (stopOn false): the value that stopped the
// calls, or else the value when none did.
Node* someOrEvery(bool stopOnTrue) {
  Node* predicate = nextArg();
  Sequences seqs = Sequences::take(true);
  Node* value = stopOnTrue ? NIL : symT;
  Protect p(value);
  mapSequences(predicate, seqs, seqs.shortest(NO_LIMIT), [&](Node* v) {
    if ((v != NIL) == stopOnTrue) {
      value = v;
      return false;
    }
    if (!stopOnTrue) value = v;
    return true;
  });
  return value;
}

Node* truthOf(bool b) { return b ? symT : NIL; }

}  // namespace

static Node* primSome() { return someOrEvery(true); }
static Node* primEvery() { return someOrEvery(false); }
// NOTANY is T when SOME found nothing. NOTEVERY is T when EVERY stopped on a NIL.
static Node* primNotany() { return truthOf(someOrEvery(true) == NIL); }
static Node* primNotevery() { return truthOf(someOrEvery(false) == NIL); }

// An empty range gives the initial value, or the function called with no arguments. Without an
// initial value, the first element becomes the accumulator. For example, (REDUCE #'+ '(1 2 3))
// goes 1, then 3, then 6.
static Node* primReduce() {
  Node* function = nextArg();
  Node* seq = nextArg();
  long length = sequenceLength(seq);
  Node* accumulator = NIL;
  bool initialized = keywordArg(sym::K_INITIAL_VALUE, accumulator);
  Range range = rangeArgs(length);
  finishKeywordArgs();
  if (range.length() == 0) return initialized ? accumulator : applyToNone(function);
  Protect p(accumulator);
  visitRange(seq, range, false, [&](long, Node* element) {
    if (initialized)
      accumulator = applyToTwo(function, accumulator, element);
    else
      accumulator = element;
    initialized = true;
    return true;
  });
  return accumulator;
}

const PrimitiveRow primitiveRows[] = {
    {332, "MAP", KIND_SUBR, primMap},       {333, "MAP-INTO", KIND_SUBR, primMapInto},
    {334, "SOME", KIND_SUBR, primSome},     {335, "EVERY", KIND_SUBR, primEvery},
    {336, "NOTANY", KIND_SUBR, primNotany}, {337, "NOTEVERY", KIND_SUBR, primNotevery},
    {359, "REDUCE", KIND_SUBR, primReduce},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
