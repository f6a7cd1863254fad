// Node segments, the free list and VectorSpace; the allocation entry points.
#include "memory/memory.h"

#include <cstdlib>
#include <cstring>
#include <deque>

#include "memory/collector.h"
#include "memory/poison.h"
#include "memory/protect.h"
#include "memory/registry.h"
#include "memory/vector_space.h"

namespace koral {

MemoryStats mem;
Node nilNode;
Node* unboundMarker = nullptr;
Node* symT = nullptr;
bool gcTorture = false;

namespace {

constexpr int FIXNUM_SEGMENT_SIZE = 384;
constexpr int CHARACTER_SEGMENT_SIZE = 256;

Segment* segments = nullptr;
Segment* lastSegment = nullptr;
Node* freeList = NIL;

// Under GC torture freed nodes are held back from reuse, poisoned, until this
// many more have been freed, so that a node used after it became garbage is
// caught instead of silently reused. A held node is FREE with this mark in its
// flag byte; its payload words are poisoned.
constexpr size_t HELD_NODES = 4096;
constexpr uint8_t HELD_NODE_MARK = 0x5A;
std::deque<Node*> heldNodes;

void* nodePayload(Node* n) { return &n->car; }
constexpr size_t NODE_PAYLOAD_BYTES = sizeof(Node) - offsetof(Node, car);

void holdNode(Node* n) {
  n->bits = FREE;
  n->symbolFlags = HELD_NODE_MARK;
  poisonRegion(nodePayload(n), NODE_PAYLOAD_BYTES);
  heldNodes.push_back(n);
}

inline bool isHeldNode(const Node* n) {
  return n->bits == FREE && n->symbolFlags == HELD_NODE_MARK;
}

void pushFreeNode(Node* n) {
  n->bits = FREE;
  n->symbolFlags = 0;
  n->car = NIL;
  n->cdr = freeList;
  freeList = n;
  mem.freeNodeCount++;
}

void releaseHeldNodes(size_t keep) {
  while (heldNodes.size() > keep) {
    Node* n = heldNodes.front();
    heldNodes.pop_front();
    releasePoisonedRegion(nodePayload(n), NODE_PAYLOAD_BYTES, "a freed node");
    pushFreeNode(n);
  }
}

// A zero-filled block for n nodes from the system heap, not yet in the heap.
Segment* obtainSegment(long n) {
  size_t bytes = sizeof(Segment) + size_t(n) * sizeof(Node);
  if (mem.totalBytes + long(bytes) > HEAP_LIMIT_BYTES) return nullptr;
  auto* seg = static_cast<Segment*>(calloc(1, bytes));
  if (!seg) return nullptr;
  seg->count = n;
  seg->next = nullptr;
  return seg;
}

void linkSegment(Segment* seg) {
  if (lastSegment)
    lastSegment->next = seg;
  else
    segments = seg;
  lastSegment = seg;
  mem.totalNodes += seg->count;
  mem.freeNodeCount += seg->count;
  mem.segmentCount++;
  mem.totalBytes += long(sizeof(Segment) + size_t(seg->count) * sizeof(Node));
}

Segment* addSegment(long n) {
  Segment* seg = obtainSegment(n);
  if (seg) linkSegment(seg);
  return seg;
}

void pushSegmentNodes(Segment* seg) {
  for (long i = 0; i < seg->count; i++) {
    Node* node = seg->nodes() + i;
    node->bits = FREE;
    node->car = NIL;
    node->cdr = freeList;
    freeList = node;
  }
}

// Nodes held aside for the moment the node space runs out: they go into the
// heap as the error is signalled, so that the error can be reported and the
// next forms (the ones that drop the data) can be read and run. A new reserve
// is obtained at a later expansion, once the system heap can give it.
constexpr long RESERVE_NODES = 4000;
Segment* reserve = nullptr;

void obtainReserve() {
  if (!reserve) reserve = obtainSegment(RESERVE_NODES);
}

bool useReserve() {
  if (!reserve) return false;
  linkSegment(reserve);
  pushSegmentNodes(reserve);
  reserve = nullptr;
  return true;
}

// The shared fixnums and characters are never on the free list.
Segment* addSharedSegment(long n, NodeType type, int32_t first) {
  Segment* seg = addSegment(n);
  if (!seg) return nullptr;
  mem.freeNodeCount -= n;
  for (long i = 0; i < n; i++) {
    Node* node = seg->nodes() + i;
    node->bits = type;
    node->fixnum = first + int32_t(i);
  }
  return seg;
}

void freeAllSegments() {
  while (segments) {
    Segment* next = segments->next;
    free(segments);
    segments = next;
  }
  lastSegment = nullptr;
}

}  // namespace

Segment* firstSegment() { return segments; }

bool isHeapNode(const Node* n) {
  for (Segment* s = segments; s; s = s->next) {
    const Node* base = s->nodes();
    if (n >= base && n < base + s->count)
      return (reinterpret_cast<uintptr_t>(n) - reinterpret_cast<uintptr_t>(base)) % sizeof(Node) ==
             0;
  }
  return false;
}

Node* sharedFixnum(int32_t n) { return segments->nodes() + (n + 128); }

Node* makeFixnum(int32_t n) {
  if (isSharedFixnumValue(n)) return sharedFixnum(n);
  Node* node = allocNode(FIXNUM);
  node->fixnum = n;
  return node;
}

bool addFreeSegment() {
  if (mem.nodeSegmentSize <= 0) return false;
  Segment* seg = addSegment(mem.nodeSegmentSize);
  if (!seg) return false;
  pushSegmentNodes(seg);
  return true;
}

void collectAndExpand() {
  collect();
  if (mem.freeNodeCount < mem.nodeSegmentSize) addFreeSegment();
  // Also grow in proportion to the live nodes: with at least half as many free
  // as live, building a large structure costs a number of collections that
  // grows with the logarithm of its size instead of linearly (each collection
  // marks everything live, so fixed-size growth would make it quadratic).
  long live = mem.totalNodes - mem.freeNodeCount;
  while (mem.freeNodeCount < live / 2 && addFreeSegment()) {
  }
  obtainReserve();
}

Node* allocNode(NodeType type) {
  if (gcTorture && !collecting()) collect();
  if (freeList == NIL) {
    if (collecting())
      addFreeSegment();
    else
      collectAndExpand();
    if (freeList == NIL) {
      useReserve();
      memoryAbortError("insufficient node space");
    }
  }
  Node* n = freeList;
  freeList = n->cdr;
  --mem.freeNodeCount;
  memset(static_cast<void*>(n), 0, sizeof(Node));
  n->bits = type;
  n->car = NIL;
  n->cdr = NIL;
  return n;
}

Node* allocVector(NodeType type, uint32_t n) {
  size_t words = bodyWords(type, n);
  if (words + 1 > MAX_VECTOR_WORDS) memoryError("array too large", unboundMarker);
  Node* node = allocNode(type);
  node->slots = nullptr;
  carvingOwner = node;
  attachBody(node, n);
  carvingOwner = nullptr;
  return node;
}

namespace {

// Frees every unmarked node of a Segment.
void sweepSegment(Segment* s) {
  Node* nodes = s->nodes();
  for (long i = 0; i < s->count; i++) {
    Node* n = nodes + i;
    if (n->bits & MARK_BIT) {
      n->bits &= ~MARK_BIT;
      continue;
    }
    if (isHeldNode(n)) continue;
    if (isType(n, FILE_STREAM) && n->fileIndex > 2) closeUnreachableFile(n->fileIndex);
    if (gcTorture && !isType(n, FREE))
      holdNode(n);
    else
      pushFreeNode(n);
  }
}

// Whether no node of the Segment is live or held back from reuse.
bool segmentUnused(Segment* s) {
  Node* nodes = s->nodes();
  for (long i = 0; i < s->count; i++)
    if ((nodes[i].bits & MARK_BIT) || isHeldNode(nodes + i)) return false;
  return true;
}

// Gives an unused Segment back to the system heap.
void releaseSegment(Segment* s) {
  Node* nodes = s->nodes();
  for (long i = 0; i < s->count; i++)
    if (isType(nodes + i, FILE_STREAM) && nodes[i].fileIndex > 2)
      closeUnreachableFile(nodes[i].fileIndex);
  mem.totalNodes -= s->count;
  mem.segmentCount--;
  mem.totalBytes -= long(sizeof(Segment) + size_t(s->count) * sizeof(Node));
  free(s);
}

}  // namespace

// Rebuilds the free list in Segment order; frees what the mark phase left.
// Segments without a live node go back to the system heap while the free
// nodes that stay still number at least the live ones plus one Segment, so
// that the heap shrinks after a large structure is dropped (or the node space
// was exhausted) without the next allocations having to grow it again.
void sweepSegments() {
  freeList = NIL;
  mem.freeNodeCount = 0;
  Segment* unused = nullptr;  // taken out of the list, newest first
  long unusedNodes = 0;
  Segment* previous = nullptr;
  int position = 0;
  for (Segment* s = segments; s; position++) {
    Segment* next = s->next;
    if (position < 2) {
      for (long i = 0; i < s->count; i++) s->nodes()[i].bits &= TYPE_MASK;
    } else if (segmentUnused(s)) {
      previous->next = next;
      if (lastSegment == s) lastSegment = previous;
      s->next = unused;
      unused = s;
      unusedNodes += s->count;
      s = next;
      continue;
    } else {
      sweepSegment(s);
    }
    previous = s;
    s = next;
  }
  releaseHeldNodes(HELD_NODES);
  long live = mem.totalNodes - FIXNUM_SEGMENT_SIZE - CHARACTER_SEGMENT_SIZE - unusedNodes -
              mem.freeNodeCount - long(heldNodes.size());
  long keep = live + mem.nodeSegmentSize;
  while (unused) {
    Segment* s = unused;
    unused = s->next;
    if (mem.freeNodeCount >= keep) {
      releaseSegment(s);
      continue;
    }
    s->next = nullptr;
    lastSegment->next = s;
    lastSegment = s;
    sweepSegment(s);
  }
}

namespace {

// Frees the whole heap and builds the two shared segments again. NIL keeps no
// body and there is no unbound marker until the caller makes them.
void clearHeap(const MemoryStats& settings, const char* fixnumFailure,
               const char* characterFailure) {
  releaseHeldNodes(0);
  freeAllSegments();
  releaseVectorSpace();
  mem = settings;
  freeList = NIL;
  carvingOwner = nullptr;
  evalStackTop = evalStackBase();
  unboundMarker = nullptr;
  nilNode.slots = nullptr;
  if (!addSharedSegment(FIXNUM_SEGMENT_SIZE, FIXNUM, -128)) memoryFatalError(fixnumFailure);
  if (!addSharedSegment(CHARACTER_SEGMENT_SIZE, CHARACTER, 0)) memoryFatalError(characterFailure);
}

}  // namespace

void initImageHeap() {
  MemoryStats settings;
  settings.nodeSegmentSize = mem.nodeSegmentSize;
  settings.vectorSegmentSize = mem.vectorSegmentSize;
  settings.vectorFreeFactor = mem.vectorFreeFactor;
  settings.vectorCollectionCount = mem.vectorCollectionCount;
  settings.collectionTime = mem.collectionTime;
  clearHeap(settings, "insufficient memory - fixnum segment",
            "insufficient memory - character segment");
}

Node* nodeAtImageIndex(long index) {
  long position = index - 2;
  Segment* s = segments;
  for (;;) {
    if (position < s->count) return s->nodes() + position;
    position -= s->count;
    if (!s->next && !addSegment(mem.nodeSegmentSize)) return nullptr;
    s = s->next;
  }
}

void attachBody(Node* node, uint32_t n) {
  size_t words = bodyWords(typeOfNode(node), n);
  node->size = n;
  Word* body = vectorSpaceCarve(node, words);
  node->slots = reinterpret_cast<Node**>(body);
  if (hasSlotBody(node))
    for (size_t i = 0; i < words; i++) node->slots[i] = NIL;
  else
    memset(body, 0, words * sizeof(Word));
}

void closeStreamFiles() {
  for (Segment* s = segments; s; s = s->next)
    for (long i = 0; i < s->count; i++) {
      Node* n = s->nodes() + i;
      if (isType(n, FILE_STREAM) && n->fileIndex > 2) {
        closeUnreachableFile(n->fileIndex);
        n->fileIndex = -1;
      }
    }
}

void initMemory() {
  clearHeap(MemoryStats{}, "insufficient memory", "insufficient memory");

  // NIL: a symbol built in the heap, then copied into the static node.
  memset(static_cast<void*>(&nilNode), 0, sizeof(Node));
  nilNode.bits = SYMBOL;
  Node* temp = makeSymbol("NIL");
  nilNode = *temp;
  nilNode.symbolFlags = SYM_SPECIAL | SYM_CONSTANT;
  nilNode.slots[SYM_VALUE] = NIL;
  nilNode.slots[SYM_FUNCTION] = NIL;  // until the unbound marker exists
  setVectorOwner(&nilNode);
  temp->bits = FREE;

  unboundMarker = makeSymbol("U");
  setSymValue(unboundMarker, unboundMarker);
  setSymFunction(unboundMarker, unboundMarker);
  setSymFunction(NIL, unboundMarker);
}

}  // namespace koral
