// Evaluation and application of forms, environments and multiple values.
#pragma once

#include "memory/node.h"

namespace koral {

extern Node* variableEnvironment;
extern Node* functionEnvironment;
extern Node* dynamicBindings;

constexpr int MAX_VALUES = 128;
extern int valueCount;
extern Node* valueArray[MAX_VALUES];

inline void setSingleValue(Node* v) {
  valueCount = 1;
  valueArray[0] = v;
}
inline void setNoValues() { valueCount = 0; }

// Keeps the current values on the ArgStack (where they stay reachable) while
// other evaluations run; restore() puts them back. A transfer that leaves
// meanwhile restores the ArgStack itself.
class SavedValues {
 public:
  SavedValues();
  int count() const { return count_; }
  Node* operator[](int i) const { return base_[i]; }
  // Sets valueCount/valueArray to the saved values and releases the slots;
  // returns the first value or NIL.
  Node* restore();

 private:
  Node** base_;
  int count_;
};

extern int pumpCountdown;
extern int traceDepth;

Node* evalForm(Node* form);
Node* evalFormNoHook(Node* form);
// Evaluates the forms of a body in order; the last one's values stay set.
Node* evalBody(Node* body);
// The same for the argument forms the running special form has not taken.
Node* evalArgsAsBody();

// Counts one evaluation toward the next draining of window messages.
void pumpPoint();
inline void countEvaluation() {
  if (--pumpCountdown < 1) pumpPoint();
}

// Pushes a frame whose arguments are the evaluated / the given forms.
int pushEvaluatedArgs(Node* function, Node* argForms);
int pushUnevaluatedArgs(Node* function, Node* args);
// Applies the function of the innermost frame to its n arguments, pops it.
Node* applyFrame(int n);
// A method (the object system) runs with its method frame (object . class)
// between the parameters' frame and the captured environment.
Node* applyClosure(Node* closure, int n, Node** args, Node* methodFrame = NIL);
void bindParameters(Node* closure, int n, Node** args);
Node* makeLambdaClosure(Node* name, Node* kind, Node* lambdaList, Node* body, Node* env,
                        Node* fenv);

// Convenience calls through an ArgStack frame.
Node* applyToNone(Node* function);
Node* applyToOne(Node* function, Node* x);
Node* applyToTwo(Node* function, Node* x, Node* y);

Node* symbolValue(Node* symbol);
Node* lookupValue(Node* symbol);
void setSymbolValue(Node* symbol, Node* value);
Node* symbolFunction(Node* symbol);
Node* lookupFunction(Node* symbol);

void bindSpecial(Node* symbol, Node* value);
void bindLexical(Node* symbol, Node* value);
void unwindBindings(Node* mark);
// bindSpecial or bindLexical by the symbol's flag; refuses constants.
void bindVariable(Node* symbol, Node* value);

bool expandMacroCall(Node* function, Node* args, Node*& expansion);
Node* macroExpandAll(Node* form);

// Value of a system variable, or NIL when it has none.
Node* systemValue(Node* symbol);

}  // namespace koral
