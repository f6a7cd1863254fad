// The argument conventions and the element selection shared by the REMOVE,
// DELETE, SUBSTITUTE, COUNT, FIND and POSITION families.
#pragma once

#include <optional>
#include <vector>

#include "types/lists.h"
#include "types/sequences.h"

namespace koral {

// An element is compared with an item (:TEST / :TEST-NOT), or a predicate
// is applied to it (-IF: matched when true; -IF-NOT: when false).
enum class Sense { ITEM, IF, IF_NOT };

struct ElementTest {
  Sense sense;
  Node* itemOrPredicate;
  Comparison c;

  bool matches(Node* element) const {
    if (sense == Sense::ITEM) return c.matches(itemOrPredicate, element);
    return testOne(element, itemOrPredicate, c.key) == (sense == Sense::IF);
  }
};

// (item-or-predicate sequence &key ...) with every value rooted in the
// running primitive's frame.
struct SequenceQuery {
  ElementTest test;
  Node* sequence;
  Range range;
  bool fromEnd;
  std::optional<long> count;

  // Tested from the end of the range backwards: :FROM-END with a positive
  // count.
  bool backward() const { return fromEnd && count && *count > 0; }
};

// Fetches the item or predicate, the sequence and the keywords :TEST and
// :TEST-NOT (item forms only), :KEY, :START, :END, :FROM-END and, when
// `withCount`, :COUNT; then refuses any other keyword.
SequenceQuery sequenceQuery(Sense sense, bool withCount);

// The indices of the range whose elements match, at most the count of them.
struct Selection {
  Range range;
  std::vector<bool> marks;  // by index from the start of the range
  long total = 0;

  bool selected(long i) const { return range.contains(i) && marks[i - range.start]; }
};
Selection selectMatches(const SequenceQuery& query);

}  // namespace koral
