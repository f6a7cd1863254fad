// Lengths, vector helpers and the range and count keywords of the sequence
// primitives.
#include "types/sequences.h"

#include <cstring>

#include "eval/symbols.h"

namespace koral {

// A vector answers its size directly. A list is counted cons by cons until a non-cons tail;
// passing SEQUENCE_LIMIT raises an error, which also ends a walk around a circular list.
long sequenceLength(Node* seq) {
  if (isVector(seq)) return seq->size;
  if (!listp(seq)) badArgument(seq);
  long n = 0;
  for (; consp(seq); seq = seq->cdr)
    if (++n > SEQUENCE_LIMIT) signalError("too long to process");
  return n;
}

Node* makeVectorLike(const Node* like, long n) {
  return stringp(like) ? makeStringOfLength(uint32_t(n)) : makeArray(uint32_t(n));
}

Node* vectorFromList(NodeType type, Node* list) {
  // The list stays rooted while the result is allocated.
  Protect p(list);
  long n = sequenceLength(list);
  Node* result = type == STRING ? makeStringOfLength(uint32_t(n)) : makeArray(uint32_t(n));
  for (long i = 0; i < n; i++, list = list->cdr) setVectorElement(result, i, list->car);
  return result;
}

void copyVectorElements(Node* to, long toIndex, const Node* from, long fromIndex, long n) {
  // Strings are copied byte by byte with memmove, so overlapping ranges within one string are
  // allowed.
  if (stringp(to))
    memmove(stringBytes(to) + toIndex, stringText(from) + fromIndex, size_t(n));
  else
    moveSlots(to, uint32_t(toIndex), from, uint32_t(fromIndex), uint32_t(n));
}

// The rule is 0 <= start <= length and start <= end <= length; an end of NIL means the length. For
// example, with length 5, :START 2 :END 4 gives {2, 4}. With :START 2, an :END of 1 is a range
// error, because the end is checked against the start already taken.
Range rangeArgs(long length, Node* startKeyword, Node* endKeyword) {
  Range range{0, length};
  Node* value;
  if (keywordArg(startKeyword, value)) {
    if (!fixnump(value)) badArgument(value);
    if (value->fixnum < 0 || value->fixnum > length) signalError("range error", value);
    range.start = value->fixnum;
  }
  if (keywordArg(endKeyword, value) && value != NIL) {
    if (!fixnump(value)) badArgument(value);
    if (value->fixnum < range.start || value->fixnum > length) signalError("range error", value);
    range.end = value->fixnum;
  }
  return range;
}

Range rangeArgs(long length) { return rangeArgs(length, sym::K_START, sym::K_END); }

std::optional<long> countArg() {
  Node* value;
  if (!keywordArg(sym::K_COUNT, value) || value == NIL) return std::nullopt;
  if (!fixnump(value)) badArgument(value);
  // A negative count is clamped to 0; selectMatches then marks nothing.
  return value->fixnum < 0 ? 0 : value->fixnum;
}

bool fromEndArg() {
  Node* value;
  // Any value other than NIL turns :FROM-END on.
  return keywordArg(sym::K_FROM_END, value) && value != NIL;
}

Node* listElements(Node* list, Range range) {
  Protect p(list);
  Node* elements = makeArray(uint32_t(range.length()));
  // Copying starts at the range's first cons and stops at the end of the range or of the list,
  // whichever comes first.
  Node* x = listTail(list, range.start);
  for (long i = 0; i < range.length() && consp(x); i++, x = x->cdr) setSlot(elements, i, x->car);
  return elements;
}

}  // namespace koral
