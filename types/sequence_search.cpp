// The COUNT, FIND and POSITION families, and SEARCH.
#include "eval/primitives.h"
#include "eval/symbols.h"
#include "types/sequence_select.h"

namespace koral {

namespace {

enum class Answer { COUNT, FIND, POSITION };

// With :FROM-END a string or array is scanned backward and the first match
// answers; a list is scanned forward and its last match answers.
Node* scan(Answer answer, Sense sense) {
  SequenceQuery q = sequenceQuery(sense, false);
  bool keepLast = q.fromEnd && listp(q.sequence);
  bool backward = q.fromEnd && !keepLast;
  long count = 0;
  long position = -1;
  Node* found = NIL;
  Protect p(found);
  visitRange(q.sequence, q.range, backward, [&](long i, Node* element) {
    Protect pe(element);
    if (!q.test.matches(element)) return true;
    count++;
    position = i;
    found = element;
    return answer == Answer::COUNT || keepLast;
  });
  switch (answer) {
    case Answer::COUNT:
      return makeFixnum(int32_t(count));
    case Answer::FIND:
      return found;
    case Answer::POSITION:
      break;
  }
  return position < 0 ? NIL : makeFixnum(int32_t(position));
}

}  // namespace

static Node* primCount() { return scan(Answer::COUNT, Sense::ITEM); }
static Node* primCountIf() { return scan(Answer::COUNT, Sense::IF); }
static Node* primCountIfNot() { return scan(Answer::COUNT, Sense::IF_NOT); }
static Node* primFind() { return scan(Answer::FIND, Sense::ITEM); }
static Node* primFindIf() { return scan(Answer::FIND, Sense::IF); }
static Node* primFindIfNot() { return scan(Answer::FIND, Sense::IF_NOT); }
static Node* primPosition() { return scan(Answer::POSITION, Sense::ITEM); }
static Node* primPositionIf() { return scan(Answer::POSITION, Sense::IF); }
static Node* primPositionIfNot() { return scan(Answer::POSITION, Sense::IF_NOT); }

// The first index of the second sequence's range at which the whole range of
// the first one matches, element by element with the key applied to both.
static Node* primSearch() {
  Node* pattern = nextArg();
  Node* seq = nextArg();
  long patternLength = sequenceLength(pattern);
  long length = sequenceLength(seq);
  Comparison c = Comparison::fromArgs();
  Range r1 = rangeArgs(patternLength, sym::K_START1, sym::K_END1);
  Range r2 = rangeArgs(length, sym::K_START2, sym::K_END2);
  finishKeywordArgs();
  long m = r1.length();
  if (r2.length() == 0 || r2.length() < m) return NIL;
  RangeElements a(pattern, r1);
  RangeElements b(seq, r2);
  for (long k = r2.start; k + m <= r2.end; k++) {
    long j = 0;
    while (j < m && testTwoKeyed(a[r1.start + j], b[k + j], c.test, c.key) == c.positive) j++;
    if (j == m) return makeFixnum(int32_t(k));
  }
  return NIL;
}

const PrimitiveRow primitiveRows[] = {
    {320, "COUNT", KIND_SUBR, primCount},
    {321, "FIND", KIND_SUBR, primFind},
    {322, "POSITION", KIND_SUBR, primPosition},
    {323, "COUNT-IF", KIND_SUBR, primCountIf},
    {324, "FIND-IF", KIND_SUBR, primFindIf},
    {325, "POSITION-IF", KIND_SUBR, primPositionIf},
    {326, "COUNT-IF-NOT", KIND_SUBR, primCountIfNot},
    {327, "FIND-IF-NOT", KIND_SUBR, primFindIfNot},
    {328, "POSITION-IF-NOT", KIND_SUBR, primPositionIfNot},
    {331, "SEARCH", KIND_SUBR, primSearch},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
