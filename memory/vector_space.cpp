// VectorSpace segments. A block's length follows from its owner node's type
// and size, so a node's size must never change once its body is carved.
#include "memory/vector_space.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "memory/collector.h"
#include "memory/memory.h"
#include "memory/poison.h"
#include "memory/registry.h"

namespace koral {

namespace {

// Header of a malloc'd segment whose words follow it directly: [data(), free) holds blocks packed
// from the bottom and [free, end) is unused.
struct VectorSegment {
  VectorSegment* next;
  Word* free;
  Word* end;
  Word* data() { return reinterpret_cast<Word*>(this + 1); }
  size_t freeWords() const { return size_t(end - free); }
};

VectorSegment* segments = nullptr;  // newest first
// The segment carving tries first; findRoom moves it to any segment with room.
VectorSegment* current = nullptr;

// Under GC torture the old segments of moved bodies are held back, poisoned,
// for this many collections before they are freed.
constexpr long QUARANTINE_COLLECTIONS = 4;
// collection is mem.collectionCount when the segment was held; with QUARANTINE_COLLECTIONS at 4,
// one held at 10 is freed by the first release once the count reaches 14.
struct HeldSegment {
  VectorSegment* segment;
  size_t bytes;
  long collection;
};
// Never destroyed: segments still held when the process ends stay reachable
// from here for the leak checker, which runs after static destructors.
std::vector<HeldSegment>& heldSegments = *new std::vector<HeldSegment>;

size_t segmentBytes(VectorSegment* seg) {
  return sizeof(VectorSegment) + size_t(seg->end - seg->data()) * sizeof(Word);
}

// Refuses when the segment would push totalBytes past HEAP_LIMIT_BYTES; the new segment heads the
// list and becomes current.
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

// A block's first word is its owner; the length is that word plus the body words given by the
// owner's type and size.
size_t blockWords(const Word* block) {
  const Node* owner = reinterpret_cast<const Node*>(*block);
  return 1 + bodyWords(typeOfNode(owner), owner->size);
}

// dst never passes src, so memmove copes with overlap; each kept owner's slots is repointed at its
// new body, and unmarked blocks are overwritten.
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

// Keeps unreleased entries in order by copying them down in place, then trims the vector.
void releaseHeldSegments(bool all) {
  size_t kept = 0;
  for (HeldSegment& held : heldSegments) {
    if (all || held.collection + QUARANTINE_COLLECTIONS <= mem.collectionCount) {
      releasePoisonedRegion(held.segment, held.bytes, "the old place of a moved body");
      free(held.segment);
    } else {
      heldSegments[kept++] = held;
    }
  }
  heldSegments.resize(kept);
}

size_t liveBlockWords() {
  size_t live = 0;
  for (VectorSegment* s = segments; s; s = s->next) {
    for (Word* block = s->data(); block < s->free; block += blockWords(block))
      if (reinterpret_cast<Node*>(*block)->bits & MARK_BIT) live += blockWords(block);
  }
  return live;
}

// Moves every marked body into one fresh segment and holds the old segments
// back, poisoned, so that any use of a body address kept across a collection
// reads poison or is reported. Falls back to compaction in place when the
// fresh segment cannot be had.
bool relocateAllBodies() {
  size_t live = liveBlockWords();
  VectorSegment* old = segments;
  // The old list is detached so the fresh segment is the only one; totalBytes still counts the old
  // segments, so the add fails unless both fit under the limit, and the old list is then restored.
  segments = nullptr;
  current = nullptr;
  // The extra vectorSegmentSize words leave room for carving after the copies.
  if (!addVectorSegment(live + size_t(mem.vectorSegmentSize))) {
    segments = current = old;
    return false;
  }
  VectorSegment* fresh = segments;
  for (VectorSegment* s = old; s;) {
    for (Word* block = s->data(); block < s->free; block += blockWords(block)) {
      auto* owner = reinterpret_cast<Node*>(*block);
      if (!(owner->bits & MARK_BIT)) continue;
      size_t words = blockWords(block);
      memcpy(fresh->free, block, words * sizeof(Word));
      owner->slots = reinterpret_cast<Node**>(fresh->free + 1);
      fresh->free += words;
    }
    VectorSegment* next = s->next;
    size_t bytes = segmentBytes(s);
    // The old segment leaves the counts now, though its memory stays allocated until
    // releaseHeldSegments frees it.
    mem.vectorSegmentCount--;
    mem.totalBytes -= long(bytes);
    poisonRegion(s, bytes);
    heldSegments.push_back({s, bytes, mem.collectionCount});
    s = next;
  }
  return true;
}

void releaseEmptySegments() {
  // Frees empty segments while free words exceed this; with a factor of 2 and segments of 1000
  // words, empties go until at most 3000 free words remain, so it needs a fresh recount first.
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

// Returns the words in use, owner words included, and stores the free words in
// mem.vectorFreeWords.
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
  // One extra word holds the owner pointer.
  size_t need = words + 1;
  if (!findRoom(need)) {
    // Inside a collection it does not collect again and only grows VectorSpace.
    if (!collecting()) {
      mem.vectorCollectionCount++;
      collect();
    }
    recountVectorSpace();
    bool found = findRoom(need);
    // A segment is added when the block still does not fit or free words fall below
    // vectorSegmentSize times vectorFreeFactor; it is sized to at least need.
    if (!found || mem.vectorFreeWords < long(mem.vectorSegmentSize) * mem.vectorFreeFactor) {
      size_t size = need > size_t(mem.vectorSegmentSize) ? need : size_t(mem.vectorSegmentSize);
      addVectorSegment(size);
    }
    // addVectorSegment can fail at the heap limit, so room is checked once more.
    if (!current || current->freeWords() < need) memoryAbortError("insufficient vector space");
  }
  Word* block = current->free;
  current->free += need;
  block[0] = reinterpret_cast<Word>(owner);
  return block + 1;
}

void compactVectorSpace() {
  // Under GC torture, held segments past quarantine are freed first; compaction in place runs when
  // torture is off or relocation fails.
  if (gcTorture) releaseHeldSegments(false);
  if (!gcTorture || !relocateAllBodies())
    for (VectorSegment* s = segments; s; s = s->next) compactSegment(s);
  current = segments;
  recountVectorSpace();
  releaseEmptySegments();
  // Reset again because releaseEmptySegments may have freed the segment current pointed at.
  current = segments;
}

bool reserveVectorSpace(size_t words) {
  // Here words counts whole blocks, owner words included.
  if (findRoom(words)) return true;
  return addVectorSegment(words > size_t(mem.vectorSegmentSize) ? words
                                                                 : size_t(mem.vectorSegmentSize));
}

void releaseVectorSpace() {
  // Held segments are freed first, then every segment in the list.
  releaseHeldSegments(true);
  while (segments) {
    VectorSegment* next = segments->next;
    free(segments);
    segments = next;
  }
  current = nullptr;
}

void setVectorOwner(Node* owner) {
  // The owner word sits just before the body that slots points to.
  reinterpret_cast<Word*>(owner->slots)[-1] = reinterpret_cast<Word>(owner);
}

}  // namespace koral
