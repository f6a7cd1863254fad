// What the sequence primitives share: lengths, element access on strings and
// arrays, the :START / :END / :COUNT keywords and walks over a range.
#pragma once

#include <optional>

#include "eval/args.h"
#include "eval/stacks.h"
#include "memory/node.h"
#include "types/lists.h"

namespace koral {

// Lists longer than this are refused with "too long to process".
constexpr long SEQUENCE_LIMIT = 1000000;

inline bool isVector(const Node* n) { return stringp(n) || isType(n, ARRAY); }
inline bool isSequence(const Node* n) { return listp(n) || isVector(n); }

// NIL 0; a string or array its size; a list its conses (a dotted tail not
// counted). Anything else is a bad argument type.
long sequenceLength(Node* seq);

// Element i of a string (a CHARACTER) or an array.
inline Node* vectorElement(const Node* v, long i) {
  return stringp(v) ? makeCharacter(static_cast<unsigned char>(stringChar(v, i))) : slot(v, i);
}
// Stores into a string (the value must be a CHARACTER) or an array.
inline void setVectorElement(Node* v, long i, Node* value) {
  if (stringp(v))
    setStringChar(v, i, char(value->code));
  else
    setSlot(v, i, value);
}
// A new string or array of n elements, of the kind of `like`.
Node* makeVectorLike(const Node* like, long n);
// A new string or array (type) of the elements of a list; for a string they
// must be CHARACTERs.
Node* vectorFromList(NodeType type, Node* list);
// A new string or array (code STRING or ARRAY) / a new list of the elements
// of the n sequences (rooted where they lie), in order. A string receives only
// characters ("can't make into string" with the sequence).
Node* concatenateIntoVector(int code, Node** seqs, int n);
Node* concatenateIntoList(Node** seqs, int n);

// Copies n elements between two vectors of the same kind (they may overlap).
void copyVectorElements(Node* to, long toIndex, const Node* from, long fromIndex, long n);

struct Range {
  long start;
  long end;
  long length() const { return end - start; }
  bool contains(long i) const { return i >= start && i < end; }
};

// The :START and :END keywords (or the given pair) for a sequence of the given
// length: the whole sequence by default.
Range rangeArgs(long length, Node* startKeyword, Node* endKeyword);
Range rangeArgs(long length);
// The :COUNT keyword: no value (or NIL) means no limit; negative counts as 0.
std::optional<long> countArg();
// The :FROM-END keyword.
bool fromEndArg();

// A new ARRAY of the elements of a list in the range.
Node* listElements(Node* list, Range range);

// Indexed access to the elements of a range; a list is copied into an array
// first. Indices count from the start of the sequence.
class RangeElements {
 public:
  RangeElements(Node* seq, Range range)
      : seq_(seq), source_(listp(seq) ? listElements(seq, range) : seq), start_(range.start) {}
  RangeElements(const RangeElements&) = delete;
  RangeElements& operator=(const RangeElements&) = delete;
  Node* operator[](long i) const {
    return seq_ == source_ ? vectorElement(seq_, i) : slot(source_, i - start_);
  }

 private:
  Node* seq_;
  Node* source_;
  long start_;
  Protect guard_{seq_, source_};
};

// Calls visit(index, element) on the elements of the range, in ascending
// order or (backward) descending, until it returns false. A list is walked
// once; backward, its elements are first copied into an array.
template <typename Visit>
void visitRange(Node* seq, Range range, bool backward, Visit visit) {
  Node* x = seq;
  Protect p(x);
  if (listp(seq)) {
    if (backward) {
      x = listElements(seq, range);
      for (long i = range.end - 1; i >= range.start; i--)
        if (!visit(i, slot(x, i - range.start))) return;
      return;
    }
    x = listTail(seq, range.start);
    for (long i = range.start; i < range.end && consp(x); i++, x = x->cdr)
      if (!visit(i, x->car)) return;
    return;
  }
  for (long k = 0; k < range.length(); k++) {
    long i = backward ? range.end - 1 - k : range.start + k;
    if (!visit(i, vectorElement(seq, i))) return;
  }
}

}  // namespace koral
