// Classes: the two built-in classes, the layout of instance variables and the
// variables a method frame makes visible.
#include "types/objects.h"

#include <initializer_list>

#include "eval/declarations.h"
#include "eval/errors.h"
#include "eval/primitives.h"
#include "eval/symbols.h"
#include "memory/protect.h"
#include "types/lists.h"
#include "types/object_internal.h"

namespace koral {

namespace {

struct MethodRow {
  Node** selector;
  int entry;
};

// A MESSAGES list of (selector . method) pairs, in the order given.
Node* messageList(std::initializer_list<MethodRow> rows) {
  ListBuilder list;
  Node* method = NIL;
  Protect p(method);
  for (const MethodRow& row : rows) {
    method = primitiveNode(row.entry);
    list.add(cons(*row.selector, method));
  }
  return list.result();
}

// The methods and print name of a built-in class.
void nameClass(Node* cls, Node* messages, const char* name) {
  Protect p(cls, messages);
  Node* pname = makeString(name);
  setSlot(cls, CLASS_MESSAGES, messages);
  setSlot(cls, CLASS_PNAME, pname);
}

}  // namespace

// Class is made with NIL as its class and then becomes its own class through slot 0, so that
// Object can be made as an instance of it.
void createClasses() {
  Node* classClass = makeObject(NIL, CLASS_SLOT_COUNT);
  Node* objectClass = NIL;
  Node* list = NIL;
  Protect p(classClass, objectClass, list);
  setSlot(classClass, 0, classClass);
  objectClass = makeObject(classClass, CLASS_SLOT_COUNT);

  // Object has no variables and no superclass, so its IVARTOTAL is 0 and every superclass walk
  // ends at it.
  setUpClass(objectClass, NIL, NIL, NIL);
  list = messageList({{&sym::K_ISNEW, OBJECT_ISNEW},
                      {&sym::K_CLASS, OBJECT_CLASS},
                      {&sym::K_SHOW, OBJECT_SHOW},
                      {&sym::K_PRIN1, OBJECT_PRIN1}});
  nameClass(objectClass, list, "OBJECT");

  // Class's instance variables are named in ClassSlot order. Variable k of a class lives in slot
  // k+1 (see instanceVariableSlot), so MESSAGES maps to slot 1 and PNAME to slot 8.
  ListBuilder names;
  for (Node* name : {sym::MESSAGES, sym::IVARS, sym::CVARS, sym::CVALS, sym::SUPERCLASS,
                     sym::IVARCNT, sym::IVARTOTAL, sym::PNAME})
    names.add(name);
  // This has to follow Object's setUpClass, because setUpClass reads the superclass's IVARTOTAL.
  // Object's total of 0 plus these eight names gives Class an IVARTOTAL of 8.
  setUpClass(classClass, names.result(), NIL, objectClass);
  list = messageList({{&sym::K_NEW, CLASS_NEW},
                      {&sym::K_ISNEW, CLASS_ISNEW},
                      {&sym::K_ANSWER, CLASS_ANSWER}});
  nameClass(classClass, list, "CLASS");

  defineConstant(sym::CLASS, classClass);
  defineConstant(sym::T_OBJECT, objectClass);
}

// All counts are taken before anything is allocated. The total is summed in 64 bits, so a sum past
// INT32_MAX is caught before it is narrowed. For example, 2 own variables over a superclass total
// of 3 give IVARCNT 2 and IVARTOTAL 5.
void setUpClass(Node* cls, Node* ivars, Node* cvars, Node* superclass) {
  long ivarCount = consCount(ivars);
  long cvarCount = consCount(cvars);
  int64_t total = int64_t(ivarCount);
  if (superclass != NIL) total += variableCount(superclass, CLASS_IVARTOTAL);
  if (total > INT32_MAX) signalError("bad value for instance variable count");
  Node* values = NIL;
  Node* count = NIL;
  Node* totalCount = NIL;
  Protect p(cls, ivars, cvars, superclass);
  Protect q(values, count, totalCount);
  // CVALS gets one element for each class variable and stays NIL when there are none.
  if (cvars != NIL) values = makeArray(uint32_t(cvarCount));
  count = makeFixnum(int32_t(ivarCount));
  totalCount = makeFixnum(int32_t(total));
  setSlot(cls, CLASS_IVARS, ivars);
  setSlot(cls, CLASS_CVARS, cvars);
  setSlot(cls, CLASS_CVALS, values);
  setSlot(cls, CLASS_SUPERCLASS, superclass);
  setSlot(cls, CLASS_IVARCNT, count);
  setSlot(cls, CLASS_IVARTOTAL, totalCount);
}

int32_t variableCount(const Node* cls, uint32_t field) {
  Node* count = classField(cls, field);
  if (!fixnump(count) || count->fixnum < 0)
    signalError("bad value for instance variable count");
  return count->fixnum;
}

bool classPrintName(const Node* cls, std::string& name) {
  Node* pname = classField(cls, CLASS_PNAME);
  if (!stringp(pname)) return false;
  name.assign(stringText(pname), pname->size);
  return true;
}

// With IVARTOTAL 5 and IVARCNT 2, variable k = 1 of the class's own list gives index 5 - 2 + 1 + 1
// = 5. The +1 skips slot 0, which holds the class.
uint32_t instanceVariableSlot(const Node* cls, int32_t k, const Node* object) {
  // The class's own variables are the last IVARCNT of its IVARTOTAL.
  int64_t index =
      int64_t(variableCount(cls, CLASS_IVARTOTAL)) - variableCount(cls, CLASS_IVARCNT) + k + 1;
  // An instance made before its class was given more variables is shorter.
  if (index < 1 || index >= int64_t(object->size))
    signalError("bad value for instance variable count");
  return uint32_t(index);
}

// The search goes through the holder's instance variables, then its class variables, then those of
// each superclass. The first match wins, so a name in a subclass hides the same name higher up the
// chain.
bool findMethodVariable(Node* frame, Node* symbol, VariableSlot& place) {
  Node* object = frame->car;
  for (Node* cls = frame->cdr; isType(cls, OBJECT); cls = classField(cls, CLASS_SUPERCLASS)) {
    int32_t k = 0;
    for (Node* n = classField(cls, CLASS_IVARS); consp(n); n = n->cdr, ++k) {
      if (n->car != symbol) continue;
      place = {object, instanceVariableSlot(cls, k, object)};
      return true;
    }
    k = 0;
    for (Node* n = classField(cls, CLASS_CVARS); consp(n); n = n->cdr, ++k) {
      if (n->car != symbol) continue;
      Node* values = classField(cls, CLASS_CVALS);
      // Class variable k is element k of CVALS, so the array must exist and be long enough for k.
      if (!isType(values, ARRAY) || uint32_t(k) >= values->size) badArgument(values);
      place = {values, uint32_t(k)};
      return true;
    }
  }
  return false;
}

}  // namespace koral
