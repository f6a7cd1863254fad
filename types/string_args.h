// Arguments of the string functions: string designators and the bounds keywords.
#pragma once

#include <cstdint>

#include "memory/node.h"

namespace koral {

// A string, or a symbol standing for its print name (the very string object);
// anything else is a bad argument.
Node* nextStringDesignatorArg();

// The range [start, end) of a string that a pair of bounds keywords selects.
struct StringRange {
  int32_t start;
  int32_t end;
};

// Takes the keywords `startKey` and `endKey` from the remaining arguments and
// checks them against the length of `string`: the start defaults to 0, the end
// to the length (also when given as NIL).
StringRange stringRangeArgs(const Node* string, Node* startKey, Node* endKey);

}  // namespace koral
