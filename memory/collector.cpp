// The collector: marks from the roots (pointer reversal for list structure, a
// work list for the slots of bodies), compacts VectorSpace, sweeps the nodes.
#include "memory/collector.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "eval/evaluator.h"
#include "eval/frames.h"
#include "eval/stacks.h"
#include "eval/symbols.h"
#include "host/console.h"
#include "io/streams.h"
#include "memory/memory.h"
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

void mark(Node* root) {
  if (!root || root == NIL) return;
  markTree(root);
  while (!pendingBodies.empty()) {
    Node* n = pendingBodies.back();
    pendingBodies.pop_back();
    markTree(n);
  }
}

void markRoots() {
  mark(packageList);
  mark(variableEnvironment);
  mark(functionEnvironment);
  mark(dynamicBindings);
  mark(unboundMarker);
  mark(jumpValue);
  for (Node*** p = evalStackTop; p < evalStackBase(); p++) mark(**p);
  for (Node** p = argStack; p < argStackTop; p++) mark(*p);
  for (int i = 0; i < valueCount; i++) mark(valueArray[i]);
  for (ContextFrame* f = frameChain; f; f = f->link) {
    mark(f->data);
    mark(f->marker);
    mark(f->savedVariables);
    mark(f->savedFunctions);
    mark(f->savedDynamics);
  }
  // NIL itself last: its slots (print name, package) are reached through it.
  nilNode.bits &= ~MARK_BIT;
  nilNode.bits |= MARK_BIT;
  scanBody(&nilNode);
  while (!pendingBodies.empty()) {
    Node* n = pendingBodies.back();
    pendingBodies.pop_back();
    markTree(n);
  }
}

bool variableSet(Node* symbol) {
  if (!symbol) return false;
  Node* v = symValue(symbol);
  return v != NIL && v != unboundMarker;
}

void writeDebug(const char* text) { streamPutString(debugIo(), text); }

// Calls the hook with *GC-HOOK* bound to NIL. The variable is cleared before
// the binding record is allocated, so collections on the way (every allocation
// collects under GC torture) never call the hook again.
void runHook(Node* hook) {
  Node* mark = dynamicBindings;
  Protect p(hook, mark);
  setSymValue(sym::GC_HOOK, NIL);
  Node* saved = cons(sym::GC_HOOK, hook);
  dynamicBindings = cons(saved, dynamicBindings);
  Node* total = makeFixnum(int32_t(mem.totalNodes));
  Protect q(total);
  Node* freeCount = makeFixnum(int32_t(mem.freeNodeCount));
  applyToTwo(hook, total, freeCount);
  unwindBindings(mark);
}

}  // namespace

bool collecting() { return inCollection; }

void collect() {
  if (inCollection) return;
  long start = clockMillis();
  bool verbose = variableSet(sym::GC_FLAG);
  char text[64];
  // Allocation from here on grows the heap instead of collecting. A report
  // that fails (a closed *DEBUG-IO*) leaves by an error; the guard resets.
  struct Flag {
    Flag() { inCollection = true; }
    ~Flag() { inCollection = false; }
  } flag;
  if (verbose) {
    freshLine(debugIo());
    snprintf(text, sizeof text, "[ gc: total %ld, ", mem.totalNodes);
    writeDebug(text);
  }
  markRoots();
  compactVectorSpace();
  sweepSegments(closeFileSlot);
  nilNode.bits &= ~MARK_BIT;
  mem.collectionCount++;
  if (variableSet(sym::GC_HOOK)) {
    inCollection = false;  // the hook is ordinary Lisp code
    runHook(symValue(sym::GC_HOOK));
    inCollection = true;
  }
  if (verbose) {
    snprintf(text, sizeof text, "%ld free ]\n", mem.freeNodeCount);
    writeDebug(text);
  }
  mem.collectionTime += clockMillis() - start;
  updateStatus();
}

}  // namespace koral
