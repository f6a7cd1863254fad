// Encoding the heap as a workspace image: a header, one record per node in
// index order (gap markers where indices are skipped), then the bodies.
#include <algorithm>
#include <cstring>

#include "memory/image.h"
#include "memory/image_layout.h"
#include "memory/memory.h"
#include "memory/registry.h"

namespace koral {

namespace {

// One Segment's node array with the image index of its first node. The constructor sorts these by
// base address so that putIndex can find a pointer's range by binary search.
struct SegmentRange {
  const Node* base;
  long count;
  long firstIndex;
};

class Encoder {
 public:
  // Indices are given in segment list order and count every node, FREE ones included, so they
  // match the numbering in forEachNode. Sorting by address afterwards leaves firstIndex alone. For
  // example, segments of 384 and then 256 nodes start at FIRST_NODE_INDEX and FIRST_NODE_INDEX +
  // 384.
  explicit Encoder(const ImageHooks& hooks) : hooks_(hooks) {
    long index = FIRST_NODE_INDEX;
    for (Segment* s = firstSegment(); s; s = s->next) {
      ranges_.push_back({s->nodes(), s->count, index});
      index += s->count;
    }
    std::sort(ranges_.begin(), ranges_.end(),
              [](const SegmentRange& a, const SegmentRange& b) { return a.base < b.base; });
  }

  // The header holds the format number, the unbound marker, the packages, then NIL's slots from
  // SYM_FUNCTION to SYM_PACKAGE; its SYM_VALUE slot is not written.
  ImageBytes encode(Node* packages) {
    putInt32(hooks_.formatNumber);
    putIndex(unboundMarker);
    putIndex(packages);
    for (int i = SYM_FUNCTION; i <= SYM_PACKAGE; i++) putIndex(slot(NIL, i));
    long expected = FIRST_NODE_INDEX;
    forEachNode([&](Node* n, long index) {
      // FREE nodes are skipped, so a jump in index is written as a 0 type byte followed by the new
      // index. After index 10 with 13 next, the bytes are 0, then 13, then 13's record.
      if (index != expected) {
        put(0);
        putInt32(int32_t(index));
      }
      putRecord(n);
      expected = index + 1;
    });
    // A 0 byte followed by index 0 ends the records.
    put(0);
    putInt32(0);
    // Bodies follow in the same node order as the records, with none for nodes that have no body.
    forEachNode([&](Node* n, long) { putBody(n); });
    return std::move(bytes_);
  }

 private:
  template <typename Visit>
  void forEachNode(Visit visit) {
    long index = FIRST_NODE_INDEX;
    for (Segment* s = firstSegment(); s; s = s->next) {
      for (long i = 0; i < s->count; i++, index++) {
        Node* n = s->nodes() + i;
        if (!isType(n, FREE)) visit(n, index);
      }
    }
  }

  void put(uint8_t byte) { bytes_.push_back(byte); }
  void putInt32(int32_t value) {
    uint8_t bytes[4];
    storeInt32(bytes, value);
    bytes_.insert(bytes_.end(), bytes, bytes + 4);
  }

  // NIL is always index 0. upper_bound returns the first range whose base lies above n, so only
  // the range before it can hold n. A pointer outside every range stops the save with a memory
  // error.
  void putIndex(const Node* n) {
    if (n == NIL) return putInt32(0);
    auto after = std::upper_bound(
        ranges_.begin(), ranges_.end(), n,
        [](const Node* node, const SegmentRange& range) { return node < range.base; });
    if (after != ranges_.begin()) {
      const SegmentRange& range = *(after - 1);
      if (n < range.base + range.count) return putInt32(int32_t(range.firstIndex + (n - range.base)));
    }
    memoryError("bad pointer found during image save", unboundMarker);
  }

  void putRecord(const Node* n) {
    NodeType type = typeOfNode(n);
    put(type);
    if (isPairType(type)) {
      putIndex(n->car);
      putIndex(n->cdr);
      return;
    }
    // Zero-filled, so the payload bytes a type does not use are written as 0.
    uint8_t payload[RECORD_PAYLOAD_BYTES] = {};
    switch (type) {
      case FLONUM:
        memcpy(payload, &n->flonum, sizeof n->flonum);
        break;
      case SUBR:
      case FSUBR:
        // The handler pointer is not stored, only the table index and the multiple-values flag.
        storeInt16(payload + 4, n->index);
        payload[6] = n->pushback;
        break;
      case FILE_STREAM:
        storeInt32(payload, n->fileIndex);
        payload[4] = n->pushback;
        payload[5] = n->streamFlags;
        storeInt16(payload + 6, n->column);
        break;
      // The fixnum goes in bytes 0-3 and the symbol flags in byte 8.
      default:  // FIXNUM, CHARACTER and the sizes of the vector types
        storeInt32(payload, n->fixnum);
        payload[8] = n->symbolFlags;
    }
    bytes_.insert(bytes_.end(), payload, payload + RECORD_PAYLOAD_BYTES);
  }

  void putBody(Node* n) {
    // Writes size + 1 bytes, so the terminating NUL is included.
    if (isType(n, STRING)) {
      const char* text = stringText(n);
      bytes_.insert(bytes_.end(), text, text + n->size + 1);
    } else if (isType(n, BIGNUM)) {
      // Writes size + 1 words, the sign word and then the digits, each low byte first.
      for (uint32_t i = 0; i <= n->size; i++) {
        put(uint8_t(bigWord(n, i)));
        put(uint8_t(bigWord(n, i) >> 8));
      }
    } else if (isType(n, FILE_STREAM) && n->fileIndex > 2) {
      putFileField(n->fileIndex);
    } else if (hasSlotBody(n)) {
      for (uint32_t i = 0; i < n->size; i++) putIndex(slot(n, i));
    }
  }

  // The stored name, NUL-padded to its field, then the current position.
  void putFileField(int fileSlot) {
    std::string name;
    long position = 0;
    // When the hook fails, the name is cleared and the field is written as NUL bytes only.
    if (!hooks_.describeFile(fileSlot, name, position)) name.clear();
    name.resize(IMAGE_FILE_NAME_FIELD, '\0');
    bytes_.insert(bytes_.end(), name.begin(), name.end());
    putInt32(int32_t(position));
  }

  const ImageHooks& hooks_;
  std::vector<SegmentRange> ranges_;
  ImageBytes bytes_;
};

}  // namespace

// Collecting first turns unreachable nodes FREE and may release segments. The Encoder must be
// built afterwards, because its ranges capture the segment list as it stands.
ImageBytes encodeImage(Node* packages, const ImageHooks& hooks) {
  collect();
  return Encoder(hooks).encode(packages);
}

}  // namespace koral
