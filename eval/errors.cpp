// Signalling errors, the error line, and the numbered break loop.
#include "eval/errors.h"

#include <cstdio>

#include "eval/debugging.h"
#include "eval/evaluator.h"
#include "eval/frames.h"
#include "eval/symbols.h"
#include "eval/toplevel.h"
#include "host/console.h"
#include "io/printer.h"
#include "io/streams.h"

namespace koral {

// This is the depth of nested break loops. BreakLevelGuard raises it for each loop, and the prompt
// shows it.
int breakLevel = 0;
// When set, an uncaught error or a break ends the program through fatalError, rather than
// prompting or returning to a level.
bool batchMode = false;

// The output has the form "error: bad argument type - FOO", followed by an optional "if
// continued:" line. An object equal to unboundMarker means there is no object to print.
void printErrorLine(const char* kind, const char* continueMessage, const char* message,
                    Node* object) {
  Protect p(object);
  Node* out = errorOutput();
  Protect q(out);
  freshLine(out);
  streamPutString(out, kind);
  streamPutString(out, ": ");
  streamPutString(out, message);
  if (object == unboundMarker) {
    streamPutChar(out, '\n');
  } else {
    streamPutString(out, " - ");
    printObject(out, object, true);
    streamPutChar(out, '\n');
  }
  if (continueMessage) {
    streamPutString(out, "if continued: ");
    streamPutString(out, continueMessage);
    streamPutChar(out, '\n');
  }
}

namespace {

// An active ERRSET takes the error, printing it unless its flag is NIL.
void errorToErrset(const char* message, Node* object) {
  // The walk runs innermost first. The first frame marked ErrsetTarget receives the jump; when
  // there is none, the caller prints the error and aborts.
  for (ContextFrame* f = frameChain; f; f = f->link) {
    if (!(f->kinds & ErrsetTarget)) continue;
    // The frame's data holds the ERRSET print flag.
    if (f->data != NIL) printErrorLine("error", nullptr, message, object);
    jumpToFrame(f, ErrsetTarget, NIL);
  }
}

bool breakEnabled() { return systemValue(sym::BREAKENABLE) != NIL; }

}  // namespace

void abortLevel() {
  // Otherwise control goes to the innermost frame that accepts AbortTarget.
  if (batchMode) fatalError("uncaught error");
  jumpToKind(AbortTarget, "no previous break level");
}

void signalError(const char* message, Node* object) {
  // The order is: a break loop when *BREAKENABLE* is set, otherwise an enclosing ERRSET, otherwise
  // print the error and abort the level.
  if (breakEnabled()) {
    breakLoop("error", nullptr, message, object, false);
    // A non-continuable break loop never returns.
  }
  errorToErrset(message, object);
  printErrorLine("error", nullptr, message, object);
  abortLevel();
}

void signalContinuableError(const char* continueMessage, const char* message, Node* object) {
  if (breakEnabled()) {
    // Returning here lets the signalling code retry; symbolValue, for example, loops and looks the
    // symbol up again.
    breakLoop("error", continueMessage, message, object, true);
    return;
  }
  signalError(message, object);
}

// This never enters a break loop, so breakLoop's own refusal can't open a nested loop.
void signalAbortError(const char* message) {
  errorToErrset(message, unboundMarker);
  printErrorLine("error", nullptr, message, unboundMarker);
  abortLevel();
}

void badArgument(Node* object) { signalError("bad argument type", object); }
void tooFewArguments() { signalError("too few arguments"); }
void tooManyArguments() { signalError("too many arguments"); }

namespace {

// Keeps breakLevel right on every way out of a break loop.
struct BreakLevelGuard {
  // The destructor runs on a normal return, on an upward exit and while a Transfer propagates.
  BreakLevelGuard() { ++breakLevel; }
  ~BreakLevelGuard() { --breakLevel; }
};

void printBreakPrompt(Node* out) {
  char suffix[24];
  // With breakLevel 2 this writes the suffix "2> ".
  snprintf(suffix, sizeof suffix, "%d> ", breakLevel);
  writePrompt(out, " ", suffix);
}

}  // namespace

void breakLoop(const char* kind, const char* continueMessage, const char* message, Node* object,
               bool continuable) {
  printErrorLine(kind, continueMessage, message, object);
  if (batchMode) fatalError("uncaught error");
  consoleDiscardInput();
  if (systemValue(sym::TRACENABLE) != NIL) {
    Node* limit = systemValue(sym::TRACELIMIT);
    // A *TRACELIMIT* that is not a fixnum prints every frame.
    printBacktrace(fixnump(limit) ? limit->fixnum : -1);
  }
  BreakLevelGuard level;
  ContextFrame frame;
  FrameGuard guard(frame, CleanUpTarget | ContinueTarget | AbortTarget, symT);
  bool refuseContinue = false;
  for (;;) {
    try {
      // The refusal is signalled inside the try block, so its abort lands on this loop's own frame
      // and the prompt comes back. An AbortTarget transfer matches neither branch below and simply
      // loops.
      if (refuseContinue) {
        refuseContinue = false;
        signalAbortError("this error can't be continued");
      }
      Node* io = debugIo();
      printBreakPrompt(io);
      if (!readEvalPrintStep(io, io)) break;
    } catch (Transfer& t) {
      // Transfers meant for other frames keep propagating outward.
      if (!receive(t, frame)) throw;
      if (t.code == CleanUpTarget) break;
      if (t.code == ContinueTarget) {
        if (!continuable) {
          refuseContinue = true;
          continue;
        }
        streamPutString(debugIo(), "[ continue from break loop ]\n");
        // Returning from breakLoop is how a continuable error resumes its caller.
        return;
      }
    }
  }
  // Leaving upward: one level up, where the next outer loop prompts again.
  popFrame(frame);
  abortLevel();
}

}  // namespace koral
