// The SUBSTITUTE and NSUBSTITUTE families.
#include "eval/primitives.h"
#include "types/sequence_select.h"

namespace koral {

namespace {

// (new-item item-or-predicate sequence &key ...): the selected elements are
// replaced by the new item, in a copy or (InPlace) in the sequence itself.
template <bool InPlace>
Node* substituteMatches(Sense sense) {
  Node* newItem = nextArg();
  // The new item comes first in the call, so it is taken before sequenceQuery reads the remaining
  // arguments, including :COUNT.
  SequenceQuery q = sequenceQuery(sense, true);
  Node* seq = q.sequence;
  // The string checks run before any element is tested or stored, so a bad call changes nothing.
  if (stringp(seq)) {
    // A string holds characters only, and the item replaced must be one too.
    if (!isType(newItem, CHARACTER)) signalError("substitution invalid for string", newItem);
    Node* old = q.test.itemOrPredicate;
    // For the -IF forms the second argument is a predicate, not a stored element, so it is not
    // checked.
    if (sense == Sense::ITEM && !isType(old, CHARACTER))
      signalError("substitution invalid for string", old);
  }
  // Every match is marked before any store. In NSUBSTITUTE this means the tests only ever see the
  // original elements.
  Selection s = selectMatches(q);
  if (isVector(seq)) {
    Node* result = seq;
    // The whole vector is copied so that elements outside the range keep their values in the
    // result.
    if (!InPlace) {
      result = makeVectorLike(seq, seq->size);
      copyVectorElements(result, 0, seq, 0, seq->size);
    }
    for (long i = s.range.start; i < s.range.end; i++)
      if (s.selected(i)) setVectorElement(result, i, newItem);
    return result;
  }
  // The list is walked from its first cons, because the marks index from the start of the
  // sequence; selected(i) is false outside the range. The cycle counter is stepped once per cons.
  ListBuilder copy;
  Node* x = seq;
  Protect p(x);
  CycleCount cycle;
  for (long i = 0; consp(x); i++, x = x->cdr) {
    cycle.step();
    if (InPlace) {
      if (s.selected(i)) setCar(x, newItem);
    } else {
      copy.add(s.selected(i) ? newItem : x->car);
    }
  }
  // NSUBSTITUTE returns the head it was given, whose cars may have been replaced.
  return InPlace ? seq : copy.result();
}

}  // namespace

static Node* primSubstitute() { return substituteMatches<false>(Sense::ITEM); }
static Node* primSubstituteIf() { return substituteMatches<false>(Sense::IF); }
static Node* primSubstituteIfNot() { return substituteMatches<false>(Sense::IF_NOT); }
static Node* primNsubstitute() { return substituteMatches<true>(Sense::ITEM); }
static Node* primNsubstituteIf() { return substituteMatches<true>(Sense::IF); }
static Node* primNsubstituteIfNot() { return substituteMatches<true>(Sense::IF_NOT); }

const PrimitiveRow primitiveRows[] = {
    {310, "SUBSTITUTE", KIND_SUBR, primSubstitute},
    {311, "SUBSTITUTE-IF", KIND_SUBR, primSubstituteIf},
    {312, "SUBSTITUTE-IF-NOT", KIND_SUBR, primSubstituteIfNot},
    {313, "NSUBSTITUTE", KIND_SUBR, primNsubstitute},
    {314, "NSUBSTITUTE-IF", KIND_SUBR, primNsubstituteIf},
    {315, "NSUBSTITUTE-IF-NOT", KIND_SUBR, primNsubstituteIfNot},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
