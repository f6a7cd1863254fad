// The interpreter as a program embeds it: the host interface it implements,
// starting the run, the queue of requests from the host's windows, and a
// snapshot of the interpreter's state. A front end includes this header and
// nothing else of the core, so no window handler can reach the evaluator: a
// command only posts a request, which the interpreter performs at its next
// pump point or while it waits for input. Every function here is noexcept.
#pragma once

#include <string>

namespace koral {

// Returned by Host::readChar and Host::getKey while waiting: a request has been
// posted, and the interpreter performs it before asking again.
constexpr int HOST_REQUEST_WAITING = -2;
// Returned by Host::readChar and Host::getKey at the end of input.
constexpr int HOST_END_OF_INPUT = -1;

class Host {
 public:
  virtual ~Host() = default;
  // Console: next input character, waiting for the user; HOST_END_OF_INPUT at
  // end of input, HOST_REQUEST_WAITING when a request arrived during the wait.
  virtual int readChar() = 0;
  virtual void writeChar(int c) = 0;
  virtual void flush() = 0;
  // Drops input typed but not yet handed to the interpreter.
  virtual void discardInput() = 0;
  // One key, waiting for it; the same special results as readChar.
  virtual int getKey() = 0;
  // Lets the window system run; the terminal host's is empty.
  virtual void pumpMessages() {}
  virtual void setStatusText(const char* text) { (void)text; }
  virtual void showFatalMessage(const char* text) = 0;
  // The graphics view; a host without one draws nothing.
  virtual bool hasGraphicsView() { return false; }
};

// Runs the interpreter on `host` with the program's arguments until the run
// ends (end of input, EXIT, a Quit request, a fatal error); the result is
// lispMain's. Anything the core throws that is not handled inside it becomes a
// fatal error shown by the host.
int runInterpreter(Host& host, int argc, char** argv) noexcept;
// Whether the last run ended through a fatal error.
bool endedByFatalError() noexcept;

enum class RequestKind {
  BreakLoop,     // suspend the computation in a continuable break loop
  Continue,      // leave the innermost break loop and resume
  ReturnLevel,   // back to the previous break level
  TopLevel,      // back to the top level
  LoadFile,      // load the source file `path`
  SaveImage,     // save the workspace to `path`
  RestoreImage,  // restore the workspace from `path`, then to the top level
  Dribble,       // open a transcript on `path`, or close it when `path` is empty
  Collect,       // run the garbage collector
  UpdateStatus,  // refresh the status text
  Quit,          // end the run
};

struct Request {
  RequestKind kind;
  std::string path;
};

// Queues a request; requests are performed one at a time in the order posted.
void postRequest(Request request) noexcept;
bool requestPending() noexcept;

struct StatusSnapshot {
  long freeNodes = 0;
  long totalBytes = 0;
  long collections = 0;
  int evalStackFree = 0;
  int argStackFree = 0;
  bool dribbling = false;
  int breakLevel = 0;
};
StatusSnapshot statusSnapshot() noexcept;

}  // namespace koral
