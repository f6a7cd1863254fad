// The layout of classes, shared by the object system's files.
#pragma once

#include <string>

#include "memory/node.h"

namespace koral {

// Slots of a class object (slot 0 is its class, as for every object).
enum ClassSlot : uint32_t {
  CLASS_MESSAGES = 1,
  CLASS_IVARS = 2,
  CLASS_CVARS = 3,
  CLASS_CVALS = 4,
  CLASS_SUPERCLASS = 5,
  CLASS_IVARCNT = 6,
  CLASS_IVARTOTAL = 7,
  CLASS_PNAME = 8,
  CLASS_SLOT_COUNT = 8  // the instance variables of Class
};

// The built-in methods are the unnamed primitive entries 10 to 16.
enum MethodEntry : int {
  CLASS_NEW = 10,
  CLASS_ISNEW = 11,
  CLASS_ANSWER = 12,
  OBJECT_ISNEW = 13,
  OBJECT_CLASS = 14,
  OBJECT_SHOW = 15,
  OBJECT_PRIN1 = 16,
};

// A field of a class; NIL when `cls` is not an object or has no such slot
// (an ordinary instance used where a class is expected).
inline Node* classField(const Node* cls, uint32_t field) {
  return isType(cls, OBJECT) && field < cls->size ? slot(cls, field) : NIL;
}

inline bool isClassObject(const Node* object) {
  return isType(object, OBJECT) && object->size > CLASS_SLOT_COUNT;
}

// Gives a class its instance variables, class variables (with a new CVALS
// array, or NIL without any) and superclass (NIL for none), and the counts
// that follow from them.
void setUpClass(Node* cls, Node* ivars, Node* cvars, Node* superclass);

// IVARTOTAL or IVARCNT of a class as a count; signals "bad value for instance
// variable count" when it is not a fixnum of at least 0.
int32_t variableCount(const Node* cls, uint32_t field);

// The slot of `object` that holds variable k (from 0) of the class's own
// IVARS list; signals when the object has no such slot.
uint32_t instanceVariableSlot(const Node* cls, int32_t k, const Node* object);

// The class's print name (its PNAME) when that is a string.
bool classPrintName(const Node* cls, std::string& name);

}  // namespace koral
