// Requests from the host (the panel's buttons and menu, Ctrl-C on a terminal).
// A host only records a request (postRequest in embed/koral_embed.h); the core
// performs it at its next pump point or while it waits for input, so no
// transfer of control ever starts inside a window handler or signal handler.
#pragma once

#include "embed/koral_embed.h"

namespace koral {

// Asks for a break loop; the only request that is safe to post from a signal
// handler.
void postInterruptRequest();
// Performs the oldest pending request, if any. Requests that leave the current
// computation do not return.
void serviceHostRequests();
// Drops every pending request (a fresh interpreter).
void clearHostRequests();

// Loads a source file for a window command: outside any lexical environment,
// quietly, then a newline on the console and the user files reopened.
void loadFromFrontEnd(const char* path);

}  // namespace koral
