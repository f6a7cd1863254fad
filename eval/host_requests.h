// Requests from the host (the panel's buttons, Ctrl-C on a terminal). A host
// only records a request; the core performs it at its next pump point, so no
// transfer of control ever starts inside a window handler or signal handler.
#pragma once

namespace koral {

enum HostRequest : int {
  NO_REQUEST = 0,
  REQUEST_BREAK_LOOP,
  REQUEST_CONTINUE,
  REQUEST_RETURN_LEVEL,
  REQUEST_TOP_LEVEL,
};

// Records a request unless one is pending. Safe to call from a signal handler.
void postHostRequest(HostRequest request);
bool hostRequestPending();
// Performs the pending request, if any.
void serviceHostRequests();

}  // namespace koral
