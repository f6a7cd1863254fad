// The error routines. An error without an object passes unboundMarker.
#pragma once

#include "memory/node.h"

namespace koral {

[[noreturn]] void signalError(const char* message, Node* object);
[[noreturn]] inline void signalError(const char* message) { signalError(message, unboundMarker); }
void signalContinuableError(const char* continueMessage, const char* message, Node* object);
[[noreturn]] void signalAbortError(const char* message);

void printErrorLine(const char* kind, const char* continueMessage, const char* message,
                    Node* object);
// Leaves the current level after an error that enters no break loop.
[[noreturn]] void abortLevel();

// Returns only when continued.
void breakLoop(const char* kind, const char* continueMessage, const char* message, Node* object,
               bool continuable);

[[noreturn]] void badArgument(Node* object);
[[noreturn]] void tooFewArguments();
[[noreturn]] void tooManyArguments();

extern int breakLevel;
extern bool batchMode;

}  // namespace koral
