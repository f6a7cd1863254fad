// What the evaluator provides to object memory: its error routines, the
// *GC-FLAG* report and *GC-HOOK* around each collection, the status text, and
// the closing of files whose streams became unreachable.
#include <cstdio>

#include "eval/errors.h"
#include "eval/evaluator.h"
#include "eval/stacks.h"
#include "eval/symbols.h"
#include "eval/toplevel.h"
#include "host/console.h"
#include "io/streams.h"
#include "memory/memory.h"
#include "memory/registry.h"

namespace koral {

namespace {

bool variableSet(Node* symbol) {
  if (!symbol) return false;
  Node* v = symValue(symbol);
  return v != NIL && v != unboundMarker;
}

// Whether the collection under way reports on *DEBUG-IO*: decided when it
// starts, so that the hook cannot leave a report half written.
bool reporting = false;

void writeDebug(const char* text) { streamPutString(debugIo(), text); }

void collectionStarting() {
  reporting = variableSet(sym::GC_FLAG);
  if (!reporting) return;
  freshLine(debugIo());
  char text[64];
  snprintf(text, sizeof text, "[ gc: total %ld, ", mem.totalNodes);
  writeDebug(text);
}

// Calls the hook with *GC-HOOK* bound to NIL. The variable is cleared before
// the binding record is allocated, so collections on the way (every allocation
// collects under GC torture) never call the hook again.
void collectionHook() {
  if (!variableSet(sym::GC_HOOK)) return;
  Node* hook = symValue(sym::GC_HOOK);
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

void collectionFinished() {
  if (reporting) {
    reporting = false;
    char text[64];
    snprintf(text, sizeof text, "%ld free ]\n", mem.freeNodeCount);
    writeDebug(text);
  }
  updateStatus();
}

// Nobody is left to tell when the file of an unreachable stream fails to close.
void closeUnreachableStream(int slot) { closeFileSlot(slot); }

const MemoryServicesInstallation installation{{
    signalError,
    signalAbortError,
    fatalError,
    evaluationStackOverflow,
    collectionStarting,
    collectionHook,
    collectionFinished,
    closeUnreachableStream,
}};

}  // namespace

}  // namespace koral
