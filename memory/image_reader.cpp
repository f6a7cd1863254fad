// Reading a workspace image. The whole image is checked before the heap is
// touched, so that nothing is built from an index, a type byte or a size that
// the file does not back up; then the heap is replaced and built from it.
#include <algorithm>
#include <cstring>

#include "memory/collector.h"
#include "memory/image.h"
#include "memory/image_layout.h"
#include "memory/memory.h"
#include "memory/registry.h"
#include "memory/vector_space.h"

namespace koral {

namespace {

// No index beyond what the heap could ever hold is accepted.
constexpr long MAX_NODE_INDEX = HEAP_LIMIT_BYTES / long(sizeof(Node));
// One stored file: the name in IMAGE_FILE_NAME_FIELD bytes, then its position as a 4-byte integer.
constexpr size_t FILE_FIELD_BYTES = IMAGE_FILE_NAME_FIELD + 4;

// FREE is not listed: in the record stream it marks an index jump or the end, never a node.
bool isKnownType(uint8_t type) {
  switch (type) {
    case SUBR:
    case FSUBR:
    case FIXNUM:
    case FLONUM:
    case STRING:
    case FILE_STREAM:
    case CHARACTER:
    case BIGNUM:
    case CONS:
    case COMPLEX:
    case RATIO:
    case UNNAMED_STREAM:
    case SYMBOL:
    case OBJECT:
    case ARRAY:
    case CLOSURE:
    case STRUCT:
    case PACKAGE:
      return true;
    default:
      return false;
  }
}

bool hasSlots(uint8_t type) { return type & SLOT_BODY_BIT; }

// Records are built in strictly increasing index order, which find's binary search depends on.
struct Record {
  long index;
  uint8_t type;
  size_t fields;  // offset of the pair's two indices or of the 16 payload bytes
  size_t body;    // offset of the body, where the type has one
  uint32_t size;  // characters, digits or slots
};

// Thrown inside the check when the image is found wanting.
struct Defect {
  ImageCheck kind;
};

class ImageParser {
 public:
  ImageParser(const ImageBytes& bytes, const ImageHooks& hooks) : bytes_(bytes), hooks_(hooks) {}

  // header_[0] re-reads the format number, since position_ starts at 0. Trailing bytes give
  // TooLong before any reference is checked; every other defect is thrown as a Defect and returned
  // as its kind.
  ImageCheck check() {
    if (bytes_.size() < 4) return ImageCheck::Corrupted;
    if (loadInt32(bytes_.data()) != hooks_.formatNumber) return ImageCheck::WrongFormat;
    try {
      readHeader();
      readRecords();
      readBodies();
      if (position_ != bytes_.size()) return ImageCheck::TooLong;
      checkReferences();
      checkShapes();
    } catch (const Defect& defect) {
      return defect.kind;
    }
    return ImageCheck::Valid;
  }

  Node* install() {
    // Nothing is rooted until the caller has the package list.
    CollectionPause pause;
    closeStreamFiles();
    initImageHeap();
    resetSubsystems();
    if (!reserveVectorSpace(bodyWordsNeeded())) memoryFatalError("insufficient vector space");
    nodes_.reserve(records_.size());
    for (const Record& r : records_) {
      Node* n = nodeAtImageIndex(r.index);
      if (!n) memoryFatalError("insufficient memory - segment");
      nodes_.push_back(n);
    }
    for (size_t i = 0; i < records_.size(); i++) fillNode(records_[i], nodes_[i]);
    for (size_t i = 0; i < records_.size(); i++) fillBody(records_[i], nodes_[i]);
    // header_[1] is the unbound marker and header_[2] the package list; NIL is rebuilt as a
    // special constant symbol whose slots from SYM_FUNCTION on come from header_[2 + slot].
    unboundMarker = nodeFor(header_[1]);
    nilNode.bits = SYMBOL;
    nilNode.symbolFlags = SYM_SPECIAL | SYM_CONSTANT;
    attachBody(&nilNode, SYM_PACKAGE + 1);
    for (int i = SYM_FUNCTION; i <= SYM_PACKAGE; i++) setSlot(&nilNode, i, nodeFor(header_[2 + i]));
    return nodeFor(header_[2]);
  }

 private:
  // Reading with bounds: running out of bytes is a defect.
  const uint8_t* take(size_t n) {
    // Written as a subtraction, which cannot overflow because position_ never passes the size.
    if (bytes_.size() - position_ < n) throw Defect{ImageCheck::Corrupted};
    const uint8_t* p = bytes_.data() + position_;
    position_ += n;
    return p;
  }
  int32_t takeInt32() { return loadInt32(take(4)); }
  [[noreturn]] static void corrupted() { throw Defect{ImageCheck::Corrupted}; }

  void readHeader() {
    for (int32_t& field : header_) field = takeInt32();
  }

  // A FREE byte is followed by an index: 0 ends the records, any other index moves the next record
  // there. With records at 2 to 641 and then FREE 700, the next record gets index 700 and 642 to
  // 699 stay without records.
  void readRecords() {
    long index = FIRST_NODE_INDEX;
    for (;;) {
      uint8_t type = *take(1);
      if (type == FREE) {
        long next = takeInt32();
        if (next == 0) return;
        if (next < index || next > MAX_NODE_INDEX) corrupted();
        index = next;
        continue;
      }
      if (index > MAX_NODE_INDEX || !isKnownType(type)) corrupted();
      Record r{index++, type, position_, 0, 0};
      // A pair stores its car and cdr indices, four bytes each; any other node stores sixteen
      // payload bytes.
      take(isPairType(type) ? 8 : RECORD_PAYLOAD_BYTES);
      checkPayload(r);
      records_.push_back(r);
    }
  }

  void checkPayload(Record& r) {
    const uint8_t* p = bytes_.data() + r.fields;
    int32_t value = isPairType(r.type) ? 0 : loadInt32(p);
    // Indices 2 to 385 must be fixnums and 386 to 641 characters: index 2 gives shared 0 and must
    // hold -128; index 386 gives shared 384 and must hold character 0.
    long shared = r.index - FIRST_NODE_INDEX;
    if (shared < SHARED_FIXNUMS) {
      if (r.type != FIXNUM || value != shared - 128) corrupted();
    } else if (shared < SHARED_FIXNUMS + SHARED_CHARACTERS) {
      if (r.type != CHARACTER || value != shared - SHARED_FIXNUMS) corrupted();
    }
    switch (r.type) {
      case SUBR:
      case FSUBR:
        // A primitive's index is at payload byte 4 and its multiple-values flag at byte 6;
        // together they must name a handler.
        if (!hooks_.primitiveHandler(loadInt16(p + 4), NodeType(r.type), p[6] != 0)) corrupted();
        break;
      case FILE_STREAM:
        // -1 marks a closed stream; 0 to 12 are the file table slots.
        if (value < -1 || value > 12) corrupted();
        break;
      case STRING:
      case BIGNUM:
      case SYMBOL:
      case OBJECT:
      case ARRAY:
      case CLOSURE:
      case STRUCT:
      case PACKAGE:
        // A negative stored size becomes a huge unsigned one, which checkSize then rejects.
        r.size = uint32_t(value);
        checkSize(r);
        break;
      default:
        break;
    }
  }

  void checkSize(const Record& r) {
    // The extra word is the body header that bodyWordsNeeded also counts.
    if (bodyWords(NodeType(r.type), r.size) + 1 > MAX_VECTOR_WORDS) corrupted();
    bool fits = true;
    switch (r.type) {
      case SYMBOL:
        fits = r.size == SYM_PACKAGE + 1;
        break;
      case PACKAGE:
        fits = r.size == PACKAGE_SIZE;
        break;
      case CLOSURE:
        fits = r.size == CLOSURE_SIZE;
        break;
      case OBJECT:
      case STRUCT:
        fits = r.size >= 1;
        break;
      default:
        break;
    }
    if (!fits) corrupted();
  }

  // Bodies follow all the records, in the same order: a string takes size bytes plus a terminating
  // 0, a bignum size + 1 16-bit words, a file stream past slot 2 its name field, a slot body 4
  // bytes per slot.
  void readBodies() {
    for (Record& r : records_) {
      r.body = position_;
      if (r.type == STRING) {
        if (take(size_t(r.size) + 1)[r.size] != 0) corrupted();
      } else if (r.type == BIGNUM) {
        take(2 * size_t(r.size) + 2);
      } else if (r.type == FILE_STREAM && fileIndexOf(r) > 2) {
        take(FILE_FIELD_BYTES);
      } else if (hasSlots(r.type)) {
        take(4 * size_t(r.size));
      }
    }
  }

  int32_t fileIndexOf(const Record& r) const { return loadInt32(bytes_.data() + r.fields); }

  // The record of an index, or null; NIL (0) has none.
  const Record* find(long index) const {
    auto at = std::lower_bound(records_.begin(), records_.end(), index,
                               [](const Record& r, long i) { return r.index < i; });
    return at != records_.end() && at->index == index ? &*at : nullptr;
  }
  // The type behind an index: NIL is a symbol; anything else must have a record.
  uint8_t typeAt(long index) const {
    // Index 0 is NIL, which needs no record; any other index without a record is a defect.
    if (index == 0) return SYMBOL;
    const Record* r = find(index);
    if (!r) corrupted();
    return r->type;
  }
  long slotIndex(const Record& r, uint32_t i) const {
    return loadInt32(bytes_.data() + r.body + 4 * size_t(i));
  }
  long carIndex(const Record& r) const { return loadInt32(bytes_.data() + r.fields); }
  long cdrIndex(const Record& r) const { return loadInt32(bytes_.data() + r.fields + 4); }

  void checkReferences() {
    // Header integer 0 is the format number, not an index.
    for (int i = 1; i < HEADER_INTEGERS; i++) typeAt(header_[i]);
    for (const Record& r : records_) {
      if (isPairType(r.type)) {
        typeAt(carIndex(r));
        typeAt(cdrIndex(r));
      } else if (hasSlots(r.type)) {
        for (uint32_t i = 0; i < r.size; i++) typeAt(slotIndex(r, i));
      }
    }
  }

  bool isInteger(long index) const {
    uint8_t t = typeAt(index);
    return t == FIXNUM || t == BIGNUM;
  }
  bool isReal(long index) const { return isInteger(index) || typeAt(index) == RATIO || typeAt(index) == FLONUM; }

  // Walks a list that must end in NIL within as many steps as there are
  // records, every element of the given type (0: any).
  void checkList(long index, uint8_t elementType) const {
    // A list that ends in NIL has no more conses than there are records, so more steps than that
    // means a cycle.
    for (size_t steps = 0; index != 0; steps++) {
      const Record* cell = find(index);
      if (!cell || cell->type != CONS || steps > records_.size()) corrupted();
      if (elementType && typeAt(carIndex(*cell)) != elementType) corrupted();
      index = cdrIndex(*cell);
    }
  }

  // What the interpreter walks without checking types or circularity.
  void checkShapes() const {
    // The unbound marker must be a symbol, NIL's name a string, and the package list a list of
    // packages.
    if (typeAt(header_[1]) != SYMBOL || typeAt(header_[2 + SYM_NAME]) != STRING) corrupted();
    checkList(header_[2], PACKAGE);
    for (const Record& r : records_) {
      switch (r.type) {
        case SYMBOL:
          if (typeAt(slotIndex(r, SYM_NAME)) != STRING) corrupted();
          break;
        case PACKAGE:
          checkPackage(r);
          break;
        case RATIO:
          if (!isInteger(carIndex(r)) || !isInteger(cdrIndex(r))) corrupted();
          break;
        case COMPLEX:
          if (!isReal(carIndex(r)) || !isReal(cdrIndex(r))) corrupted();
          break;
        case UNNAMED_STREAM:
          checkQueue(r);
          break;
        default:
          break;
      }
    }
  }

  void checkPackage(const Record& r) const {
    // Both symbol tables must be arrays of exactly PACKAGE_BUCKETS buckets, each bucket a list of
    // symbols.
    for (int table : {PK_INTERNAL, PK_EXTERNAL}) {
      const Record* buckets = find(slotIndex(r, table));
      if (!buckets || buckets->type != ARRAY || buckets->size != PACKAGE_BUCKETS) corrupted();
      for (uint32_t i = 0; i < PACKAGE_BUCKETS; i++) checkList(slotIndex(*buckets, i), SYMBOL);
    }
    checkList(slotIndex(r, PK_NAMES), STRING);
    checkList(slotIndex(r, PK_SHADOWING), SYMBOL);
    checkList(slotIndex(r, PK_USES), PACKAGE);
    checkList(slotIndex(r, PK_USED_BY), PACKAGE);
  }

  // A string stream's queue: its characters as a list in car, its last cons
  // in cdr (both NIL when empty).
  void checkQueue(const Record& r) const {
    long first = carIndex(r);
    checkList(first, CHARACTER);
    long last = 0;
    // find cannot fail here, because checkList has just walked the same cells.
    for (long cell = first; cell != 0; cell = cdrIndex(*find(cell))) last = cell;
    if (cdrIndex(r) != last) corrupted();
  }

  size_t bodyWordsNeeded() const {
    // NIL's body is counted here; each body needs its words plus one header word.
    size_t words = 1 + SYM_PACKAGE + 1;  // NIL's body
    for (const Record& r : records_)
      if (r.type == STRING || r.type == BIGNUM || hasSlots(r.type))
        words += 1 + bodyWords(NodeType(r.type), r.size);
    return words;
  }

  Node* nodeFor(long index) const {
    if (index == 0) return NIL;
    // Used only after the checks, so find always has a record for a nonzero index.
    return nodes_[size_t(find(index) - records_.data())];
  }

  void fillNode(const Record& r, Node* n) {
    const uint8_t* p = bytes_.data() + r.fields;
    // Clearing the node first drops any old mark bit and leftover fields; bits then holds only the
    // type.
    memset(static_cast<void*>(n), 0, sizeof(Node));
    n->bits = r.type;
    if (isPairType(r.type)) {
      n->car = nodeFor(carIndex(r));
      n->cdr = nodeFor(cdrIndex(r));
      return;
    }
    switch (r.type) {
      case FLONUM:
        memcpy(&n->flonum, p, sizeof n->flonum);
        break;
      case SUBR:
      case FSUBR:
        n->index = loadInt16(p + 4);
        n->pushback = p[6] != 0;
        n->handler = hooks_.primitiveHandler(n->index, NodeType(r.type), n->pushback);
        break;
      case FILE_STREAM:
        n->fileIndex = loadInt32(p);
        n->pushback = p[4];
        n->streamFlags = p[5];
        n->column = loadInt16(p + 6);
        break;
      default:
        n->fixnum = loadInt32(p);
        // The first four payload bytes are kept whole; a symbol's flags come from payload byte 8.
        if (r.type == SYMBOL) n->symbolFlags = p[8];
    }
  }

  void fillBody(const Record& r, Node* n) {
    const uint8_t* p = bytes_.data() + r.body;
    if (r.type == STRING) {
      attachBody(n, r.size);
      memcpy(stringBytes(n), p, r.size + 1);
    } else if (r.type == BIGNUM) {
      attachBody(n, r.size);
      for (uint32_t i = 0; i <= r.size; i++) setBigWord(n, i, loadInt16(p + 2 * i));
    } else if (hasSlots(r.type)) {
      attachBody(n, r.size);
      for (uint32_t i = 0; i < r.size; i++) setSlot(n, i, nodeFor(slotIndex(r, i)));
    } else if (r.type == FILE_STREAM && n->fileIndex > 2) {
      reopenFile(n, p);
    }
  }

  // Opens a stream's file again, for update if it was written, at its saved
  // position unless the file has become shorter; closed when it is gone.
  void reopenFile(Node* n, const uint8_t* field) {
    const char* name = reinterpret_cast<const char*>(field);
    // A name may fill the whole field without a terminating 0, so its length is bounded; an empty
    // name leaves the stream closed (-1).
    std::string path(name, strnlen(name, IMAGE_FILE_NAME_FIELD));
    long position = loadInt32(field + IMAGE_FILE_NAME_FIELD);
    n->fileIndex = path.empty() ? -1
                                : hooks_.reopenFile(path, n->streamFlags & SF_BINARY,
                                                    n->streamFlags & SF_WRITABLE, position);
  }

  // References only: a parser must not outlive the bytes and hooks it was built from.
  const ImageBytes& bytes_;
  const ImageHooks& hooks_;
  size_t position_ = 0;
  int32_t header_[HEADER_INTEGERS] = {};
  std::vector<Record> records_;
  std::vector<Node*> nodes_;
};

}  // namespace

ImageCheck checkImage(const ImageBytes& bytes, const ImageHooks& hooks) {
  return ImageParser(bytes, hooks).check();
}

Node* installImage(const ImageBytes& bytes, const ImageHooks& hooks) {
  ImageParser parser(bytes, hooks);
  // The image is checked again here, so that install builds only from bytes that check has passed.
  ImageCheck check = parser.check();
  if (check == ImageCheck::TooLong) memoryFatalError("image file corrupted--too long");
  if (check != ImageCheck::Valid) memoryFatalError("image file corrupted");
  return parser.install();
}

}  // namespace koral
