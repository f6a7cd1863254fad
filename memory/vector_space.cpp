// VectorSpace segments. A block's length follows from its owner node's type
// and size, so a node's size must never change once its body is carved.
#include "memory/vector_space.h"

#include <cstdlib>
#include <cstring>

#include "eval/errors.h"
#include "memory/collector.h"
#include "memory/memory.h"

namespace koral {

namespace {

struct VectorSegment {
  VectorSegment* next;
  Word* free;
  Word* end;
  Word* data() { return reinterpret_cast<Word*>(this + 1); }
  size_t freeWords() const { return size_t(end - free); }
};

VectorSegment* segments = nullptr;  // newest first
VectorSegment* current = nullptr;

bool addVectorSegment(size_t words) {
  size_t bytes = sizeof(VectorSegment) + words * sizeof(Word);
  if (mem.totalBytes + long(bytes) > HEAP_LIMIT_BYTES) return false;
  auto* seg = static_cast<VectorSegment*>(malloc(bytes));
  if (!seg) return false;
  seg->next = segments;
  seg->free = seg->data();
  seg->end = seg->data() + words;
  segments = seg;
  current = seg;
  mem.vectorSegmentCount++;
  mem.totalBytes += long(bytes);
  return true;
}

bool findRoom(size_t need) {
  if (current && current->freeWords() >= need) return true;
  for (VectorSegment* s = segments; s; s = s->next) {
    if (s->freeWords() >= need) {
      current = s;
      return true;
    }
  }
  return false;
}

size_t blockWords(const Word* block) {
  const Node* owner = reinterpret_cast<const Node*>(*block);
  return 1 + bodyWords(typeOfNode(owner), owner->size);
}

void compactSegment(VectorSegment* seg) {
  Word* dst = seg->data();
  for (Word* src = seg->data(); src < seg->free;) {
    size_t words = blockWords(src);
    auto* owner = reinterpret_cast<Node*>(*src);
    if (owner->bits & MARK_BIT) {
      if (dst != src) memmove(dst, src, words * sizeof(Word));
      owner->slots = reinterpret_cast<Node**>(dst + 1);
      dst += words;
    }
    src += words;
  }
  seg->free = dst;
}

void releaseEmptySegments() {
  long limit = long(mem.vectorFreeFactor + 1) * mem.vectorSegmentSize;
  VectorSegment** link = &segments;
  while (*link && mem.vectorFreeWords > limit) {
    VectorSegment* seg = *link;
    if (seg->free != seg->data()) {
      link = &seg->next;
      continue;
    }
    size_t words = size_t(seg->end - seg->data());
    *link = seg->next;
    mem.vectorSegmentCount--;
    mem.totalBytes -= long(sizeof(VectorSegment) + words * sizeof(Word));
    mem.vectorFreeWords -= long(words);
    free(seg);
  }
}

}  // namespace

long recountVectorSpace() {
  long used = 0;
  long freeWords = 0;
  for (VectorSegment* s = segments; s; s = s->next) {
    used += long(s->free - s->data());
    freeWords += long(s->freeWords());
  }
  mem.vectorFreeWords = freeWords;
  return used;
}

Word* vectorSpaceCarve(Node* owner, size_t words) {
  size_t need = words + 1;
  if (!findRoom(need)) {
    if (!collecting()) {
      mem.vectorCollectionCount++;
      collect();
    }
    recountVectorSpace();
    bool found = findRoom(need);
    if (!found || mem.vectorFreeWords < long(mem.vectorSegmentSize) * mem.vectorFreeFactor) {
      size_t size = need > size_t(mem.vectorSegmentSize) ? need : size_t(mem.vectorSegmentSize);
      addVectorSegment(size);
    }
    if (!current || current->freeWords() < need) signalAbortError("insufficient vector space");
  }
  Word* block = current->free;
  current->free += need;
  block[0] = reinterpret_cast<Word>(owner);
  return block + 1;
}

void compactVectorSpace() {
  for (VectorSegment* s = segments; s; s = s->next) compactSegment(s);
  current = segments;
  recountVectorSpace();
  releaseEmptySegments();
  current = segments;
}

void releaseVectorSpace() {
  while (segments) {
    VectorSegment* next = segments->next;
    free(segments);
    segments = next;
  }
  current = nullptr;
}

void setVectorOwner(Node* owner) {
  reinterpret_cast<Word*>(owner->slots)[-1] = reinterpret_cast<Word>(owner);
}

}  // namespace koral
