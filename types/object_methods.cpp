// The built-in methods of Class (:NEW, :ISNEW, :ANSWER) and of Object
// (:ISNEW, :CLASS, :SHOW, :PRIN1). The receiver is the first argument.
#include <cinttypes>
#include <cstdio>
#include <string>

#include "eval/args.h"
#include "eval/evaluator.h"
#include "eval/primitives.h"
#include "eval/symbols.h"
#include "io/printer.h"
#include "io/streams.h"
#include "types/object_internal.h"
#include "types/objects.h"

namespace koral {

namespace {

Node* receiverArg() { return nextArgOfType(OBJECT); }

// A receiver that must be a class: an object with the fields of one.
Node* classReceiverArg() {
  Node* cls = receiverArg();
  if (!isClassObject(cls)) badArgument(cls);
  return cls;
}

// The optional stream of :SHOW and :PRIN1, as for PRINT.
Node* optionalOutputStream() {
  Node* stream = streamDesignator(optionalArg(NIL), true);
  noMoreArgs();
  return stream;
}

// "  NAME = VALUE" for each instance variable of the class and its
// superclasses. Printing may run methods, so the walk keeps its place rooted.
void showVariables(Node* stream, Node* object) {
  Node* cls = slot(object, 0);
  Node* names = NIL;
  Protect p(cls, names);
  for (; isType(cls, OBJECT); cls = classField(cls, CLASS_SUPERCLASS)) {
    int32_t k = 0;
    for (names = classField(cls, CLASS_IVARS); consp(names); names = names->cdr, ++k) {
      printTextTo(stream, "  ");
      printObject(stream, names->car, true);
      printTextTo(stream, " = ");
      printObject(stream, slot(object, instanceVariableSlot(cls, k, object)), true);
      streamPutChar(stream, '\n');
    }
  }
}

}  // namespace

void printObjectDefault(Node* stream, Node* object) {
  Node* cls = slot(object, 0);
  std::string name;
  std::string text;
  if (cls == symValue(sym::CLASS))
    text = classPrintName(object, name) ? "#<class " + name + ": #" : "#<class ???: #";
  else
    text = classPrintName(cls, name) ? "#<a " + name + ": #" : "#<a ??? object: #";
  char address[24];
  std::snprintf(address, sizeof address, "%" PRIxPTR ">", reinterpret_cast<uintptr_t>(object));
  printTextTo(stream, (text + address).c_str());
}

// Class :NEW: a new instance with every instance variable NIL. Further
// arguments are left for :ISNEW.
static Node* classNew() {
  Node* cls = receiverArg();
  return makeObject(cls, uint32_t(variableCount(cls, CLASS_IVARTOTAL)));
}

// Class :ISNEW ivars [cvars [superclass]]: sets up a new class.
static Node* classIsnew() {
  Node* cls = classReceiverArg();
  Node* ivars = nextListArg();
  Node* cvars = moreArgs() ? nextListArg() : NIL;
  Node* superclass = moreArgs() ? nextArgOfType(OBJECT) : symValue(sym::T_OBJECT);
  noMoreArgs();
  setUpClass(cls, ivars, cvars, superclass);
  return cls;
}

// Class :ANSWER selector formals body: a method closure (SELF . formals),
// named by the selector, over the environments of the SEND. An existing
// method for the selector is replaced in place.
static Node* classAnswer() {
  Node* cls = classReceiverArg();
  Node* selector = nextSymbolArg();
  Node* formals = nextListArg();
  Node* body = nextListArg();
  noMoreArgs();
  Node* method = cons(sym::SELF, formals);
  Node* pair = NIL;
  Protect p(method, pair);
  method = makeLambdaClosure(selector, sym::LAMBDA, method, body, variableEnvironment,
                             functionEnvironment);
  for (Node* m = slot(cls, CLASS_MESSAGES); consp(m) && pair == NIL; m = m->cdr)
    if (consp(m->car) && m->car->car == selector) pair = m->car;
  if (pair == NIL) {
    pair = cons(selector, NIL);
    Node* messages = cons(pair, slot(cls, CLASS_MESSAGES));
    setSlot(cls, CLASS_MESSAGES, messages);
  }
  pair->cdr = method;
  return cls;
}

static Node* objectIsnew() {
  Node* object = receiverArg();
  noMoreArgs();
  return object;
}

static Node* objectClass() {
  Node* object = receiverArg();
  noMoreArgs();
  return slot(object, 0);
}

// "Object is OBJECT, Class is CLASS" and the instance variables.
static Node* objectShow() {
  Node* object = receiverArg();
  Node* stream = optionalOutputStream();
  Protect p(stream);
  printTextTo(stream, "Object is ");
  printObject(stream, object, true);
  printTextTo(stream, ", Class is ");
  printObject(stream, slot(object, 0), true);
  streamPutChar(stream, '\n');
  showVariables(stream, object);
  return object;
}

static Node* objectPrin1() {
  Node* object = receiverArg();
  Node* stream = optionalOutputStream();
  printObjectDefault(stream, object);
  return object;
}

const PrimitiveRow primitiveRows[] = {
    {CLASS_NEW, nullptr, KIND_SUBR, classNew},
    {CLASS_ISNEW, nullptr, KIND_SUBR, classIsnew},
    {CLASS_ANSWER, nullptr, KIND_SUBR, classAnswer},
    {OBJECT_ISNEW, nullptr, KIND_SUBR, objectIsnew},
    {OBJECT_CLASS, nullptr, KIND_SUBR, objectClass},
    {OBJECT_SHOW, nullptr, KIND_SUBR, objectShow},
    {OBJECT_PRIN1, nullptr, KIND_SUBR, objectPrin1},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
