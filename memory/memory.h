// Node segments, the free list, VectorSpace and the collector.
#pragma once

#include "memory/node.h"

namespace koral {

struct MemoryStats {
  int32_t nodeSegmentSize = 2000;
  int32_t vectorSegmentSize = 6000;
  int32_t vectorFreeFactor = 1;
  long totalNodes = 0;
  long freeNodeCount = 0;
  int32_t segmentCount = 0;
  int32_t vectorSegmentCount = 0;
  long vectorFreeWords = 0;
  long totalBytes = 0;
  long collectionCount = 0;
  long vectorCollectionCount = 0;
  long collectionTime = 0;
};
extern MemoryStats mem;

constexpr size_t MAX_VECTOR_WORDS = 1000000;
// The heap never grows beyond this, so a runaway allocation ends in
// "insufficient node space" or "insufficient vector space" long before the
// machine runs out of memory.
constexpr long HEAP_LIMIT_BYTES = 1L << 30;

void initMemory();
// For restoring an image: a heap of the shared segments only (no NIL body, no
// unbound marker), keeping the segment sizes and the collection counters.
void initImageHeap();
// The node of an image index (2 and up), adding segments as needed; null when
// the heap cannot grow that far.
Node* nodeAtImageIndex(long index);
// Gives a node of a vector type a fresh body of n elements (zero bytes, or
// NIL slots). May collect unless VectorSpace has room (reserveVectorSpace); the
// node must be rooted meanwhile.
void attachBody(Node* node, uint32_t n);
// Closes the file of every stream node in the heap.
void closeStreamFiles();
Node* allocNode(NodeType type);
// A node with a VectorSpace body of n elements (characters for STRING, digits
// for BIGNUM, slots otherwise).
Node* allocVector(NodeType type, uint32_t n);
void collect();
void collectAndExpand();
bool addFreeSegment();
long recountVectorSpace();

// Segment walking, for the image writer and address checks.
struct Segment {
  long count;
  Segment* next;
  Node* nodes() { return reinterpret_cast<Node*>(this + 1); }
};
Segment* firstSegment();
bool isHeapNode(const Node* n);  // inside some Segment

// Environment variable KORAL_GC_TORTURE=1: every allocation collects.
extern bool gcTorture;

}  // namespace koral
