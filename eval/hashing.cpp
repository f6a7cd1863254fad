// hashNode and HASH.
#include "eval/hashing.h"

#include <cstring>

#include "eval/args.h"
#include "eval/primitives.h"
#include "io/packages.h"
#include "memory/memory.h"

namespace koral {

namespace {

unsigned flonumBits(double value) {
  float f = float(value);
  uint32_t bits;
  memcpy(&bits, &f, sizeof bits);
  return bits;
}

unsigned bignumDigitSum(const Node* n) {
  unsigned sum = 0;
  for (uint32_t i = 1; i <= n->size; i++) sum += bigWord(n, i);
  return sum;
}

// The class CLASS is the one object that is its own class.
bool isClassOfClasses(const Node* n) { return n->size > 0 && slot(n, 0) == n; }

// The walk into the slots of nested bodies. A body that is already being
// summed further out (a key that contains itself) adds nothing, so the walk
// ends; so do bodies nested deeper than DEPTH_LIMIT and, once VISIT_LIMIT
// slots have been hashed, every further body, which bounds the time a key
// sharing sub-structures many times over can take. Keys within these limits
// hash by their contents.
class SlotWalk {
 public:
  static constexpr int DEPTH_LIMIT = 100;
  static constexpr long VISIT_LIMIT = 1L << 24;

  unsigned hash(Node* node, unsigned size);

 private:
  unsigned slotSum(Node* body, unsigned size);
  bool mayEnter(const Node* body) const {
    if (depth_ == DEPTH_LIMIT || visits_ > VISIT_LIMIT) return false;
    for (int i = 0; i < depth_; i++)
      if (path_[i] == body) return false;
    return true;
  }

  const Node* path_[DEPTH_LIMIT];
  int depth_ = 0;
  long visits_ = 0;
};

unsigned SlotWalk::hash(Node* node, unsigned size) {
  // A car chain longer than the heap has nodes must be circular.
  long steps = 0;
  while (isType(node, CONS) || isType(node, UNNAMED_STREAM)) {
    node = node->car;
    if (++steps > mem.totalNodes) signalError("circular list");
  }
  switch (typeOfNode(node)) {
    case SUBR:
    case FSUBR:
      return node->index % size;
    case FIXNUM:
      return uint32_t(node->fixnum) % size;
    case FLONUM:
      return flonumBits(node->flonum) % size;
    case STRING:
      return hashText(stringText(node), size);
    case SYMBOL:
      return hashText(symbolNameText(node), size);
    case FILE_STREAM:
      return 0;
    case CHARACTER:
      return unsigned(node->code) % size;
    case BIGNUM:
      return bignumDigitSum(node) % size;
    case COMPLEX:
    case RATIO:
      return (hash(node->cdr, size) + hash(node->car, size)) % size;
    case OBJECT:
      if (isClassOfClasses(node)) return 123 % size;
      break;
    default:
      break;
  }
  return slotSum(node, size);
}

// Every other node: the sum over its slots, from the last to the first.
unsigned SlotWalk::slotSum(Node* body, unsigned size) {
  if (!mayEnter(body)) return 0;
  path_[depth_++] = body;
  unsigned sum = 0;
  for (uint32_t i = body->size; i > 0; i--) {
    visits_++;
    sum += hash(slot(body, i - 1), size);
  }
  depth_--;
  return sum % size;
}

}  // namespace

// Nothing here allocates.
unsigned hashNode(Node* node, unsigned size) { return SlotWalk().hash(node, size); }

static Node* primHash() {
  Node* expression = nextArg();
  Node* size = peekArg();
  if (!fixnump(size) || size->fixnum <= 0) badArgument(size);
  nextArg();
  noMoreArgs();
  return makeFixnum(int32_t(hashNode(expression, unsigned(size->fixnum))));
}

const PrimitiveRow primitiveRows[] = {
    {41, "HASH", KIND_SUBR, primHash},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
