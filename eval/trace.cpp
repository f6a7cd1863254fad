// Trace output. *TRACELIST* is bound to NIL while printing, so the printing
// itself is not traced.
#include "eval/trace.h"

#include <string>

#include "eval/evaluator.h"
#include "eval/stacks.h"
#include "eval/symbols.h"
#include "io/printer.h"
#include "io/streams.h"
#include "types/object_internal.h"

namespace koral {

// The number of traced entries without a matching exit, which is also the indentation in spaces.
// writeEntry increments it, traceExit decrements it, and landAtTopLevel resets it to 0.
int traceDepth = 0;

namespace {

void indent(Node* out) {
  for (int i = 0; i < traceDepth; i++) streamPutChar(out, ' ');
}

std::string symbolText(Node* name) { return std::string(symbolNameText(name)); }

// Writes objects with escapes, separated by single blanks.
template <typename Items>
void writeSeparated(Node* out, int n, const Items& items) {
  // A blank goes before every item except the first, so three items print as "a b c" with no
  // trailing blank.
  for (int i = 0; i < n; i++) {
    if (i > 0) streamPutChar(out, ' ');
    printObject(out, items[i], true);
  }
}

// "Entering: NAME, Argument list: (" and the arguments.
void writeEntry(const std::string& name, int n, Node** args) {
  Node* mark = dynamicBindings;
  Protect p(mark);
  // TRACELIST is bound to NIL so that the printing itself is not traced, and unwindBindings(mark)
  // undoes the binding at the end. The depth is incremented only after the line, so the entry is
  // indented at the caller's depth.
  bindSpecial(sym::TRACELIST, NIL);
  Node* out = traceOutput();
  Protect q(out);
  indent(out);
  printTextTo(out, ("Entering: " + name + ", Argument list: (").c_str());
  writeSeparated(out, n, args);
  streamPutString(out, ")\n");
  traceDepth++;
  unwindBindings(mark);
}

}  // namespace

void traceEntry(Node* name, int n, Node** args) { writeEntry(symbolText(name), n, args); }

void traceMethodEntry(Node* cls, Node* selector, int n, Node** args) {
  std::string className;
  if (!classPrintName(cls, className)) className = "???";
  // The traced name takes the form "CLASS,SELECTOR".
  writeEntry(className + "," + symbolText(selector), n, args);
}

void traceExit(Node* name) {
  // Decrementing first puts the exit line at the same indentation as its entry line.
  traceDepth--;
  // The values are captured before printing can clobber them and restored last, so the caller
  // still sees them.
  SavedValues values;
  int count = values.count();
  Node* mark = dynamicBindings;
  Protect p(name, mark);
  bindSpecial(sym::TRACELIST, NIL);
  Node* out = traceOutput();
  Protect q(out);
  indent(out);
  // The label depends on the count: 0 gives ", No values. ", 1 gives ", Value: " and more give ",
  // Values: ". For example, "Exiting: FOO, Value: 3".
  const char* label = count == 0 ? ", No values. " : count == 1 ? ", Value: " : ", Values: ";
  printTextTo(out, ("Exiting: " + symbolText(name) + label).c_str());
  writeSeparated(out, count, values);
  streamPutChar(out, '\n');
  unwindBindings(mark);
  values.restore();
}

}  // namespace koral
