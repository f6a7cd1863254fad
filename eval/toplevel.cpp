// lispMain: switches, start-up, the start-up files and the top-level loop.
#include "eval/toplevel.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "eval/args.h"
#include "eval/errors.h"
#include "eval/evaluator.h"
#include "eval/frames.h"
#include "eval/primitives.h"
#include "eval/symbols.h"
#include "host/console.h"
#include "io/loader.h"
#include "io/packages.h"
#include "io/printer.h"
#include "io/reader.h"
#include "io/streams.h"
#include "memory/memory.h"
#include "memory/registry.h"
#include "eval/workspace.h"

namespace koral {

namespace {

// The jump to the end of the run; lispMain returns code - 1.
struct ExitRun {
  // usage throws 2 and wrapUp throws 1, so lispMain returns 1 or 0. Because it is thrown, it
  // unwinds through runLisp, including the top-level frame and the endless loop there.
  int code;
};

const char* const banner =
    "KORAL-PLUS version 3.01\n"
    "Vantrell Lisp environment\n"
    "Written by the Vantrell developers\n"
    "Free to use, study and share\n";

const char* const usageText =
    "Valid Arguments:\n\t-?\tThis help\n\t-tfname\tOpen transcript (dribble) file fname\n"
    "\t-v\tLoad verbosely\n\t-b\tBatch mode (non-interactive)\n"
    "\t-w\tDon't restore from koral.wks\n\t-wfname\tRestore from fname\n\tfname\tLoad file fname\n";

// An empty workspaceName, set by a bare "-w", makes initInterpreter skip the restore and build a
// fresh heap. An empty transcriptName means no transcript is opened.
struct Settings {
  std::string workspaceName = "koral.wks";
  std::string transcriptName;
  bool verboseLoading = false;
};

[[noreturn]] void usage() {
  fputs(usageText, stderr);
  throw ExitRun{2};
}

// Only arguments beginning with '-' are switches, and the letter after the dash is read without
// regard to case. For t and w the rest of the argument is the value: "-wfoo" gives "foo", and
// readWorkspace adds ".wks" when the name has no extension. A lone "-" has '\0' as its letter and
// is reported as a bad switch. This runs before consoleStartup, so "-?" prints the usage text
// without the banner.
Settings readSwitches(int argc, char** argv) {
  Settings s;
  for (int i = 1; i < argc; i++) {
    const char* arg = argv[i];
    // Arguments without a dash are the files that loadCommandLineFiles loads later.
    if (arg[0] != '-') continue;
    switch (tolower(static_cast<unsigned char>(arg[1]))) {
      case '?':
        // usage never returns, so this case needs no break.
        usage();
      case 't':
        s.transcriptName = arg + 2;
        break;
      case 'b':
        batchMode = true;
        break;
      case 'v':
        s.verboseLoading = true;
        break;
      case 'w':
        s.workspaceName = arg + 2;
        break;
      default:
        fprintf(stderr, "Bad switch: %s\n", arg);
        usage();
    }
  }
  return s;
}

// Restores the named image, or builds a fresh heap when there is none. The
// result says whether "init.lsp" is to be loaded.
bool initInterpreter(const std::string& workspaceName) {
  resetInterpreterState();
  breakLevel = 0;
  ImageBytes image;
  // readWorkspace returns false when the image is missing or has the wrong format, and the run
  // then falls through to a fresh heap; a corrupted image ends the run in fatalError instead.
  if (!workspaceName.empty() && readWorkspace(workspaceName, image)) {
    installWorkspace(image);
    return false;
  }
  createInitialSymbols();
  return true;
}

// Clears the hooks so that a hook left set by an abandoned computation does not catch the next
// evaluation. It also zeroes traceDepth, which sets the indentation of trace lines, and drops any
// terminal input still pending.
void landAtTopLevel() {
  setSymValue(sym::EVALHOOK, NIL);
  setSymValue(sym::APPLYHOOK, NIL);
  breakLevel = 0;
  traceDepth = 0;
  resetTerminal();
}

// Runs one start-up step under the top-level frame: an error that comes back
// to the top level abandons the step.
template <typename Step>
void underTopLevel(ContextFrame& top, Step step) {
  // receive decides whether the transfer is aimed at the top frame. A transfer meant for any other
  // frame is rethrown unchanged.
  try {
    step();
  } catch (Transfer& t) {
    if (!receive(t, top)) throw;
    landAtTopLevel();
  }
}

void openTranscript(const std::string& name) {
  transcriptSlot = openFileSlot(name.c_str(), "w");
  if (transcriptSlot >= 0) return;
  // openFileSlot reports failure with any negative slot, and this line narrows it to -1. The run
  // continues without a transcript.
  transcriptSlot = -1;
  std::string message = "error: can't open transcript file: \"" + name + "\"\n";
  streamPutString(standardOutput(), message.c_str());
}

void setCommandLine(int argc, char** argv) {
  Node* list = NIL;
  Protect p(list);
  // The list is built from the last argument back to the first, so it ends up in argv order,
  // including argv[0]. For example, {"koral", "-v", "a.lsp"} gives ("koral" "-v" "a.lsp"). Protect
  // keeps the partial list reachable while cons and makeString allocate.
  for (int i = argc - 1; i >= 0; i--) list = cons(makeString(argv[i]), list);
  setSymValue(sym::COMMAND_LINE, list);
}

void runStartupFunctions() {
  Node* functions = systemValue(sym::STARTUP_FUNCTIONS);
  Protect p(functions);
  // Each element is called with no arguments, in list order, and a non-cons tail ends the walk.
  // The whole walk is one underTopLevel step, so an error in one function abandons the rest.
  for (Node* f = functions; consp(f); f = f->cdr) applyToNone(f->car);
}

void loadCommandLineFiles(int argc, char** argv, bool verbose) {
  if (systemValue(sym::LOAD_FILE_ARGUMENTS) == NIL) return;
  for (int i = 1; i < argc; i++) {
    if (argv[i][0] == '-') continue;
    // Files are loaded in command-line order. A failure signals an error, which abandons the
    // remaining files.
    if (!loadFile(argv[i], true, verbose)) signalError("can't load file", makeString(argv[i]));
  }
}

void printValues(Node* out) {
  // Each value is printed on its own line, and the values are restored afterwards for the caller.
  SavedValues values;  // printing may evaluate (print methods) and clobber them
  for (int i = 0; i < values.count(); i++) printLine(out, values[i]);
  values.restore();
}

void shiftHistory(Node* newest, Node* s1, Node* s2, Node* s3) {
  // The oldest slot is shifted first so that no value is overwritten before it is copied. With + =
  // a, ++ = b, +++ = c and newest d, the result is +++ = b, ++ = a, + = d.
  setSymValue(s3, symValue(s2));
  setSymValue(s2, symValue(s1));
  setSymValue(s1, newest);
}

int runLisp(int argc, char** argv) {
  // GC torture is turned on only when KORAL_GC_TORTURE is set and begins with '1'.
  gcTorture = getenv("KORAL_GC_TORTURE") && getenv("KORAL_GC_TORTURE")[0] == '1';
  Settings settings = readSwitches(argc, argv);
  consoleStartup(banner);
  checkPrimitives();

  ContextFrame initFrame;
  // A temporary frame for initialization only: any transfer that escapes initInterpreter is fatal.
  pushFrame(initFrame, CleanUpTarget | TopLevelTarget | AbortTarget, NIL);
  bool loadInit = false;
  try {
    loadInit = initInterpreter(settings.workspaceName);
  } catch (Transfer&) {
    fatalError("fatal initialization error");
  }
  popFrame(initFrame);
  ContextFrame top;
  // The lasting top frame, which every later start-up step and the loop come back to.
  pushFrame(top, CleanUpTarget | TopLevelTarget | AbortTarget, symT);

  if (!settings.transcriptName.empty()) openTranscript(settings.transcriptName);
  underTopLevel(top, [&] { setCommandLine(argc, argv); });
  if (loadInit) underTopLevel(top, [] { loadFile("init.lsp", true, false); });
  underTopLevel(top, runStartupFunctions);
  underTopLevel(top, [&] { loadCommandLineFiles(argc, argv, settings.verboseLoading); });
  // restoreAllowed is set only after all start-up steps, so primRestore treats a RESTORE during
  // start-up as fatal.
  restoreAllowed = true;
  updateStatus();
  // The loop never ends here; the run ends only through an ExitRun thrown by wrapUp or usage. An
  // error that lands at the top level restarts the loop, which uses the value of *TOP-LEVEL-LOOP*
  // if bound and the built-in loop otherwise.
  for (;;) {
    try {
      underTopLevel(top, [] {
        Node* loop = symValue(sym::TOP_LEVEL_LOOP);
        if (loop == unboundMarker)
          readEvalPrintLoop();
        else
          applyToNone(loop);
      });
    } catch (const RestoreRequest& request) {
      // Nothing of the computation that asked for the restore is left: the
      // frames it pushed are gone with it.
      frameChain = nullptr;
      // installWorkspace replaces the heap and re-finds the symbols, so the top frame is pushed
      // again only after it, with the restored T.
      installWorkspace(request.image);
      pushFrame(top, CleanUpTarget | TopLevelTarget | AbortTarget, symT);
      landAtTopLevel();
      streamPutString(debugIo(), "[ returning to the top level ]\n");
      updateStatus();
    }
  }
}

}  // namespace

// Set by fatalError before wrap-up, so it is already true when lispMain returns.
bool fatalEnd = false;

int lispMain(int argc, char** argv) {
  try {
    return runLisp(argc, argv);
  } catch (const ExitRun& exit) {
    return exit.code - 1;
  }
}

// Closes the user files and flushes the console before unwinding, so output is not lost; lispMain
// then returns 0.
void wrapUp() {
  closeUserFiles();
  consoleFlush();
  throw ExitRun{1};
}

void fatalError(const char* message) {
  fatalEnd = true;
  showFatalMessage(message);
  wrapUp();
}

void writePrompt(Node* out, const char* separator, const char* suffix) {
  Node* package = symValue(sym::PACKAGE_VAR);
  // isLivePackage guards packageName against a package that is no longer live.
  if (package != userPackage && isLivePackage(package)) {
    streamPutString(out, packageName(package));
    streamPutString(out, separator);
  }
  streamPutString(out, suffix);
}

bool readEvalPrintStep(Node* in, Node* out) {
  Node* form = NIL;
  Protect p(in, out, form);
  // At end of input nothing is shifted or evaluated. Otherwise the order is: shift +, set - to the
  // new form, evaluate, shift *. An error during evaluation leaves + and - updated but *
  // untouched. * receives only the value evalForm returns, while every value is printed.
  if (!readNextObject(in, form)) return false;
  shiftHistory(symValue(sym::MINUS), sym::PLUS, sym::PLUS2, sym::PLUS3);
  setSymValue(sym::MINUS, form);
  Node* value = evalForm(form);
  shiftHistory(value, sym::STAR, sym::STAR2, sym::STAR3);
  freshLine(out);
  printValues(out);
  return true;
}

void readEvalPrintLoop() {
  for (;;) {
    writePrompt(debugIo(), "", "> ");
    // End of input ends the whole run through wrapUp, which throws.
    if (!readEvalPrintStep(standardInput(), standardOutput())) wrapUp();
  }
}

void resetTerminal() {
  Node* terminal = terminalIo();
  // Only a file-stream terminal has its pushed-back character cleared.
  if (isType(terminal, FILE_STREAM)) terminal->pushback = 0;
  consoleDiscardInput();
}

// Takes no arguments. It never returns normally, because the loop ends only through wrapUp's
// throw.
static Node* primTopLevelLoop() {
  noMoreArgs();
  readEvalPrintLoop();
  return NIL;
}

static Node* primResetSystem() {
  resetTerminal();
  return NIL;
}

const PrimitiveRow primitiveRows[] = {
    {396, "TOP-LEVEL-LOOP", KIND_SUBR, primTopLevelLoop},
    {397, "RESET-SYSTEM", KIND_SUBR, primResetSystem},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
