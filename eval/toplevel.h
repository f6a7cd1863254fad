// Start-up, the read-eval-print loops and the end of the run.
#pragma once

#include "memory/node.h"

namespace koral {

// The run: 0 after a normal end or a fatal error, 1 after the usage text.
int lispMain(int argc, char** argv);
// Set when the run ends through a fatal error; a host may report that in its
// exit status.
extern bool fatalEnd;
[[noreturn]] void wrapUp();
[[noreturn]] void fatalError(const char* message);
void readEvalPrintLoop();

// One read-eval-print step of a loop: reads from `in`, shifts the history
// variables, evaluates, prints the values on `out`. False at end of input.
bool readEvalPrintStep(Node* in, Node* out);
// Writes a prompt: the current package's name and `separator` unless the
// package is USER, then `suffix`.
void writePrompt(Node* out, const char* separator, const char* suffix);
// Clears the terminal stream's pushed-back character and pending console input.
void resetTerminal();

}  // namespace koral
