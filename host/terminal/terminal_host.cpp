// The terminal host: libedit line editing and history on a terminal, plain
// reads from a pipe or file, output through standard output.
#include "host/terminal/terminal_host.h"

#include <editline/readline.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "eval/host_requests.h"

namespace koral {

namespace {

constexpr int HISTORY_LIMIT = 1000;

// $XDG_DATA_HOME/vantrell/koral_history (default ~/.local/share); the directory
// is created when missing. Empty when there is no data directory.
std::string historyPath() {
  std::filesystem::path dir;
  if (const char* data = getenv("XDG_DATA_HOME"); data && *data)
    dir = data;
  else if (const char* home = getenv("HOME"); home && *home)
    dir = std::filesystem::path(home) / ".local" / "share";
  else
    return "";
  dir /= "vantrell";
  std::error_code ignored;
  std::filesystem::create_directories(dir, ignored);
  return (dir / "koral_history").string();
}

// One byte from the terminal without waiting for a line and without echo.
int rawKey() {
  termios saved;
  if (tcgetattr(STDIN_FILENO, &saved) != 0) return getchar();
  termios raw = saved;
  raw.c_lflag &= ~tcflag_t(ICANON | ECHO);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  unsigned char c;
  ssize_t n = read(STDIN_FILENO, &c, 1);
  tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  return n == 1 ? c : -1;
}

// Ctrl-C: while the interpreter waits for input it drops the line being typed;
// while it computes it asks for a break loop, which the interpreter enters at
// its next pump point.
volatile std::sig_atomic_t waitingForInput = 0;
volatile std::sig_atomic_t inputInterrupted = 0;

void onInterrupt(int) {
  if (waitingForInput)
    inputInterrupted = 1;
  else
    postInterruptRequest();
}

// Marks the time spent waiting for the user.
struct Waiting {
  Waiting() {
    inputInterrupted = 0;
    waitingForInput = 1;
  }
  ~Waiting() { waitingForInput = 0; }
};

}  // namespace

void TerminalHost::catchInterrupts() {
  struct sigaction action {};
  action.sa_handler = onInterrupt;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no restart: a read in progress returns, so the line can be dropped
  sigaction(SIGINT, &action, nullptr);
}

TerminalHost::TerminalHost() : interactive_(isatty(STDIN_FILENO)) {
  // Whole lines reach a pipe or file as they are written, so a long
  // computation's output is seen while it runs.
  setvbuf(stdout, nullptr, _IOLBF, 0);
  if (!interactive_) return;
  historyFile_ = historyPath();
  using_history();
  stifle_history(HISTORY_LIMIT);
  if (!historyFile_.empty()) read_history(historyFile_.c_str());
}

int TerminalHost::readChar() {
  if (inputPos_ >= input_.size() && !fetchLine()) return -1;
  return static_cast<unsigned char>(input_[inputPos_++]);
}

bool TerminalHost::fetchLine() {
  input_.clear();
  inputPos_ = 0;
  bool got = interactive_ ? readEditedLine() : readPlainLine();
  // The pending partial line was the prompt of this read.
  partialLine_.clear();
  partialShown_ = 0;
  return got;
}

bool TerminalHost::readEditedLine() {
  // Line editing draws its prompt from the start of the line: go back there when
  // part of it is already on the screen.
  if (partialShown_ > 0) putc('\r', stdout);
  fflush(stdout);
  char* line;
  for (;;) {
    Waiting waiting;
    line = readline(partialLine_.c_str());
    if (!inputInterrupted) break;
    // Ctrl-C: the line typed so far is dropped and typing starts afresh.
    free(line);
    putc('\n', stdout);
  }
  if (!line) {
    putc('\n', stdout);
    fflush(stdout);
    return false;
  }
  input_ = line;
  input_ += '\n';
  if (*line) {
    add_history(line);
    if (!historyFile_.empty()) write_history(historyFile_.c_str());
  }
  free(line);
  return true;
}

bool TerminalHost::readPlainLine() {
  flush();
  Waiting waiting;
  for (;;) {
    int c = getchar();
    if (c == EOF && inputInterrupted) {
      clearerr(stdin);
      inputInterrupted = 0;
      input_.clear();
      continue;
    }
    if (c == EOF) break;
    input_ += char(c);
    if (c == '\n') break;
  }
  return !input_.empty();
}

void TerminalHost::writeChar(int c) {
  if (c != '\n') {
    partialLine_ += char(c);
    return;
  }
  showPartialLine();
  putc('\n', stdout);
  partialLine_.clear();
  partialShown_ = 0;
}

void TerminalHost::showPartialLine() {
  fwrite(partialLine_.data() + partialShown_, 1, partialLine_.size() - partialShown_, stdout);
  partialShown_ = partialLine_.size();
}

void TerminalHost::flush() {
  showPartialLine();
  fflush(stdout);
}

void TerminalHost::discardInput() {
  input_.clear();
  inputPos_ = 0;
}

int TerminalHost::getKey() {
  flush();
  if (inputPos_ < input_.size()) return static_cast<unsigned char>(input_[inputPos_++]);
  return interactive_ ? rawKey() : getchar();
}

void TerminalHost::showFatalMessage(const char* text) {
  fflush(stdout);
  fprintf(stderr, "FATAL ERROR: %s\n", text);
}

}  // namespace koral
