// The stream layer: the FileTable, character I/O on FILE-STREAM and
// UNNAMED-STREAM nodes, columns and the standard stream variables.
#include "io/streams.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "eval/errors.h"
#include "eval/evaluator.h"
#include "eval/stacks.h"
#include "eval/symbols.h"
#include "host/console.h"

namespace koral {

FileSlot fileTable[FILE_TABLE_SIZE];
int transcriptSlot = -1;

namespace {

constexpr long OUTPUT_STRING_LIMIT = 1000000;

bool isStandardHandle(FILE* f) { return f == stdin || f == stdout || f == stderr; }

// Slot names are allocated with malloc (strdup) and freed by closeFileSlot.
void fillSlot(int slot, FILE* file, const char* name) {
  fileTable[slot].file = file;
  free(fileTable[slot].name);  // the name an earlier run in this process left
  fileTable[slot].name = strdup(name);
  fileTable[slot].position = 0;
}

// The code of the first queued character of an unnamed stream, or -1.
int firstCode(Node* stream) {
  Node* first = stream->car;
  if (first == NIL) return -1;
  if (!isType(first->car, CHARACTER)) signalError("bad stream");
  return first->car->code;
}

int fileGetChar(Node* stream) {
  if (stream->fileIndex < 0) signalError("can't read closed stream");
  if (stream->fileIndex == CONSOLE_SLOT) return consoleReadChar();
  if (!(stream->streamFlags & SF_READABLE))
    signalError("can't read write-only file stream", stream);
  FILE* f = fileTable[stream->fileIndex].file;
  if (!f) return -1;  // a file that could not be reopened reads as empty
  // Buffered host files need a repositioning between writing and reading.
  if (!(stream->streamFlags & SF_LAST_READ) && (stream->streamFlags & SF_LAST_WRITE))
    fseek(f, 0, SEEK_CUR);
  stream->streamFlags = (stream->streamFlags | SF_LAST_READ) & ~SF_LAST_WRITE;
  int c = getc(f);
  return c == EOF ? -1 : c;
}

void filePutChar(Node* stream, int code) {
  if (stream->fileIndex < 0) signalError("can't write closed stream");
  if (!(stream->streamFlags & SF_WRITABLE))
    signalError("can't write read-only file stream", stream);
  bool text = !(stream->streamFlags & SF_BINARY);
  FILE* f = fileTable[stream->fileIndex].file;
  if (!(stream->streamFlags & SF_LAST_WRITE)) {
    if ((stream->streamFlags & SF_LAST_READ) && stream->pushback) {
      // The peeked character's position is where the write belongs.
      if (f) fseek(f, -1, SEEK_CUR);
      stream->pushback = 0;
    } else if (f) {
      fseek(f, 0, SEEK_CUR);
    }
    stream->streamFlags = (stream->streamFlags | SF_LAST_WRITE) & ~SF_LAST_READ;
    if (text) stream->column = 0;
  }
  if (text) stream->column = code == '\n' ? 0 : stream->column + 1;
  if (!f || putc(code, f) == EOF) signalError("write failed", stream);
}

}  // namespace

void initFileTable() {
  fillSlot(0, stdin, "(stdin)");
  fillSlot(1, stdout, "(stdout)");
  // Console traffic goes to the console layer, never through this handle.
  fillSlot(CONSOLE_SLOT, nullptr, "(console)");
}

bool closeFileSlot(int slot) {
  FileSlot& s = fileTable[slot];
  bool stored = true;
  // The process's standard handles stay open: the host keeps using them.
  if (s.file && !isStandardHandle(s.file)) stored = !ferror(s.file) && fclose(s.file) == 0;
  free(s.name);
  s = FileSlot();
  if (slot == transcriptSlot) transcriptSlot = -1;
  return stored;
}

int streamGetChar(Node* stream) {
  if (isType(stream, UNNAMED_STREAM)) {
    int c = firstCode(stream);
    if (c != -1) {
      stream->car = stream->car->cdr;
      if (stream->car == NIL) stream->cdr = NIL;
    }
    return c;
  }
  if (isType(stream, FILE_STREAM)) {
    if (stream->pushback) {
      int c = stream->pushback;
      stream->pushback = 0;
      return c;
    }
    return fileGetChar(stream);
  }
  return -1;
}

void streamUngetChar(Node* stream, int code) {
  if (code < 0) return;
  if (isType(stream, UNNAMED_STREAM)) {
    Protect p(stream);
    Node* cell = cons(makeCharacter(code), stream->car);
    if (stream->car == NIL) stream->cdr = cell;
    stream->car = cell;
  } else if (isType(stream, FILE_STREAM)) {
    stream->pushback = uint8_t(code);
  }
}

int streamPeekChar(Node* stream) {
  if (isType(stream, UNNAMED_STREAM)) return firstCode(stream);
  int c = streamGetChar(stream);
  if (c != -1 && isType(stream, FILE_STREAM)) stream->pushback = uint8_t(c);
  return c;
}

int streamPutChar(Node* stream, int code) {
  if (isType(stream, UNNAMED_STREAM)) {
    Protect p(stream);
    Node* cell = cons(makeCharacter(code & 255), NIL);
    if (stream->car == NIL)
      stream->car = cell;
    else
      stream->cdr->cdr = cell;
    stream->cdr = cell;
  } else if (isType(stream, FILE_STREAM)) {
    if (stream->fileIndex == CONSOLE_SLOT)
      consoleWriteChar(code);
    else
      filePutChar(stream, code);
  }
  return code;
}

void streamPutString(Node* stream, const char* text) {
  // Appending to an unnamed stream allocates, and a collection may move a text
  // that lives in a string or symbol body; write from a copy then.
  std::string copy;
  if (isType(stream, UNNAMED_STREAM)) text = (copy = text).c_str();
  Protect p(stream);
  while (*text) streamPutChar(stream, static_cast<unsigned char>(*text++));
}

int streamColumn(Node* stream) {
  if (isType(stream, UNNAMED_STREAM)) {
    int column = 0;
    for (Node* l = stream->car; l != NIL; l = l->cdr)
      column = l->car->code == '\n' ? 0 : column + 1;
    return column;
  }
  if (!isType(stream, FILE_STREAM) || stream->fileIndex < 0) return 0;
  if (stream->fileIndex == CONSOLE_SLOT) return consoleColumn();
  if (stream->streamFlags & SF_BINARY) return 0;
  return stream->streamFlags & SF_LAST_WRITE ? stream->column : 0;
}

int elementBytes(Node* stream) {
  // A damaged image may hold a binary stream of size 0; it reads bytes.
  if (!(stream->streamFlags & SF_BINARY) || stream->column == 0) return 1;
  return stream->column;
}

bool freshLine(Node* stream) {
  if (streamColumn(stream) == 0) return false;
  streamPutChar(stream, '\n');
  return true;
}

Node* standardOutput() { return systemValue(sym::STANDARD_OUTPUT); }
Node* standardInput() { return systemValue(sym::STANDARD_INPUT); }
Node* errorOutput() { return systemValue(sym::ERROR_OUTPUT); }
Node* debugIo() { return systemValue(sym::DEBUG_IO); }
Node* traceOutput() { return systemValue(sym::TRACE_OUTPUT); }
Node* terminalIo() { return systemValue(sym::TERMINAL_IO); }

Node* unnamedStreamString(Node* stream) {
  long length = 0;
  for (Node* l = stream->car; l != NIL; l = l->cdr)
    if (++length > OUTPUT_STRING_LIMIT) signalError("too long to process");
  Protect p(stream);
  Node* result = makeStringOfLength(uint32_t(length));
  for (long i = 0; i < length; i++) setStringChar(result, i, char(streamGetChar(stream)));
  return result;
}

}  // namespace koral
