// Argument fetches, keyword arguments and the comparison helpers.
#include "eval/args.h"

#include <cstring>

#include "eval/equality.h"
#include "eval/evaluator.h"
#include "eval/symbols.h"
#include "io/streams.h"
#include "types/numbers.h"

namespace koral {

namespace {

// Takes the next argument only when it passes the predicate; badArgument is reached before
// argCount and argPointer move, so a refused argument stays in place.
template <typename Test>
Node* nextArgSatisfying(Test test) {
  Node* n = peekArg();
  if (!test(n)) badArgument(n);
  --argCount;
  ++argPointer;
  return n;
}

}  // namespace

Node* nextSymbolArg() { return nextArgOfType(SYMBOL); }
Node* nextListArg() { return nextArgSatisfying(listp); }
Node* nextStringArg() { return nextArgOfType(STRING); }
Node* nextFixnumArg() { return nextArgOfType(FIXNUM); }
Node* nextNumberArg() { return nextArgSatisfying(isNumber); }
Node* nextCharacterArg() { return nextArgOfType(CHARACTER); }

// Conses from the nth argument back to the first so the list keeps argument order: with arguments
// a b c and n = 3 onto X the result is (a b c . X). The pointer then skips every remaining
// argument, not only n. The tail is protected because each cons may collect.
Node* takeArgsOnto(int n, Node* tail) {
  Protect p(tail);
  for (int i = n - 1; i >= 0; i--) tail = cons(argPointer[i], tail);
  argPointer += argCount;
  argCount = 0;
  return tail;
}

// NIL becomes the standard output or input stream and T the terminal stream; an UNNAMED_STREAM is
// returned as it is. A FILE_STREAM must be open (fileIndex not negative) and not binary, and a
// wrong type reports the original designator.
Node* streamDesignator(Node* designator, bool forOutput) {
  Node* stream = designator;
  if (stream == NIL)
    stream = forOutput ? standardOutput() : standardInput();
  else if (stream == symT)
    stream = terminalIo();
  if (isType(stream, UNNAMED_STREAM)) return stream;
  if (!isType(stream, FILE_STREAM)) badArgument(designator);
  if (stream->fileIndex < 0) signalError("file not open");
  if (stream->streamFlags & SF_BINARY) signalError("binary file");
  return stream;
}

Node* nextStreamArg(bool forOutput) {
  Node* stream = streamDesignator(peekArg(), forOutput);
  nextArg();
  return stream;
}

// A FILE_STREAM is accepted only with an index above 2 whose table slot is in use, and its name is
// copied into a new string. The argument is consumed only after the length check passes.
Node* nextFileNameArg() {
  Node* arg = peekArg();
  Node* name;
  if (stringp(arg)) {
    name = arg;
  } else if (symbolp(arg)) {
    name = symName(arg);
  } else if (isType(arg, FILE_STREAM) && arg->fileIndex > 2 && fileTable[arg->fileIndex].used()) {
    name = makeString(fileTable[arg->fileIndex].name);
  } else {
    badArgument(arg);
  }
  if (name->size > 62) signalError("file name too long", name);
  nextArg();
  return name;
}

// Scans backward from the end: a '.' reached through letters and digits alone means an extension.
// "prog.lsp" gives false; "a.b/prog" meets '/' first and gives true, as does "prog".
bool hasNoExtension(const char* name) {
  for (size_t i = strlen(name); i-- > 0;) {
    unsigned char c = name[i];
    if (c == '.') return false;
    bool alphanumeric = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!alphanumeric) return true;
  }
  return true;
}

// Example: looking for :K in (:K 1 :J 2 :K 3) moves the second :K pair ahead of :J, giving (:K 1
// :K 3 :J 2). The value is 1, so the leftmost occurrence wins, four entries are consumed and (:J
// 2) remains.
bool keywordArg(Node* keyword, Node*& value) {
  if (argCount % 2 != 0) signalError("keyword value missing");
  // Move every pair with this keyword, in order, to the front; then take them.
  int front = 0;
  for (int i = 0; i < argCount; i += 2) {
    if (argPointer[i] != keyword) continue;
    Node* k = argPointer[i];
    Node* v = argPointer[i + 1];
    for (int j = i; j > front; j -= 2) {
      argPointer[j] = argPointer[j - 2];
      argPointer[j + 1] = argPointer[j - 1];
    }
    argPointer[front] = k;
    argPointer[front + 1] = v;
    front += 2;
  }
  if (front == 0) return false;
  value = argPointer[1];
  argPointer += front;
  argCount -= front;
  return true;
}

bool keywordFixnumArg(Node* keyword, int32_t& value) {
  Node* v;
  if (!keywordArg(keyword, v)) return false;
  if (!fixnump(v)) badArgument(v);
  value = v->fixnum;
  return true;
}

// Leftover pairs are an error unless an :ALLOW-OTHER-KEYS pair is among them; only its first
// occurrence counts, and a NIL value there still ends in tooManyArguments.
void finishKeywordArgs() {
  if (argCount == 0) return;
  for (int i = 0; i + 1 < argCount; i += 2) {
    if (argPointer[i] == sym::K_ALLOW_OTHER_KEYS) {
      if (argPointer[i + 1] == NIL) break;
      argPointer += argCount;
      argCount = 0;
      return;
    }
  }
  tooManyArguments();
}

// :TEST is looked for first. When both are given, the :TEST-NOT pair stays among the arguments.
// Without either, the EQL function is used with positive true.
Node* testArgs(bool& positive) {
  Node* test;
  positive = true;
  if (keywordArg(sym::K_TEST, test)) return test;
  if (keywordArg(sym::K_TEST_NOT, test)) {
    positive = false;
    return test;
  }
  return symFunction(sym::EQL);
}

// NIL means no key; IDENTITY is turned into NIL so the test helpers skip calling it.
Node* keyArg() {
  Node* key;
  if (!keywordArg(sym::K_KEY, key) || key == sym::IDENTITY) return NIL;
  return key;
}

bool testOne(Node* item, Node* function, Node* key) {
  Protect p(function);
  if (key != NIL) item = applyToOne(key, item);
  return applyToOne(function, item) != NIL;
}

// The key is applied to the element only, not to the item. When the test is the EQL function,
// eqlNodes compares directly without a call.
bool testTwo(Node* item, Node* element, Node* test, Node* key) {
  Protect p(item, test);
  if (key != NIL) element = applyToOne(key, element);
  if (test == symFunction(sym::EQL)) return eqlNodes(item, element);
  return applyToTwo(test, item, element) != NIL;
}

bool testTwoKeyed(Node* a, Node* b, Node* test, Node* key) {
  Protect p(a, b, test, key);
  if (key != NIL) {
    a = applyToOne(key, a);
    b = applyToOne(key, b);
  }
  if (test == symFunction(sym::EQL)) return eqlNodes(a, b);
  return applyToTwo(test, a, b) != NIL;
}

}  // namespace koral
