// koral: the interpreter on a terminal.
#include "embed/koral_embed.h"
#include "host/terminal/terminal_host.h"

constexpr int FATAL_EXIT_STATUS = 2;

int main(int argc, char** argv) {
  koral::TerminalHost terminal;
  terminal.catchInterrupts();
  int status = koral::runInterpreter(terminal, argc, argv);
  // A run that ended through a fatal error ("uncaught error" in batch mode,
  // among others) fails, so that scripts can tell it from a good one.
  return status == 0 && koral::endedByFatalError() ? FATAL_EXIT_STATUS : status;
}
