// VectorSpace: blocks of [owner word][body words], filled from the bottom of
// each segment and compacted by the collector.
#pragma once

#include "memory/node.h"

namespace koral {

// Carves a block of `words` body words for `owner` (collecting or growing
// VectorSpace when needed) and returns the body.
Word* vectorSpaceCarve(Node* owner, size_t words);
// Slides live blocks down over dead ones; releases surplus empty segments.
void compactVectorSpace();
void releaseVectorSpace();
// Makes room for `words` words of blocks in one segment, without collecting.
bool reserveVectorSpace(size_t words);
// Points a body's owner word at `owner` (used when a node is copied).
void setVectorOwner(Node* owner);

}  // namespace koral
