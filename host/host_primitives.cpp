// Host services for Lisp: clocks, TIME, EXIT, raw node words, the working
// directory, starting processes and single keys.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "eval/args.h"
#include "eval/evaluator.h"
#include "eval/primitives.h"
#include "eval/toplevel.h"
#include "host/console.h"
#include "host/host.h"
#include "io/streams.h"
#include "memory/memory.h"

extern char** environ;

namespace koral {

namespace {

// Addresses of PEEK, POKE and ADDRESS-OF. Native addresses do not fit a
// fixnum, so an address names a byte of the interpreter's node memory instead:
// ADDRESS_BASE + position * sizeof(Node) + offset, where position 0 is NIL and
// the heap nodes follow in segment order (segments are only ever appended, so a
// node keeps its address). PEEK reads any 4-byte-aligned word of a node. POKE
// writes only the value word of a FIXNUM node that is not one of the shared
// fixnums, which is the one word whose change cannot break the heap; every
// other address is refused with "bad address".
constexpr int64_t ADDRESS_BASE = 0x10000;
constexpr size_t WORD_BYTES = 4;

int64_t addressOf(const Node* n) {
  if (n == NIL) return ADDRESS_BASE;
  int64_t position = 1;
  for (Segment* s = firstSegment(); s; s = s->next) {
    const Node* base = s->nodes();
    if (n >= base && n < base + s->count)
      return ADDRESS_BASE + (position + (n - base)) * int64_t(sizeof(Node));
    position += s->count;
  }
  return -1;
}

// The node an address falls in and the address's byte offset inside it.
bool locate(Node* address, Node*& node, size_t& offset) {
  int64_t relative = int64_t(address->fixnum) - ADDRESS_BASE;
  if (relative < 0) return false;
  int64_t position = relative / int64_t(sizeof(Node));
  offset = size_t(relative % int64_t(sizeof(Node)));
  if (offset % WORD_BYTES != 0) return false;
  if (position == 0) {
    node = NIL;
    return true;
  }
  position -= 1;
  for (Segment* s = firstSegment(); s; s = s->next) {
    if (position < s->count) {
      node = s->nodes() + position;
      return true;
    }
    position -= s->count;
  }
  return false;
}

bool isSharedFixnumNode(const Node* n) {
  return isSharedFixnumValue(n->fixnum) && n == sharedFixnum(n->fixnum);
}

// Reaps finished processes started by SYSTEM, which never waits for them.
void reapChildren() {
  while (waitpid(-1, nullptr, WNOHANG) > 0) {
  }
}

}  // namespace

static Node* primTime() {
  Node* form = nextArg();
  noMoreArgs();
  long start = clockMillis() - runTimeBase;
  Node* result = evalForm(form);
  Protect p(result);
  char text[64];
  snprintf(text, sizeof text, "The evaluation took %.2f seconds.\n",
           double(clockMillis() - runTimeBase - start) / 1000);
  streamPutString(traceOutput(), text);
  consoleFlush();
  return result;
}

static Node* primGetInternalRunTime() {
  noMoreArgs();
  return makeFixnum(int32_t(clockMillis() - runTimeBase));
}

static Node* primGetInternalRealTime() {
  noMoreArgs();
  return makeFixnum(int32_t(clockMillis()));
}

static Node* primExit() {
  noMoreArgs();
  wrapUp();
}

static Node* primAddressOf() {
  Node* object = nextArg();
  noMoreArgs();
  int64_t address = addressOf(object);
  if (address < 0 || address > INT32_MAX) badArgument(object);
  return makeFixnum(int32_t(address));
}

static Node* primPeek() {
  Node* address = nextFixnumArg();
  noMoreArgs();
  Node* node;
  size_t offset;
  if (!locate(address, node, offset)) signalError("bad address", address);
  int32_t word;
  memcpy(&word, reinterpret_cast<const char*>(node) + offset, sizeof word);
  return makeFixnum(word);
}

static Node* primPoke() {
  Node* address = nextFixnumArg();
  Node* value = nextFixnumArg();
  noMoreArgs();
  Node* node;
  size_t offset;
  if (!locate(address, node, offset) || offset != offsetof(Node, fixnum) || !fixnump(node) ||
      isSharedFixnumNode(node))
    signalError("bad address", address);
  node->fixnum = value->fixnum;
  return value;
}

static Node* primGetWorkingDirectory() {
  noMoreArgs();
  char directory[FILE_NAME_LIMIT];
  return getcwd(directory, sizeof directory) ? makeString(directory) : NIL;
}

static Node* primSetWorkingDirectory() {
  Node* directory = nextStringArg();
  noMoreArgs();
  return chdir(stringText(directory)) == 0 ? symT : NIL;
}

static Node* primSystem() {
  std::vector<std::string> words;
  if (moreArgs()) {
    words = {"/bin/sh", "-c", stringText(nextStringArg())};
  } else {
    const char* shell = getenv("SHELL");
    words = {shell && *shell ? shell : "/bin/sh"};
  }
  noMoreArgs();
  reapChildren();
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  pid_t pid;
  int error = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
  return error == 0 ? symT : makeFixnum(error);
}

static Node* primGetKey() {
  noMoreArgs();
  consoleFlush();
  long start = clockMillis();
  int key = consoleGetKey();
  runTimeBase += clockMillis() - start;
  return makeFixnum(key);
}

const PrimitiveRow primitiveRows[] = {
    {215, "EXIT", KIND_SUBR, primExit},
    {216, "PEEK", KIND_SUBR, primPeek},
    {217, "POKE", KIND_SUBR, primPoke},
    {218, "ADDRESS-OF", KIND_SUBR, primAddressOf},
    {317, "TIME", KIND_FSUBR | KIND_MV, primTime},
    {318, "GET-INTERNAL-RUN-TIME", KIND_SUBR, primGetInternalRunTime},
    {319, "GET-INTERNAL-REAL-TIME", KIND_SUBR, primGetInternalRealTime},
    {423, "GET-WORKING-DIRECTORY", KIND_SUBR, primGetWorkingDirectory},
    {424, "SET-WORKING-DIRECTORY", KIND_SUBR, primSetWorkingDirectory},
    {429, "SYSTEM", KIND_SUBR, primSystem},
    {430, "GET-KEY", KIND_SUBR, primGetKey},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
