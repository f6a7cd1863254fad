// String designators and the bounds keywords of the string functions.
#include "types/string_args.h"

#include "eval/args.h"

namespace koral {

namespace {

// A bound must lie within the string; the node is what the error shows.
int32_t boundValue(Node* bound, uint32_t length) {
  if (!fixnump(bound)) badArgument(bound);
  if (bound->fixnum < 0 || uint32_t(bound->fixnum) > length) {
    signalError("string index out of bounds", bound);
  }
  return bound->fixnum;
}

}  // namespace

Node* nextStringDesignatorArg() {
  Node* arg = peekArg();
  if (!stringp(arg) && !symbolp(arg)) badArgument(arg);
  nextArg();
  return stringp(arg) ? arg : symName(arg);
}

StringRange stringRangeArgs(const Node* string, Node* startKey, Node* endKey) {
  StringRange range{0, int32_t(string->size)};
  Node* start = NIL;
  Node* end = NIL;
  if (keywordArg(startKey, start)) range.start = boundValue(start, string->size);
  if (keywordArg(endKey, end) && end != NIL) range.end = boundValue(end, string->size);
  if (range.end < range.start) signalError("starting index error", start);
  return range;
}

}  // namespace koral
