// The break-level exits: TOP-LEVEL, CLEAN-UP and CONTINUE.
#include "eval/args.h"
#include "eval/frames.h"
#include "eval/primitives.h"
#include "io/streams.h"

namespace koral {

// Prints the notice on the debug stream, then calls jumpToKind with TopLevelTarget and the text
// "no top level".
void leaveToTopLevel() {
  streamPutString(debugIo(), "[ back to top level ]\n");
  jumpToKind(TopLevelTarget, "no top level");
}

void leaveToPreviousLevel() {
  streamPutString(debugIo(), "[ back to previous break level ]\n");
  jumpToKind(CleanUpTarget, "not in a break loop");
}

// Unlike the other two exits, CONTINUE prints no notice.
void continueBreakLoop() { jumpToKind(ContinueTarget, "not in a break loop"); }

// noMoreArgs rejects any argument before the jump; none of these three returns normally.
static Node* primTopLevel() {
  noMoreArgs();
  leaveToTopLevel();
}

static Node* primCleanUp() {
  noMoreArgs();
  leaveToPreviousLevel();
}

static Node* primContinue() {
  noMoreArgs();
  continueBreakLoop();
}

const PrimitiveRow primitiveRows[] = {
    {141, "CLEAN-UP", KIND_SUBR, primCleanUp},
    {142, "TOP-LEVEL", KIND_SUBR, primTopLevel},
    {143, "CONTINUE", KIND_SUBR, primContinue},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
