// The loader: LOAD, the start-up files and the front end's Load command.
#include "io/loader.h"

#include <string>

#include "eval/args.h"
#include "eval/errors.h"
#include "eval/evaluator.h"
#include "eval/frames.h"
#include "eval/primitives.h"
#include "eval/stacks.h"
#include "eval/symbols.h"
#include "io/printer.h"
#include "io/reader.h"
#include "io/streams.h"

namespace koral {

bool loadFile(const char* name, bool verbose, bool print) {
  std::string fileName = name;
  // A name without an extension gets ".lsp": "init" is read as "init.lsp".
  if (hasNoExtension(name)) fileName += ".lsp";
  // *PACKAGE* is saved so that a change made by the loaded file is undone afterwards.
  Node* savedPackage = symValue(sym::PACKAGE_VAR);
  Node* stream = NIL;
  Node* value = NIL;
  Protect p(savedPackage, stream, value);
  stream = makeFileStream(-1, SF_READABLE);
  int slot = openOnSearchPath(fileName.c_str(), true);
  // Returns before any frame is pushed, so nothing needs undoing.
  if (slot < 0) return false;
  stream->fileIndex = slot;
  if (verbose) {
    std::string message = "; loading \"" + fileName + "\"\n";
    streamPutString(debugIo(), message.c_str());
  }
  ContextFrame frame;
  // The frame catches errors and transfers passing through, so the clean-up below runs in every
  // case.
  pushFrame(frame, UnwindProtect | ErrsetTarget, symT);
  bool completed = false;
  bool resume = false;
  try {
    Node* form = NIL;
    Protect pf(form);
    while (readNextObject(stream, form)) {
      value = evalForm(form);
      if (print) printLine(standardOutput(), value);
    }
    completed = true;
  } catch (Transfer& t) {
    if (!receive(t, frame)) throw;
    // An error aimed at this frame ends loading with failure. Any other
    // transfer was bound further out and goes on after the clean-up.
    resume = pendingTarget != &frame;
    value = jumpValue;
  }
  // The frame is popped, the package restored and the file closed before any pending transfer goes
  // on outwards.
  popFrame(frame);
  setSymValue(sym::PACKAGE_VAR, savedPackage);
  closeFileSlot(stream->fileIndex);
  stream->fileIndex = -1;
  if (resume) resumePending(value);
  return completed;
}

static Node* primLoad() {
  std::string name = stringText(nextFileNameArg());
  Node* verbose;
  Node* print;
  // :VERBOSE is true unless given as NIL; :PRINT is false unless given non-NIL.
  bool isVerbose = !keywordArg(sym::K_VERBOSE, verbose) || verbose != NIL;
  bool isPrint = keywordArg(sym::K_PRINT, print) && print != NIL;
  finishKeywordArgs();
  Node* variables = variableEnvironment;
  Node* functions = functionEnvironment;
  Protect p(variables, functions);
  // The caller's lexical variables and functions are hidden, so the file's forms are evaluated at
  // top level.
  variableEnvironment = NIL;
  functionEnvironment = NIL;
  bool loaded = loadFile(name.c_str(), isVerbose, isPrint);
  variableEnvironment = variables;
  functionEnvironment = functions;
  return loaded ? symT : NIL;
}

const PrimitiveRow primitiveRows[] = {
    {206, "LOAD", KIND_SUBR, primLoad},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
