// ERROR, CERROR and BREAK: errors signalled from Lisp with FORMAT messages.
#include <string>

#include "eval/args.h"
#include "eval/errors.h"
#include "eval/primitives.h"
#include "io/format.h"
#include "io/streams.h"

namespace koral {

namespace {

// Formats `control` with the arguments not yet taken (they stay on the
// ArgStack) into a C++ string, which no collection can move.
std::string formatMessage(Node* control) {
  Node* stream = makeUnnamedStream();
  Protect p(control, stream);
  formatToStream(stream, control, argCount, argPointer);
  Node* text = unnamedStreamString(stream);
  return std::string(stringText(text), text->size);
}

void takeRemainingArgs() {
  argPointer += argCount;
  argCount = 0;
}

}  // namespace

static Node* primError() {
  std::string message = formatMessage(nextStringArg());
  takeRemainingArgs();
  signalError(message.c_str());
}

static Node* primCerror() {
  Node* continueControl = nextStringArg();
  Node* errorControl = nextStringArg();
  Protect p(errorControl);
  std::string continueMessage = formatMessage(continueControl);
  std::string message = formatMessage(errorControl);
  takeRemainingArgs();
  signalContinuableError(continueMessage.c_str(), message.c_str(), unboundMarker);
  return NIL;
}

static Node* primBreak() {
  std::string message = formatMessage(nextStringArg());
  takeRemainingArgs();
  breakLoop("break", "return from BREAK", message.c_str(), unboundMarker, true);
  return NIL;
}

const PrimitiveRow primitiveRows[] = {
    {138, "ERROR", KIND_SUBR, primError},
    {139, "CERROR", KIND_SUBR, primCerror},
    {140, "BREAK", KIND_SUBR, primBreak},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
