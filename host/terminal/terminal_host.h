// The host of the terminal program: line editing with history when standard
// input is a terminal, plain line reading otherwise; output to standard output.
#pragma once

#include <string>

#include "host/host.h"

namespace koral {

class TerminalHost : public Host {
 public:
  TerminalHost();
  // Ctrl-C: the break-loop request during a computation, a dropped line while
  // waiting for input.
  void catchInterrupts();
  int readChar() override;
  void writeChar(int c) override;
  void flush() override;
  void discardInput() override;
  int getKey() override;
  void showFatalMessage(const char* text) override;

 private:
  bool fetchLine();
  bool readEditedLine();
  bool readPlainLine();
  void showPartialLine();

  bool interactive_;
  std::string historyFile_;
  std::string input_;  // the line being handed out, with its newline
  size_t inputPos_ = 0;
  // Output since the last newline: the interpreter writes its prompt before it
  // reads, and line editing needs that text as its prompt.
  std::string partialLine_;
  size_t partialShown_ = 0;  // how much of partialLine_ is already on the screen
};

}  // namespace koral
