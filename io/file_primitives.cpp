// File positions and lengths, full path names, deleting files and the
// transcript of DRIBBLE.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "eval/args.h"
#include "eval/primitives.h"
#include "eval/symbols.h"
#include "host/console.h"
#include "io/loader.h"
#include "io/streams.h"

namespace koral {

namespace {

// An open FILE-STREAM argument ("file not open" when closed).
Node* nextOpenFileStreamArg() {
  Node* stream = nextArgOfType(FILE_STREAM);
  if (stream->fileIndex < 0) signalError("file not open");
  return stream;
}

FILE* hostFile(Node* stream) {
  // The console slot has no host file, so its position and length come out as NIL.
  return stream->fileIndex == CONSOLE_SLOT ? nullptr : fileTable[stream->fileIndex].file;
}

// The length of a host file in bytes, leaving its position where it was; -1
// when the host cannot tell.
long fileLength(FILE* f) {
  long here = ftell(f);
  if (here < 0 || fseek(f, 0, SEEK_END) != 0) return -1;
  // fseek flushes pending output first, so a write error can appear here; callers check it through
  // checkWritten.
  long length = ftell(f);
  fseek(f, here, SEEK_SET);
  return length;
}

// Moving a file writes its pending output; a failure there is a failed write.
void checkWritten(Node* stream, FILE* f) {
  if (ferror(f)) signalError("write failed", stream);
}

Node* currentPosition(Node* stream) {
  FILE* f = hostFile(stream);
  long position = f ? ftell(f) : -1;
  if (position < 0) return NIL;
  // A pushed-back byte has already been read from the host file, so it is counted back. For
  // example, ftell 9 with a pushback gives 8, and 4-byte elements make that position 2.
  if (stream->pushback) position--;
  return makeFixnum(int32_t(position / long(elementBytes(stream))));
}

Node* moveTo(Node* stream, Node* where) {
  long target = 0;
  bool fromEnd = false;
  // :START leaves the target at byte 0. A fixnum counts elements, so 3 with 2-byte elements is
  // byte 6.
  if (where == sym::K_END)
    fromEnd = true;
  else if (fixnump(where))
    target = long(where->fixnum) * long(elementBytes(stream));
  else if (where != sym::K_START)
    badArgument(where);
  FILE* f = hostFile(stream);
  if (!f) return NIL;
  long length = fileLength(f);
  checkWritten(stream, f);
  // A target equal to the length is allowed, which places the stream at the end. An unknown length
  // (-1) skips the upper check.
  if (!fromEnd && (target < 0 || (length >= 0 && target > length)))
    signalError("position outside of file", where);
  bool moved = fromEnd ? fseek(f, 0, SEEK_END) == 0 : fseek(f, target, SEEK_SET) == 0;
  checkWritten(stream, f);
  // The pushed-back byte and the record of the last read or write belong to the old position, so
  // they are cleared.
  stream->pushback = 0;
  stream->streamFlags &= uint8_t(~(SF_LAST_READ | SF_LAST_WRITE));
  return moved ? symT : NIL;
}

}  // namespace

static Node* primFilePosition() {
  Node* stream = nextOpenFileStreamArg();
  // With only the stream, the position is returned; with a second argument, the stream is moved.
  if (!moreArgs()) return currentPosition(stream);
  Node* where = nextArg();
  noMoreArgs();
  return moveTo(stream, where);
}

static Node* primFileLength() {
  Node* stream = nextOpenFileStreamArg();
  noMoreArgs();
  FILE* f = hostFile(stream);
  long length = f ? fileLength(f) : -1;
  if (f) checkWritten(stream, f);
  // The length is counted in whole elements, rounded down.
  return length < 0 ? NIL : makeFixnum(int32_t(length / long(elementBytes(stream))));
}

static Node* primTruename() {
  std::string name = stringText(nextFileNameArg());
  noMoreArgs();
  std::string path = fullPathName(name);
  if (path.empty()) signalError("strange file name", makeString(name.c_str()));
  return makeString(path.c_str());
}

static Node* primDeleteFile() {
  Node* arg = peekArg();
  std::string name;
  // An open file stream, other than the console, is closed first. Its file name is used, and
  // fileIndex -1 makes later use signal "file not open".
  if (isType(arg, FILE_STREAM) && arg->fileIndex > CONSOLE_SLOT &&
      fileTable[arg->fileIndex].used()) {
    nextArg();
    noMoreArgs();
    name = fileTable[arg->fileIndex].name;
    closeFileSlot(arg->fileIndex);
    arg->fileIndex = -1;
    arg->pushback = 0;
  } else {
    name = stringText(nextFileNameArg());
    noMoreArgs();
  }
  // Only permission errors are signalled. Other failures, such as a missing file, still return T.
  if (unlink(name.c_str()) != 0 && (errno == EACCES || errno == EPERM))
    signalError("cannot delete file", makeString(name.c_str()));
  return symT;
}

static Node* primDribble() {
  std::string name;
  bool opening = moreArgs();
  if (opening) name = stringText(nextFileNameArg());
  noMoreArgs();
  // The name is taken before the slot is closed so that a failed close can report it.
  std::string closed = transcriptSlot < 0 ? "" : fileTable[transcriptSlot].name;
  bool stored = transcriptSlot < 0 || closeFileSlot(transcriptSlot);
  // A failed open leaves transcriptSlot negative, so DRIBBLE returns NIL. With no argument, it
  // only closes the transcript.
  if (opening) transcriptSlot = openFileSlot(name.c_str(), "w");
  // The status text shows whether dribbling is on.
  updateStatus();
  // Console traffic is copied to the transcript without checks; what the host
  // could not store shows when it is closed.
  if (!stored) signalError("write failed", makeString(closed.c_str()));
  return transcriptSlot >= 0 ? symT : NIL;
}

const PrimitiveRow primitiveRows[] = {
    {207, "DRIBBLE", KIND_SUBR, primDribble},
    {338, "FILE-POSITION", KIND_SUBR, primFilePosition},
    {339, "FILE-LENGTH", KIND_SUBR, primFileLength},
    {344, "TRUENAME", KIND_SUBR, primTruename},
    {345, "DELETE-FILE", KIND_SUBR, primDeleteFile},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
