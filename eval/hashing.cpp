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

}  // namespace

unsigned hashNode(Node* node, unsigned size) {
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
      return (hashNode(node->cdr, size) + hashNode(node->car, size)) % size;
    case OBJECT:
      if (isClassOfClasses(node)) return 123 % size;
      break;
    default:
      break;
  }
  // Every other node: the sum over its slots. Nothing here allocates; the
  // protection only bounds the depth of nested (or self-containing) bodies.
  Protect p(node);
  unsigned sum = 0;
  for (uint32_t i = node->size; i > 0; i--) sum += hashNode(slot(node, i - 1), size);
  return sum % size;
}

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
