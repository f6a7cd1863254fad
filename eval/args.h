// How primitives take their arguments: left to right from argPointer/argCount.
#pragma once

#include "eval/errors.h"
#include "eval/stacks.h"
#include "memory/node.h"

namespace koral {

inline bool moreArgs() { return argCount > 0; }

inline Node* nextArg() {
  if (argCount <= 0) tooFewArguments();
  --argCount;
  return *argPointer++;
}

inline Node* peekArg() {
  if (argCount <= 0) tooFewArguments();
  return *argPointer;
}

inline Node* nextArgOfType(NodeType type) {
  Node* n = peekArg();
  if (!isType(n, type)) badArgument(n);
  --argCount;
  ++argPointer;
  return n;
}

inline void noMoreArgs() {
  if (argCount != 0) tooManyArguments();
}

// Family fetches: each refuses a wrong argument without consuming it.
Node* nextSymbolArg();
Node* nextListArg();  // NIL or a CONS
Node* nextStringArg();
Node* nextFixnumArg();
Node* nextNumberArg();  // any number type
Node* nextCharacterArg();
// Conses the next n arguments, in order, onto `tail`; takes all the
// remaining arguments.
Node* takeArgsOnto(int n, Node* tail);
// Optional argument: `deflt` when none is left.
inline Node* optionalArg(Node* deflt) { return argCount > 0 ? nextArg() : deflt; }

// Stream designators: NIL is *STANDARD-OUTPUT* / *STANDARD-INPUT*, T is
// *TERMINAL-IO*.
Node* nextStreamArg(bool forOutput);
Node* streamDesignator(Node* designator, bool forOutput);  // same rules, for any value
// File names: STRING, SYMBOL or open user FILE-STREAM; at most 62 characters.
Node* nextFileNameArg();
bool hasNoExtension(const char* name);

// Keyword arguments.
bool keywordArg(Node* keyword, Node*& value);
bool keywordFixnumArg(Node* keyword, int32_t& value);
void finishKeywordArgs();
Node* testArgs(bool& positive);
Node* keyArg();

// Calls used by list and sequence primitives.
bool testOne(Node* item, Node* function, Node* key);
bool testTwo(Node* item, Node* element, Node* test, Node* key);
bool testTwoKeyed(Node* a, Node* b, Node* test, Node* key);

}  // namespace koral
