// Turning PrimitiveTable entries into SUBR and FSUBR nodes.
#include "eval/primitives.h"

#include "eval/errors.h"
#include "eval/symbols.h"

namespace koral {

Node* primNotImplemented() { signalError("function not implemented"); }

void definePrimitive(const char* name, int kind, Handler handler, int index) {
  Node* symbol = internName(name);
  setSymFunction(symbol, makeSubr(handler, kind, index));
}

void definePrimitives() {
  for (int i = 0; i < primitiveCount; i++) {
    const PrimitiveEntry& e = primitiveTable[i];
    if (e.name) definePrimitive(e.name, e.kind, e.handler, i);
  }
}

Node* primitiveNode(int index) {
  const PrimitiveEntry& e = primitiveTable[index];
  return makeSubr(e.handler, e.kind, index);
}

}  // namespace koral
