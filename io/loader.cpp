// Opening files into the FileTable, the search path and the loader.
#include "io/loader.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "eval/args.h"
#include "eval/errors.h"
#include "eval/evaluator.h"
#include "eval/frames.h"
#include "eval/primitives.h"
#include "eval/stacks.h"
#include "eval/symbols.h"
#include "io/printer.h"
#include "io/profile.h"
#include "io/reader.h"
#include "io/streams.h"
#include "memory/memory.h"

namespace koral {

namespace {

constexpr int FIRST_USER_SLOT = 3;
constexpr size_t SEARCH_PATH_LIMIT = 127;

int freeSlot() {
  for (int i = FIRST_USER_SLOT; i < FILE_TABLE_SIZE; i++)
    if (!fileTable[i].used()) return i;
  return -1;
}

// The absolute path of a name with links and relative parts resolved; for a
// file that does not exist yet, its directory is resolved. Empty when the path
// cannot be formed.
std::string fullPath(const std::string& name) {
  char resolved[PATH_MAX];
  if (realpath(name.c_str(), resolved)) return resolved;
  std::filesystem::path path(name);
  std::string directory = path.has_parent_path() ? path.parent_path().string() : ".";
  if (!realpath(directory.c_str(), resolved)) return "";
  return (std::filesystem::path(resolved) / path.filename()).string();
}

// A file opened for writing is reopened for update, so that it is not truncated.
void setReopeningMode(FileSlot& slot, const char* mode) {
  size_t length = strlen(mode);
  if (mode[0] != 'w')
    snprintf(slot.mode, sizeof slot.mode, "%s", mode);
  else
    snprintf(slot.mode, sizeof slot.mode, "r+%s", mode[length - 1] == 'b' ? "b" : "");
}

bool isDirectory(FILE* f) {
  struct stat info;
  return fstat(fileno(f), &info) == 0 && S_ISDIR(info.st_mode);
}

// The FilePath of section Koral32 in zozovera.ini, else $KOPATH, else empty.
std::string searchPath() {
  std::string path;
  if (!profileString("zozovera.ini", "Koral32", "FilePath", path)) {
    const char* environment = getenv("KOPATH");
    path = environment ? environment : "";
  }
  if (path.size() > SEARCH_PATH_LIMIT) path.resize(SEARCH_PATH_LIMIT);
  return path;
}

}  // namespace

int openFileSlot(const char* name, const char* mode) {
  // A copy: the collection below may move a name that lives in a string body.
  std::string file = name;
  int slot = freeSlot();
  if (slot < 0) {
    collect();
    slot = freeSlot();
  }
  if (slot < 0) signalError("too many open files");
  // The stored name keeps its case: file names on this host are case-sensitive.
  std::string path = fullPath(file);
  if (path.empty() || path.size() > size_t(FILE_NAME_LIMIT)) path = file;
  char* stored = strdup(path.c_str());  // freed by closeFileSlot
  if (!stored) signalError("insufficient memory");
  FILE* f = fopen(file.c_str(), mode);
  if (f && isDirectory(f)) {
    fclose(f);
    f = nullptr;
  }
  if (!f) {
    free(stored);
    return -1;
  }
  FileSlot& s = fileTable[slot];
  s.file = f;
  s.name = stored;
  s.position = 0;
  setReopeningMode(s, mode);
  return slot;
}

void reopenFileSlots() {
  // Files keep their positions: a file being written continues where it was.
  for (int i = FIRST_USER_SLOT; i < FILE_TABLE_SIZE; i++) {
    FileSlot& s = fileTable[i];
    if (!s.used()) continue;
    if (s.file) {
      s.position = ftell(s.file);
      fclose(s.file);
    }
    s.file = fopen(s.name, s.mode);
    if (s.file && s.position > 0) fseek(s.file, s.position, SEEK_SET);
  }
}

int openOnSearchPath(const char* name, bool textMode) {
  std::string file = name;
  const char* mode = textMode ? "r" : "rb";
  bool absolute = file[0] == '/';
  bool bothSeparators = file.find('/') != std::string::npos && file.find('\\') != std::string::npos;
  std::string path = absolute || bothSeparators ? "" : searchPath();
  for (size_t start = 0; !path.empty() && start <= path.size();) {
    size_t end = path.find_first_of("; ", start);
    if (end == std::string::npos) end = path.size();
    std::string candidate = path.substr(start, end - start);
    if (!candidate.empty() && candidate.back() != '/' && candidate.back() != '\\') candidate += '/';
    candidate += file;
    int slot = openFileSlot(candidate.c_str(), mode);
    if (slot >= 0) return slot;
    start = end + 1;
  }
  return openFileSlot(file.c_str(), mode);
}

bool loadFile(const char* name, bool verbose, bool print) {
  std::string fileName = name;
  if (hasNoExtension(name)) fileName += ".lsp";
  Node* savedPackage = symValue(sym::PACKAGE_VAR);
  Node* stream = NIL;
  Node* value = NIL;
  Protect p(savedPackage, stream, value);
  stream = makeFileStream(-1, SF_READABLE);
  int slot = openOnSearchPath(fileName.c_str(), true);
  if (slot < 0) return false;
  stream->fileIndex = slot;
  if (verbose) {
    std::string message = "; loading \"" + fileName + "\"\n";
    streamPutString(debugIo(), message.c_str());
  }
  ContextFrame frame;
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
  bool isVerbose = !keywordArg(sym::K_VERBOSE, verbose) || verbose != NIL;
  bool isPrint = keywordArg(sym::K_PRINT, print) && print != NIL;
  finishKeywordArgs();
  Node* variables = variableEnvironment;
  Node* functions = functionEnvironment;
  Protect p(variables, functions);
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
