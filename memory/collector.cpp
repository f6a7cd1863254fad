// The collector: marks from the roots (pointer reversal for list structure, a
// work list for the slots of bodies), compacts VectorSpace, sweeps the nodes.
#include "memory/collector.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "memory/memory.h"
#include "memory/protect.h"
#include "memory/registry.h"
#include "memory/vector_space.h"

namespace koral {

namespace {

bool inCollection = false;
std::vector<Node*> pendingBodies;


inline bool isPair(const Node* n) { return isPairType(n->bits & TYPE_MASK); }

// A free node reachable from the roots is a node used after it became garbage.
// Under GC torture, which holds freed nodes back from reuse, that is reported.
[[noreturn]] void reachedFreeNode(const Node* n) {
  fprintf(stderr, "GC torture: a freed node (%p) is reachable from the roots\n",
          static_cast<const void*>(n));
  abort();
}

inline void checkLive(const Node* n) {
  if (gcTorture && isType(n, FREE)) reachedFreeNode(n);
}

// Marks the slots of a body: leaves are marked at once, the rest later.
void scanBody(Node* n) {
  if (!n->slots) return;
  for (uint32_t i = 0; i < n->size; i++) {
    Node* slot = n->slots[i];
    if (slot == NIL) continue;
    checkLive(slot);
    if ((slot->bits & MARK_BIT) || (slot->bits & TYPE_MASK) < CONS)
      slot->bits |= MARK_BIT;
    else
      pendingBodies.push_back(slot);
  }
}

// Deutsch-Schorr-Waite marking of one root: pairs are traversed by reversing
// their pointers, so lists of any length need no stack.
void markTree(Node* root) {
  Node* previous = NIL;
  Node* current = root;
  for (;;) {
    // Descend.
    while (!(current->bits & MARK_BIT)) {
      checkLive(current);
      current->bits |= MARK_BIT;
      if (!isPair(current)) {
        if (hasSlotBody(current)) scanBody(current);
        break;
      }
      if (current->car == NIL) {
        if (current->cdr == NIL) break;
        Node* next = current->cdr;
        current->cdr = previous;
        previous = current;
        current = next;
      } else {
        Node* next = current->car;
        current->car = previous;
        current->bits |= CAR_BIT;
        previous = current;
        current = next;
      }
    }
    // Ascend until a pending cdr is found or the root is done.
    for (;;) {
      if (previous == NIL) return;
      if (previous->bits & CAR_BIT) {
        previous->bits &= ~CAR_BIT;
        Node* parent = previous->car;
        previous->car = current;
        if (previous->cdr != NIL) {
          Node* next = previous->cdr;
          previous->cdr = parent;
          current = next;
          break;
        }
        current = previous;
        previous = parent;
      } else {
        Node* parent = previous->cdr;
        previous->cdr = current;
        current = previous;
        previous = parent;
      }
    }
  }
}

void markPendingBodies() {
  while (!pendingBodies.empty()) {
    Node* n = pendingBodies.back();
    pendingBodies.pop_back();
    markTree(n);
  }
}

void markRoots() {
  markRoot(unboundMarker);
  markRoot(carvingOwner);
  for (Node*** p = evalStackTop; p < evalStackBase(); p++) markRoot(**p);
  markRegisteredRoots();
  // NIL itself last: its slots (print name, package) are reached through it.
  nilNode.bits &= ~MARK_BIT;
  nilNode.bits |= MARK_BIT;
  scanBody(&nilNode);
  markPendingBodies();
}

long millisecondsSince(std::chrono::steady_clock::time_point start) {
  auto elapsed = std::chrono::steady_clock::now() - start;
  return long(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

}  // namespace

Node* carvingOwner = nullptr;

void markRoot(Node* root) {
  if (!root || root == NIL) return;
  markTree(root);
  markPendingBodies();
}

bool collecting() { return inCollection; }

CollectionPause::CollectionPause() : saved_(inCollection) { inCollection = true; }
CollectionPause::~CollectionPause() { inCollection = saved_; }

void collect() {
  if (inCollection) return;
  auto start = std::chrono::steady_clock::now();
  {
    // Allocation from here on grows the heap instead of collecting. A report
    // that fails (a closed *DEBUG-IO*) leaves by an error; the guard resets.
    CollectionPause pause;
    notifyCollectionStarting();
    markRoots();
    compactVectorSpace();
    sweepSegments();
    nilNode.bits &= ~MARK_BIT;
    mem.collectionCount++;
  }
  runCollectionHook();  // ordinary code, which may itself collect
  CollectionPause pause;
  notifyCollectionFinished();
  mem.collectionTime += millisecondsSince(start);
}

}  // namespace koral
