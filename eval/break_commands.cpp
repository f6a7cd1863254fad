// The break-level exits: TOP-LEVEL, CLEAN-UP and CONTINUE.
#include "eval/args.h"
#include "eval/frames.h"
#include "io/streams.h"

namespace koral {

void leaveToTopLevel() {
  streamPutString(debugIo(), "[ back to top level ]\n");
  jumpToKind(TopLevelTarget, "no top level");
}

void leaveToPreviousLevel() {
  streamPutString(debugIo(), "[ back to previous break level ]\n");
  jumpToKind(CleanUpTarget, "not in a break loop");
}

void continueBreakLoop() { jumpToKind(ContinueTarget, "not in a break loop"); }

Node* primTopLevel() {
  noMoreArgs();
  leaveToTopLevel();
}

Node* primCleanUp() {
  noMoreArgs();
  leaveToPreviousLevel();
}

Node* primContinue() {
  noMoreArgs();
  continueBreakLoop();
}

}  // namespace koral
