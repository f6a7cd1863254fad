// koral: the interpreter on a terminal.
#include "eval/toplevel.h"
#include "host/host.h"
#include "host/terminal/terminal_host.h"

int main(int argc, char** argv) {
  koral::TerminalHost terminal;
  koral::host = &terminal;
  terminal.catchInterrupts();
  return koral::lispMain(argc, argv);
}
