// The #S syntax: a structure read as a call of its constructor.
#include <string>

#include "eval/errors.h"
#include "eval/evaluator.h"
#include "eval/symbols.h"
#include "io/packages.h"
#include "memory/protect.h"
#include "types/structures.h"

namespace koral {

// For example, (POINT X 1 Y 2) becomes (MAKE-POINT :X '1 :Y '2) and is evaluated. The constructor
// is interned in the current package and the slot names as keywords; the values are quoted, so
// they are not evaluated.
Node* readStructure(Node* list) {
  if (!consp(list) || !symbolp(list->car))
    signalError("bad structure initialization list", list);
  Protect p(list);
  ListBuilder call;
  std::string constructor = "MAKE-" + std::string(symbolNameText(list->car));
  call.add(internSymbol(constructor.c_str(), currentPackage()));
  for (Node* rest = list->cdr; consp(rest); rest = rest->cdr->cdr) {
    Node* slotName = rest->car;
    if (!symbolp(slotName)) signalError("expecting a slot name", slotName);
    // This check ensures each slot name has a value, and that rest->cdr is a cons before the loop
    // steps two conses ahead.
    if (!consp(rest->cdr)) signalError("bad structure initialization list", list);
    call.add(internSymbol(symbolNameText(slotName), keywordPackage));
    call.add(list2(sym::QUOTE, rest->cdr->car));
  }
  return evalForm(call.result());
}

}  // namespace koral
