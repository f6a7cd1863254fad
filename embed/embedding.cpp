// The embedding entry points: running the interpreter on a host and the status
// snapshot. Nothing thrown inside the core passes these edges.
#include <exception>

#include "eval/errors.h"
#include "eval/frames.h"
#include "eval/host_requests.h"
#include "eval/stacks.h"
#include "eval/toplevel.h"
#include "host/console.h"
#include "host/host.h"
#include "io/streams.h"
#include "memory/memory.h"
#include "memory/registry.h"

namespace koral {

namespace {

// Drops what a finished run leaves behind: the frames of its C++ activations,
// the roots into its heap and requests nobody served, so that another run can
// start in the same process.
void forgetRun() {
  frameChain = nullptr;
  resetSubsystems();
  clearHostRequests();
}

}  // namespace

int runInterpreter(Host& running, int argc, char** argv) noexcept {
  host = &running;
  int result = 1;
  try {
    forgetRun();
    result = lispMain(argc, argv);
  } catch (const std::exception& e) {
    running.showFatalMessage(e.what());
  } catch (...) {
    running.showFatalMessage("unexpected exit from the interpreter");
  }
  forgetRun();
  return result;
}

bool endedByFatalError() noexcept { return fatalEnd; }

StatusSnapshot statusSnapshot() noexcept {
  StatusSnapshot s;
  s.freeNodes = mem.freeNodeCount;
  s.totalBytes = mem.totalBytes;
  s.collections = mem.collectionCount;
  s.evalStackFree = int(evalStackTop - evalStack);
  s.argStackFree = int(argStack + ARG_STACK_SIZE - argStackTop);
  s.dribbling = transcriptSlot != -1;
  s.breakLevel = breakLevel;
  return s;
}

}  // namespace koral
