// The object system: classes and instances, message sending, and the method
// frames through which method bodies see instance and class variables.
#pragma once

#include "memory/node.h"

namespace koral {

// Builds the classes Class and Object and makes them the constant values of
// the symbols CLASS and OBJECT (a fresh start; an image brings its own).
void createClasses();

// Sends `selector` to `object`, searching for the method from `startClass`
// up the superclass chain. The n arguments after the selector start at args
// (they must be reachable, e.g. on the ArgStack). The method's values are set.
Node* dispatch(Node* object, Node* startClass, Node* selector, int n, Node** args);

// A frame of variableEnvironment that is a method frame (object . class).
inline bool isMethodFrame(const Node* frame) { return consp(frame) && isType(frame->car, OBJECT); }

// Where an instance or class variable lives: a slot of an OBJECT (instance
// variable) or an element of a class's CVALS array.
struct VariableSlot {
  Node* holder = nullptr;
  uint32_t index = 0;
};

// Finds `symbol` among the instance and class variables visible from a method
// frame: those of the class that holds the method and of its superclasses.
bool findMethodVariable(Node* frame, Node* symbol, VariableSlot& place);

// The default :PRIN1 text: #<class NAME: #addr> or #<a NAME: #addr>.
void printObjectDefault(Node* stream, Node* object);

}  // namespace koral
