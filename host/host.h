// Everything the core asks of the outside world. Implemented by the terminal
// host (koral) and the Qt host (vantrell).
#pragma once

namespace koral {

class Host {
 public:
  virtual ~Host() = default;
  // Console: next input character, waiting for the user; -1 at end of input.
  virtual int readChar() = 0;
  virtual void writeChar(int c) = 0;
  virtual void flush() = 0;
  // Drops input typed but not yet handed to the interpreter.
  virtual void discardInput() = 0;
  // One key, waiting for it; -1 at end of input.
  virtual int getKey() = 0;
  // Lets the window system run; the terminal host's is empty.
  virtual void pumpMessages() {}
  virtual void setStatusText(const char* text) { (void)text; }
  virtual void showFatalMessage(const char* text) = 0;
  // The graphics view; a host without one draws nothing.
  virtual bool hasGraphicsView() { return false; }
};

// The running host; set by main() before lispMain runs.
extern Host* host;

}  // namespace koral
