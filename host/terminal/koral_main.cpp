// koral: the interpreter on a terminal.
#include "embed/koral_embed.h"
#include "host/terminal/terminal_host.h"

int main(int argc, char** argv) {
  koral::TerminalHost terminal;
  terminal.catchInterrupts();
  return koral::runInterpreter(terminal, argc, argv);
}
