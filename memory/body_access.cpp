// The out-of-line parts of body access: slot copies and the checks of the
// checked build.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "memory/node.h"

namespace koral {

// Returns before any check when count is 0, since toIndex + count - 1 would wrap around for an
// unsigned index of 0; otherwise only the last index of each range is checked, and memmove keeps
// the copy correct when both ranges lie in the same body and overlap.
void moveSlots(Node* to, uint32_t toIndex, const Node* from, uint32_t fromIndex, uint32_t count) {
  if (count == 0) return;
  checkSlotAccess(to, toIndex + count - 1);
  checkSlotAccess(from, fromIndex + count - 1);
  memmove(to->slots + toIndex, from->slots + fromIndex, count * sizeof(Node*));
}

#ifdef KORAL_CHECKED

namespace {

// Reports what was accessed, the node, its type and size, then aborts; a null node is reported
// with type -1 and size 0.
[[noreturn]] void accessFault(const char* what, const Node* n, uint32_t i) {
  fprintf(stderr, "checked build: bad %s access to node %p (type %d, size %u) at index %u\n", what,
          static_cast<const void*>(n), n ? typeOfNode(n) : -1, n ? n->size : 0, i);
  abort();
}

}  // namespace

void checkSlotAccess(const Node* n, uint32_t i) {
  if (!n || !hasSlotBody(n) || !n->slots || i >= n->size) accessFault("slot", n, i);
}

// The index may equal size here, which reaches the terminating byte that makeStringOfLength writes
// at position n; bignums likewise allow index size.
void checkStringAccess(const Node* n, uint32_t i) {
  if (!n || !isType(n, STRING) || !n->chars || i > n->size) accessFault("string", n, i);
}

void checkBignumAccess(const Node* n, uint32_t i) {
  if (!n || !isType(n, BIGNUM) || !n->bigWords || i > n->size) accessFault("bignum", n, i);
}

#endif

}  // namespace koral
