// The queue of host requests and how the core carries each one out.
#include "eval/host_requests.h"

#include <csignal>
#include <deque>

#include "eval/errors.h"
#include "eval/evaluator.h"
#include "eval/frames.h"
#include "eval/toplevel.h"
#include "eval/workspace.h"
#include "host/console.h"
#include "io/loader.h"
#include "io/streams.h"
#include "memory/memory.h"

namespace koral {

namespace {

// Requests posted from window handlers, oldest first. The break asked for by a
// signal handler is a separate flag: a signal handler may not touch the queue.
std::deque<Request> queue;
volatile std::sig_atomic_t interruptPending = 0;

bool takeRequest(Request& request) {
  if (interruptPending) {
    interruptPending = 0;
    request = {RequestKind::BreakLoop, {}};
    return true;
  }
  if (queue.empty()) return false;
  request = std::move(queue.front());
  queue.pop_front();
  return true;
}

void toggleTranscript(const std::string& path) {
  if (path.empty()) {
    if (transcriptSlot >= 0) closeFileSlot(transcriptSlot);
    transcriptSlot = -1;
  } else if (transcriptSlot < 0) {
    int slot = openFileSlot(path.c_str(), "w");
    transcriptSlot = slot >= 0 ? slot : -1;
  }
  updateStatus();
}

// A restore that cannot be read leaves everything as it was; a good one
// abandons the computation for the top level, which installs the image.
void restoreFromFrontEnd(const std::string& path) {
  ImageBytes image;
  if (!restoreAllowed || !readWorkspace(path, image)) return;
  throw RestoreRequest{std::move(image)};
}

}  // namespace

void postRequest(Request request) noexcept {
  try {
    queue.push_back(std::move(request));
  } catch (...) {
    // Out of memory: the command is lost, as a click the program missed.
  }
}

bool requestPending() noexcept { return interruptPending || !queue.empty(); }

void postInterruptRequest() { interruptPending = 1; }

void clearHostRequests() {
  queue.clear();
  interruptPending = 0;
}

void loadFromFrontEnd(const char* path) {
  Node* variables = variableEnvironment;
  Node* functions = functionEnvironment;
  Protect p(variables, functions);
  variableEnvironment = functionEnvironment = NIL;
  struct Restore {
    Node*& v;
    Node*& f;
    ~Restore() {
      variableEnvironment = v;
      functionEnvironment = f;
    }
  } restore{variables, functions};
  loadFile(path, false, false);
  consoleWriteChar('\n');
  reopenFileSlots();
}

void serviceHostRequests() {
  Request request;
  if (!takeRequest(request)) return;
  switch (request.kind) {
    case RequestKind::BreakLoop:
      consoleNewLine();
      breakLoop("break", "return from BREAK", "**BREAK**", unboundMarker, true);
      return;
    case RequestKind::Continue:
      consoleNewLine();
      reopenFileSlots();
      continueBreakLoop();
    case RequestKind::ReturnLevel:
      consoleNewLine();
      reopenFileSlots();
      leaveToPreviousLevel();
    case RequestKind::TopLevel:
      consoleNewLine();
      reopenFileSlots();
      leaveToTopLevel();
    case RequestKind::LoadFile:
      loadFromFrontEnd(request.path.c_str());
      return;
    case RequestKind::SaveImage:
      saveWorkspace(request.path);
      return;
    case RequestKind::RestoreImage:
      restoreFromFrontEnd(request.path);
      return;
    case RequestKind::Dribble:
      toggleTranscript(request.path);
      return;
    case RequestKind::Collect:
      collect();
      return;
    case RequestKind::UpdateStatus:
      updateStatus();
      return;
    case RequestKind::Quit:
      wrapUp();
  }
}

}  // namespace koral
