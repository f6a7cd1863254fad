// The mark-and-sweep collector.
#pragma once

#include "memory/node.h"

namespace koral {

bool collecting();
// Holds collections off while a heap is half built: allocation grows the heap
// instead, and collect() returns at once.
class CollectionPause {
 public:
  CollectionPause();
  ~CollectionPause();
  CollectionPause(const CollectionPause&) = delete;
  CollectionPause& operator=(const CollectionPause&) = delete;

 private:
  bool saved_;
};
void sweepSegments();
// The node whose body is being carved: a root while VectorSpace may collect.
extern Node* carvingOwner;

}  // namespace koral
