// Taking the arguments of the sequence families and marking the elements that
// match.
#include "types/sequence_select.h"

namespace koral {

// The arguments are fetched in call order: the item or predicate, then the sequence, whose length
// bounds :START and :END. The -IF and -IF-NOT forms read only :KEY, so :TEST and :TEST-NOT are
// refused there as unknown keywords.
SequenceQuery sequenceQuery(Sense sense, bool withCount) {
  SequenceQuery q{};
  q.test.sense = sense;
  q.test.itemOrPredicate = nextArg();
  q.sequence = nextArg();
  long length = sequenceLength(q.sequence);
  if (sense == Sense::ITEM)
    q.test.c = Comparison::fromArgs();
  else
    q.test.c = {NIL, keyArg(), true};
  q.range = rangeArgs(length);
  q.fromEnd = fromEndArg();
  if (withCount) q.count = countArg();
  finishKeywordArgs();
  return q;
}

Selection selectMatches(const SequenceQuery& q) {
  // There is one mark per index of the range, all false at first, so an empty range yields an
  // empty selection.
  Selection s{q.range, std::vector<bool>(size_t(q.range.length())), 0};
  if (q.count && *q.count == 0) return s;
  visitRange(q.sequence, q.range, q.backward(), [&](long i, Node* element) {
    if (!q.test.matches(element)) return true;
    s.marks[size_t(i - q.range.start)] = true;
    ++s.total;
    // The walk stops once the count is reached. For example, :COUNT 2 over matches at 1, 3 and 5
    // marks 1 and 3, or 5 and 3 when walking backward.
    return !q.count || s.total < *q.count;
  });
  return s;
}

}  // namespace koral
