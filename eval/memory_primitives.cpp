// GC, EXPAND, ALLOC and ROOM.
#include <cstdio>

#include "eval/args.h"
#include "eval/primitives.h"
#include "io/streams.h"
#include "memory/memory.h"

namespace koral {

namespace {

// Limits a setting; the upper bound is tested on the value taken as unsigned,
// so a negative request yields the upper limit.
int32_t limited(int32_t value, int32_t low, int32_t high) {
  // The upper test is unsigned, so limited(-5, 1000, 41665) sees 4294967291 and returns 41665.
  // limited(500, 1000, 41665) returns 1000.
  if (uint32_t(value) > uint32_t(high)) return high;
  return value < low ? low : value;
}

}  // namespace

static Node* primGc() {
  noMoreArgs();
  collect();
  return NIL;
}

static Node* primExpand() {
  // The default is one segment. Adding stops at the first failure, and the result is the number
  // actually added; n <= 0 adds none.
  int32_t n = moreArgs() ? nextFixnumArg()->fixnum : 1;
  noMoreArgs();
  int32_t added = 0;
  while (added < n && addFreeSegment()) added++;
  return makeFixnum(added);
}

static Node* primAlloc() {
  int32_t n = nextFixnumArg()->fixnum;
  // The vector settings are optional. The free factor is read only when a vector segment size was
  // also given.
  if (moreArgs()) {
    int32_t v = nextFixnumArg()->fixnum;
    mem.vectorSegmentSize = limited(v, 1000, 999996);
    if (moreArgs()) {
      int32_t f = nextFixnumArg()->fixnum;
      // Unlike limited, a factor of zero or below becomes 1, not the upper limit.
      mem.vectorFreeFactor = f <= 0 ? 1 : limited(f, 1, 100);
    }
  }
  noMoreArgs();
  // The node segment size is set last, and its old value is the result.
  int32_t previous = mem.nodeSegmentSize;
  mem.nodeSegmentSize = limited(n, 1000, 41665);
  return makeFixnum(previous);
}

static Node* primRoom() {
  // One optional argument is accepted and ignored.
  if (moreArgs()) nextArg();
  noMoreArgs();
  // Used vector words plus free words give the total shown as vector nodes.
  long used = recountVectorSpace();
  char line[128];
  Node* out = standardOutput();
  snprintf(line, sizeof line, "Nodes:       %7ld  Free nodes:  %7ld  Segments:  %4d\n",
           mem.totalNodes, mem.freeNodeCount, mem.segmentCount);
  streamPutString(out, line);
  snprintf(line, sizeof line, "Vector nodes:%7ld  Vector free: %7ld  Vector segs:%3d\n",
           used + mem.vectorFreeWords, mem.vectorFreeWords, mem.vectorSegmentCount);
  streamPutString(out, line);
  snprintf(line, sizeof line, "Allocate:    %7d  Vec Allocate:%7d  Total:  %7ld\n",
           mem.nodeSegmentSize, mem.vectorSegmentSize, mem.totalBytes);
  streamPutString(out, line);
  // collectionTime is divided by 1000 for the seconds column.
  snprintf(line, sizeof line, "Collections: %7ld  Vec collect: %7ld  Time (sec):%4ld\n",
           mem.collectionCount, mem.vectorCollectionCount, mem.collectionTime / 1000);
  streamPutString(out, line);
  return NIL;
}

const PrimitiveRow primitiveRows[] = {
    {208, "GC", KIND_SUBR, primGc},
    {209, "EXPAND", KIND_SUBR, primExpand},
    {210, "ALLOC", KIND_SUBR, primAlloc},
    {211, "ROOM", KIND_SUBR, primRoom},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
