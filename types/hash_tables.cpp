// MAKE-HASH-TABLE, GETHASH, REMHASH, CLRHASH, HASH-TABLE-COUNT and MAPHASH.
#include "types/hash_tables.h"

#include "eval/args.h"
#include "eval/equality.h"
#include "eval/evaluator.h"
#include "eval/hashing.h"
#include "eval/primitives.h"
#include "eval/symbols.h"
#include "types/lists.h"

namespace koral {

namespace {

// Slot 0 holds the type, slot 1 the test, the buckets follow.
constexpr uint32_t TEST_SLOT = 1;
constexpr uint32_t FIRST_BUCKET = 2;
constexpr int32_t DEFAULT_SIZE = 31;

Node* nextTableArg() {
  Node* table = peekArg();
  if (!isHashTable(table)) badArgument(table);
  return nextArg();
}

uint32_t bucketOf(Node* key, const Node* table) {
  return FIRST_BUCKET + hashNode(key, table->size - FIRST_BUCKET);
}

// The first pair of the key's bucket (bucketOf) whose car the table's test
// accepts with the key, (test key car); NIL when there is none. Elements that are not
// pairs are skipped. A test that changes the table meanwhile does no harm:
// the walk goes on along the cells it has reached.
Node* findPair(Node* key, Node* table, uint32_t bucket) {
  Node* test = slot(table, TEST_SLOT);
  Node* cell = slot(table, bucket);
  Node* pair = NIL;
  Protect p(key, test, cell, pair);
  // EQL, the usual test, is computed directly and calls nothing.
  bool eql = test == symFunction(sym::EQL);
  CycleCount cycle;
  for (; consp(cell); cell = cell->cdr) {
    cycle.step();
    pair = cell->car;
    if (!consp(pair)) continue;
    if (eql ? eqlNodes(key, pair->car) : testTwo(key, pair->car, test, NIL)) return pair;
  }
  return NIL;
}

// Unlinks the first cell of the bucket that holds the pair; the walk calls
// nothing, so it sees the bucket as it is now.
void unlinkPair(Node* table, uint32_t bucket, Node* pair) {
  Node* previous = NIL;
  CycleCount cycle;
  for (Node* cell = slot(table, bucket); consp(cell); previous = cell, cell = cell->cdr) {
    cycle.step();
    if (cell->car != pair) continue;
    if (previous == NIL)
      setSlot(table, bucket, cell->cdr);
    else
      setCdr(previous, cell->cdr);
    return;
  }
}

}  // namespace

bool isHashTable(const Node* n) {
  return isType(n, STRUCT) && n->size > FIRST_BUCKET && slot(n, 0) == sym::T_HASH_TABLE;
}

void putHash(Node* key, Node* table, Node* value) {
  Protect p(key, table, value);
  uint32_t bucket = bucketOf(key, table);
  Node* pair = findPair(key, table, bucket);
  if (pair != NIL) {
    setCdr(pair, value);
    return;
  }
  pair = cons(key, value);
  Node* chain = cons(pair, slot(table, bucket));
  setSlot(table, bucket, chain);
}

static Node* primMakeHashTable() {
  int32_t size = DEFAULT_SIZE;
  Node* sizeArg;
  if (keywordArg(sym::K_SIZE, sizeArg)) {
    if (!fixnump(sizeArg) || sizeArg->fixnum <= 0) badArgument(sizeArg);
    size = sizeArg->fixnum;
  }
  // The test stays an argument of this call, rooted in its frame.
  Node* test = symFunction(sym::EQL);
  keywordArg(sym::K_TEST, test);
  finishKeywordArgs();
  Node* table = makeStruct(sym::T_HASH_TABLE, uint32_t(size) + 1);
  setSlot(table, TEST_SLOT, test);
  return table;
}

static Node* primGethash() {
  Node* key = nextArg();
  Node* table = nextTableArg();
  Node* deflt = optionalArg(NIL);
  noMoreArgs();
  Node* pair = findPair(key, table, bucketOf(key, table));
  valueCount = 2;
  valueArray[0] = pair == NIL ? deflt : pair->cdr;
  valueArray[1] = pair == NIL ? NIL : symT;
  return valueArray[0];
}

static Node* primRemhash() {
  Node* key = nextArg();
  Node* table = nextTableArg();
  noMoreArgs();
  uint32_t bucket = bucketOf(key, table);
  Node* pair = findPair(key, table, bucket);
  if (pair == NIL) return NIL;
  unlinkPair(table, bucket, pair);
  return symT;
}

static Node* primClrhash() {
  Node* table = nextTableArg();
  noMoreArgs();
  for (uint32_t b = FIRST_BUCKET; b < table->size; b++) setSlot(table, b, NIL);
  return table;
}

static Node* primHashTableCount() {
  Node* table = nextTableArg();
  noMoreArgs();
  long count = 0;
  for (uint32_t b = FIRST_BUCKET; b < table->size; b++) {
    CycleCount cycle;
    for (Node* cell = slot(table, b); consp(cell); cell = cell->cdr) {
      cycle.step();
      count++;
    }
  }
  return makeFixnum(int32_t(count));
}

// Buckets from the last to the first, each from its front. The next cell is
// taken before the call, so the function may remove the entry it is given.
static Node* primMaphash() {
  Node* function = nextArg();
  Node* table = nextTableArg();
  noMoreArgs();
  Node* cell = NIL;
  Node* next = NIL;
  Protect p(cell, next);
  for (uint32_t b = table->size; b-- > FIRST_BUCKET;) {
    CycleCount cycle;
    for (cell = slot(table, b); consp(cell); cell = next) {
      cycle.step();
      next = cell->cdr;
      Node* pair = cell->car;
      if (consp(pair)) applyToTwo(function, pair->car, pair->cdr);
    }
  }
  return NIL;
}

const PrimitiveRow primitiveRows[] = {
    {366, "GETHASH", KIND_SUBR | KIND_MV, primGethash},
    {367, "REMHASH", KIND_SUBR, primRemhash},
    {368, "MAKE-HASH-TABLE", KIND_SUBR, primMakeHashTable},
    {369, "CLRHASH", KIND_SUBR, primClrhash},
    {370, "MAPHASH", KIND_SUBR, primMaphash},
    {371, "HASH-TABLE-COUNT", KIND_SUBR, primHashTableCount},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
