// The pending host request and how the core carries it out.
#include "eval/host_requests.h"

#include <csignal>

#include "eval/errors.h"
#include "eval/frames.h"
#include "host/console.h"
#include "io/loader.h"

namespace koral {

namespace {
volatile std::sig_atomic_t pendingRequest = NO_REQUEST;
}

void postHostRequest(HostRequest request) {
  if (pendingRequest == NO_REQUEST) pendingRequest = request;
}

bool hostRequestPending() { return pendingRequest != NO_REQUEST; }

void serviceHostRequests() {
  int request = pendingRequest;
  if (request == NO_REQUEST) return;
  pendingRequest = NO_REQUEST;
  consoleNewLine();
  if (request != REQUEST_BREAK_LOOP) reopenFileSlots();
  switch (request) {
    case REQUEST_BREAK_LOOP:
      breakLoop("break", "return from BREAK", "**BREAK**", unboundMarker, true);
      break;
    case REQUEST_CONTINUE:
      continueBreakLoop();
    case REQUEST_RETURN_LEVEL:
      leaveToPreviousLevel();
    case REQUEST_TOP_LEVEL:
      leaveToTopLevel();
  }
}

}  // namespace koral
