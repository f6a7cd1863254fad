// koral: the interpreter on a terminal.
#include "eval/toplevel.h"
#include "host/host.h"
#include "host/terminal/terminal_host.h"

constexpr int FATAL_EXIT_STATUS = 2;

int main(int argc, char** argv) {
  koral::TerminalHost terminal;
  koral::host = &terminal;
  terminal.catchInterrupts();
  int status = koral::lispMain(argc, argv);
  // A run that ended through a fatal error ("uncaught error" in batch mode,
  // among others) fails, so that scripts can tell it from a good one.
  return status == 0 && koral::fatalEnd ? FATAL_EXIT_STATUS : status;
}
