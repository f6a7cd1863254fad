// Start-up, the read-eval-print loops and the end of the run.
#pragma once

#include "memory/node.h"

namespace koral {

int lispMain(int argc, char** argv);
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
