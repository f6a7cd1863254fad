// The REMOVE and DELETE families and REMOVE-DUPLICATES.
#include "eval/primitives.h"
#include "types/sequence_select.h"

namespace koral {

namespace {

// A new sequence of the kind of `seq` holding the elements not selected.
Node* withoutSelected(Node* seq, const Selection& s) {
  if (isVector(seq)) {
    long n = seq->size;
    Node* result = makeVectorLike(seq, n - s.total);
    for (long i = 0, j = 0; i < n; i++)
      if (!s.selected(i)) setVectorElement(result, j++, vectorElement(seq, i));
    return result;
  }
  ListBuilder result;
  Node* x = seq;
  Protect p(x);
  CycleCount cycle;
  for (long i = 0; consp(x); i++, x = x->cdr) {
    cycle.step();
    if (!s.selected(i)) result.add(x->car);
  }
  return result.result();
}

// Unlinks the selected conses of a list, or moves the kept elements of a
// string or array together (toward its end when working backward).
Node* deleteSelected(Node* seq, const Selection& s, bool backward) {
  if (!isVector(seq)) {
    Node* head = seq;
    Node* previous = NIL;
    CycleCount cycle;
    for (long i = 0; consp(seq); i++, seq = seq->cdr) {
      cycle.step();
      if (!s.selected(i))
        previous = seq;
      else if (previous == NIL)
        head = seq->cdr;
      else
        setCdr(previous, seq->cdr);
    }
    return consp(head) ? head : NIL;
  }
  long n = seq->size;
  long kept = n - s.total;
  if (backward) {
    for (long i = n - 1, j = n; i >= 0; i--)
      if (!s.selected(i)) setVectorElement(seq, --j, vectorElement(seq, i));
  } else {
    for (long i = 0, j = 0; i < n; i++)
      if (!s.selected(i)) setVectorElement(seq, j++, vectorElement(seq, i));
  }
  if (s.total == 0) return seq;
  Node* result = makeVectorLike(seq, kept);
  copyVectorElements(result, 0, seq, backward ? n - kept : 0, kept);
  return result;
}

Node* removeMatches(Sense sense) {
  SequenceQuery q = sequenceQuery(sense, true);
  return withoutSelected(q.sequence, selectMatches(q));
}

Node* deleteMatches(Sense sense) {
  SequenceQuery q = sequenceQuery(sense, true);
  return deleteSelected(q.sequence, selectMatches(q), q.backward());
}

}  // namespace

static Node* primRemove() { return removeMatches(Sense::ITEM); }
static Node* primRemoveIf() { return removeMatches(Sense::IF); }
static Node* primRemoveIfNot() { return removeMatches(Sense::IF_NOT); }
static Node* primDelete() { return deleteMatches(Sense::ITEM); }
static Node* primDeleteIf() { return deleteMatches(Sense::IF); }
static Node* primDeleteIfNot() { return deleteMatches(Sense::IF_NOT); }

// An element of the range is dropped when a later one in the range matches
// it, so the last of each group of duplicates stays, in its place.
static Node* primRemoveDuplicates() {
  Node* seq = nextArg();
  long length = sequenceLength(seq);
  Comparison c = Comparison::fromArgs();
  Range range = rangeArgs(length);
  finishKeywordArgs();
  RangeElements element(seq, range);
  Node* key = NIL;
  Protect p(key);
  Selection dropped{range, std::vector<bool>(size_t(range.length())), 0};
  for (long i = range.start; i < range.end; i++) {
    key = c.keyOf(element[i]);
    for (long j = i + 1; j < range.end; j++) {
      if (!c.matches(key, element[j])) continue;
      dropped.marks[size_t(i - range.start)] = true;
      dropped.total++;
      break;
    }
  }
  return withoutSelected(seq, dropped);
}

const PrimitiveRow primitiveRows[] = {
    {90, "REMOVE", KIND_SUBR, primRemove},
    {102, "DELETE", KIND_SUBR, primDelete},
    {302, "REMOVE-IF", KIND_SUBR, primRemoveIf},
    {303, "REMOVE-IF-NOT", KIND_SUBR, primRemoveIfNot},
    {304, "DELETE-IF", KIND_SUBR, primDeleteIf},
    {305, "DELETE-IF-NOT", KIND_SUBR, primDeleteIfNot},
    {360, "REMOVE-DUPLICATES", KIND_SUBR, primRemoveDuplicates},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
