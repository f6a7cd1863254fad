// The character and line primitives, CLOSE and the string streams.
#include <cctype>
#include <string>

#include "eval/args.h"
#include "eval/primitives.h"
#include "io/streams.h"

namespace koral {

namespace {

struct InputArgs {
  Node* stream;
  Node* eofErrorP;
  Node* eofValue;
};

// [stream [eof-error-p [eof-value]]], each from its own position.
InputArgs inputArgs() {
  InputArgs a;
  // `With no arguments the stream is what streamDesignator makes of NIL; eof-error-p defaults to T
  // and eof-value to NIL.`
  a.stream = moreArgs() ? nextStreamArg(false) : streamDesignator(NIL, false);
  a.eofErrorP = optionalArg(symT);
  a.eofValue = optionalArg(NIL);
  noMoreArgs();
  return a;
}

Node* endOfInput(const InputArgs& a) {
  // `Any non-NIL eof-error-p signals; otherwise eof-value becomes the primitive's result.`
  if (a.eofErrorP != NIL) signalError("end of file on read");
  return a.eofValue;
}

// Index arguments of MAKE-STRING-INPUT-STREAM: a FIXNUM, or NIL for the default.
int32_t indexArg(Node* arg, int32_t deflt) {
  // `NIL selects the default, so an end of NIL means the whole string's length.`
  if (arg == NIL) return deflt;
  if (!fixnump(arg)) badArgument(arg);
  return arg->fixnum;
}

}  // namespace

static Node* primClose() {
  Node* s = nextArg();
  noMoreArgs();
  // `Once closed, a string stream becomes a file stream with no slot, so later reads and writes
  // reach the file code's closed-stream errors.`
  if (isType(s, UNNAMED_STREAM)) {
    // Drop the queued characters and turn the node into a closed file stream.
    s->car = nullptr;
    s->cdr = nullptr;
    s->bits = uint8_t((s->bits & ~TYPE_MASK) | FILE_STREAM);
    s->fileIndex = -1;
    s->pushback = 0;
    s->streamFlags = 0;
    return symT;
  }
  if (!isType(s, FILE_STREAM)) badArgument(s);
  // `A stream already closed, or one on the console slot, is left as it is and NIL returned.`
  if (s->fileIndex < 0 || s->fileIndex == CONSOLE_SLOT) return NIL;
  // `stored tells whether the output reached the file; the node is marked closed before any
  // failure is signalled.`
  bool stored = closeFileSlot(s->fileIndex);
  s->pushback = 0;
  s->fileIndex = -1;
  if (!stored) signalError("write failed", s);
  return symT;
}

static Node* primReadChar() {
  InputArgs a = inputArgs();
  int c = streamGetChar(a.stream);
  return c == -1 ? endOfInput(a) : makeCharacter(c);
}

static Node* primPeekChar() {
  // `The peek type comes before the stream arguments; any non-NIL value consumes whitespace before
  // peeking.`
  Node* peekType = optionalArg(NIL);
  InputArgs a = inputArgs();
  int c = streamPeekChar(a.stream);
  if (peekType != NIL) {
    while (c != -1 && isspace(c)) {
      streamGetChar(a.stream);
      c = streamPeekChar(a.stream);
    }
  }
  return c == -1 ? endOfInput(a) : makeCharacter(c);
}

static Node* primReadLine() {
  InputArgs a = inputArgs();
  std::string line;
  int c;
  while ((c = streamGetChar(a.stream)) != -1 && c != '\n') line.push_back(char(c));
  // `End of input gives the end-of-file result only when nothing was read, so a last line without
  // a newline is still returned.`
  if (c == -1 && line.empty()) return endOfInput(a);
  return makeStringFromBytes(line.data(), uint32_t(line.size()));
}

static Node* primWriteChar() {
  Node* ch = nextCharacterArg();
  // `The optional stream is resolved for output, unlike the input primitives.`
  Node* stream = moreArgs() ? nextStreamArg(true) : streamDesignator(NIL, true);
  noMoreArgs();
  streamPutChar(stream, ch->code);
  return ch;
}

static Node* primMakeStringInputStream() {
  Node* string = nextStringArg();
  Node* startArg = optionalArg(NIL);
  Node* endArg = optionalArg(NIL);
  noMoreArgs();
  int32_t length = int32_t(string->size);
  int32_t start = indexArg(startArg, 0);
  int32_t end = indexArg(endArg, length);
  // `start must lie in 0..length and end in start..length; for "abc", start 1 and end 3 give a
  // stream holding b and c.`
  if (start < 0 || start > length) signalError("string index out of bounds", startArg);
  if (end < start || end > length) signalError("string index out of bounds", endArg);
  Node* stream = makeUnnamedStream();
  Protect p(stream);
  // The string's body may move during a collection: index it afresh each time.
  for (int32_t i = start; i < end; i++) streamPutChar(stream, uint8_t(stringChar(string, i)));
  return stream;
}

static Node* primMakeStringOutputStream() { return makeUnnamedStream(); }

static Node* primGetOutputStreamString() {
  Node* stream = nextArgOfType(UNNAMED_STREAM);
  noMoreArgs();
  return unnamedStreamString(stream);
}

static Node* primGetOutputStreamList() {
  Node* stream = nextArgOfType(UNNAMED_STREAM);
  noMoreArgs();
  // `Hands over the queued character list itself and empties the stream, so the next call starts a
  // fresh list.`
  Node* list = stream->car;
  stream->car = NIL;
  stream->cdr = NIL;
  return list;
}

const PrimitiveRow primitiveRows[] = {
    {201, "CLOSE", KIND_SUBR, primClose},
    {202, "READ-CHAR", KIND_SUBR, primReadChar},
    {203, "PEEK-CHAR", KIND_SUBR, primPeekChar},
    {204, "WRITE-CHAR", KIND_SUBR, primWriteChar},
    {205, "READ-LINE", KIND_SUBR, primReadLine},
    {270, "MAKE-STRING-INPUT-STREAM", KIND_SUBR, primMakeStringInputStream},
    {271, "MAKE-STRING-OUTPUT-STREAM", KIND_SUBR, primMakeStringOutputStream},
    {272, "GET-OUTPUT-STREAM-STRING", KIND_SUBR, primGetOutputStreamString},
    {273, "GET-OUTPUT-STREAM-LIST", KIND_SUBR, primGetOutputStreamList},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
