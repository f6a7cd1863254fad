// OPEN: a FILE-STREAM on a host file, by direction, element type and what to do
// when the file exists or does not.
#include <cstdio>
#include <string>

#include "eval/args.h"
#include "eval/primitives.h"
#include "eval/symbols.h"
#include "io/loader.h"
#include "io/streams.h"

namespace koral {

namespace {

// Bound on the bit count of a list element type; readElementType also refuses any count whose byte
// size exceeds ELEMENT_BYTES_LIMIT.
constexpr int32_t ELEMENT_BITS_LIMIT = 32000000;
// The element size is kept in the stream's 16-bit column field (and so in
// workspace images): larger elements are refused.
constexpr int32_t ELEMENT_BYTES_LIMIT = 0xFFFF;

// What to do with an existing file when opening for writing; :NEW-VERSION is read as Rename and
// :RENAME-AND-DELETE as Supersede.
enum class IfExists { Nil, Error, Rename, Overwrite, Append, Supersede };
enum class IfMissing { Nil, Error, Create };

// Filled in order by readDirection, readElementType, readIfExists and readIfDoesNotExist. The
// defaults describe a text input stream, and ifMissing is recomputed when :IF-DOES-NOT-EXIST is
// absent.
struct OpenRequest {
  bool readable = true;
  bool writable = false;
  bool probe = false;
  int elementBytes = 0;  // 0 for a text stream
  bool isUnsigned = false;
  IfExists ifExists = IfExists::Rename;
  IfMissing ifMissing = IfMissing::Nil;
};

[[noreturn]] void invalidArgument(Node* value) { signalError("invalid argument", value); }

void readDirection(OpenRequest& r) {
  Node* direction;
  // An absent :DIRECTION or :INPUT leaves the defaults; :IO keeps readable and adds writable, and
  // :PROBE makes the stream neither readable nor writable.
  if (!keywordArg(sym::K_DIRECTION, direction) || direction == sym::K_INPUT) return;
  if (direction == sym::K_OUTPUT) {
    r.readable = false;
    r.writable = true;
  } else if (direction == sym::K_IO) {
    r.writable = true;
  } else if (direction == sym::K_PROBE) {
    r.readable = false;
    r.probe = true;
  } else {
    invalidArgument(direction);
  }
}

// CHARACTER, (SIGNED-BYTE n), (UNSIGNED-BYTE n), or the symbols SIGNED-BYTE,
// UNSIGNED-BYTE and FIXNUM for bytes.
void readElementType(OpenRequest& r) {
  Node* type;
  if (!keywordArg(sym::K_ELEMENT_TYPE, type) || type == sym::T_CHARACTER) return;
  // The bare symbols mean 8-bit elements, while a list supplies its own count. Example:
  // (UNSIGNED-BYTE 16) gives elementBytes 2 and unsigned; (SIGNED-BYTE 12) is refused because 12
  // is not a whole number of bytes; FIXNUM gives one unsigned byte.
  int32_t bits = 8;
  Node* kind = type;
  if (consp(type)) {
    kind = type->car;
    Node* rest = type->cdr;
    // The list must have exactly two elements, and the second must be a fixnum.
    if (!consp(rest) || rest->cdr != NIL || !fixnump(rest->car)) invalidArgument(type);
    bits = rest->car->fixnum;
    if (kind != sym::T_SIGNED_BYTE && kind != sym::T_UNSIGNED_BYTE) invalidArgument(type);
  } else if (kind != sym::T_SIGNED_BYTE && kind != sym::T_UNSIGNED_BYTE && kind != sym::T_FIXNUM) {
    invalidArgument(type);
  }
  if (bits <= 0 || bits % 8 != 0 || bits > ELEMENT_BITS_LIMIT || bits / 8 > ELEMENT_BYTES_LIMIT)
    invalidArgument(type);
  r.elementBytes = bits / 8;
  // Every kind except SIGNED-BYTE counts as unsigned, FIXNUM included.
  r.isUnsigned = kind != sym::T_SIGNED_BYTE;
}

void readIfExists(OpenRequest& r) {
  Node* action;
  // With the keyword absent the Rename default stays.
  if (!keywordArg(sym::K_IF_EXISTS, action)) return;
  IfExists chosen;
  if (action == NIL)
    chosen = IfExists::Nil;
  else if (action == sym::K_ERROR)
    chosen = IfExists::Error;
  else if (action == sym::K_RENAME || action == sym::K_NEW_VERSION)
    chosen = IfExists::Rename;
  else if (action == sym::K_OVERWRITE)
    chosen = IfExists::Overwrite;
  else if (action == sym::K_APPEND)
    chosen = IfExists::Append;
  else if (action == sym::K_SUPERSEDE || action == sym::K_RENAME_AND_DELETE)
    chosen = IfExists::Supersede;
  else
    invalidArgument(action);
  // Only a stream that writes cares what happens to an existing file.
  if (r.writable) r.ifExists = chosen;
}

void readIfDoesNotExist(OpenRequest& r) {
  Node* action;
  if (keywordArg(sym::K_IF_DOES_NOT_EXIST, action)) {
    if (action == NIL)
      r.ifMissing = IfMissing::Nil;
    else if (action == sym::K_ERROR)
      r.ifMissing = IfMissing::Error;
    else if (action == sym::K_CREATE)
      r.ifMissing = IfMissing::Create;
    else
      invalidArgument(action);
    return;
  }
  // The defaults depend on the earlier readers, so the order of calls in primOpen matters. Text
  // input, or an existing file that is kept (Overwrite, Append), gets Error; other writing streams
  // get Create; the rest get Nil. Example: :DIRECTION :OUTPUT alone gives Rename and Create, while
  // (UNSIGNED-BYTE 8) input returns NIL for a missing file.
  bool textInput = r.readable && !r.writable && r.elementBytes == 0;
  bool keepsFile = r.ifExists == IfExists::Overwrite || r.ifExists == IfExists::Append;
  if (textInput || keepsFile)
    r.ifMissing = IfMissing::Error;
  else
    r.ifMissing = r.writable ? IfMissing::Create : IfMissing::Nil;
}

std::string hostMode(const char* base, const OpenRequest& r) {
  std::string mode = base;
  // The 'b' asks the C library for binary mode, so "r+" becomes "r+b".
  if (r.elementBytes > 0) mode += 'b';
  return mode;
}

// Opens the file as the request says: its slot, or -1 for the NIL results.
int openForRequest(const std::string& name, const OpenRequest& r) {
  // Neither "r" nor "r+" creates a file, so a negative slot here is taken to mean the file is
  // missing.
  int slot = openFileSlot(name.c_str(), hostMode(r.writable ? "r+" : "r", r).c_str());
  if (slot < 0) {
    if (r.ifMissing == IfMissing::Nil) return -1;
    // With Create, control falls through to the creating open at the end.
    if (r.ifMissing == IfMissing::Error)
      signalError("file does not exist", makeString(name.c_str()));
  } else if (r.writable) {
    switch (r.ifExists) {
      case IfExists::Nil:
        closeFileSlot(slot);
        return -1;
      case IfExists::Error:
        closeFileSlot(slot);
        signalError("file exists", makeString(name.c_str()));
      // Rename moves the old file aside through makeBackupFile, and a fresh file is then created
      // below.
      case IfExists::Rename:
        closeFileSlot(slot);
        if (!makeBackupFile(name))
          signalError("couldn't create backup file", makeString(name.c_str()));
        slot = -1;
        break;
      // Overwrite keeps the "r+" slot, which under the C modes starts at the beginning without
      // truncating, so writes replace bytes in place.
      case IfExists::Overwrite:
        return slot;
      case IfExists::Append:
        // Append reuses the same slot after seeking to the end of the host file.
        fseek(fileTable[slot].file, 0, SEEK_END);
        return slot;
      // Supersede closes the file, and the "w" or "w+" open below truncates it.
      case IfExists::Supersede:
        closeFileSlot(slot);
        slot = -1;
        break;
    }
  } else {
    // A stream that only reads gets the existing file as it is.
    return slot;
  }
  // "w+" keeps an :IO stream readable. Both modes create the file or truncate it.
  slot = openFileSlot(name.c_str(), hostMode(r.readable ? "w+" : "w", r).c_str());
  if (slot < 0) signalError("couldn't create file", makeString(name.c_str()));
  return slot;
}

}  // namespace

static Node* primOpen() {
  std::string name = stringText(nextFileNameArg());
  OpenRequest r;
  readDirection(r);
  readElementType(r);
  // A probe never carries an element size, so its column stays 0 whatever :ELEMENT-TYPE said.
  if (r.probe) r.elementBytes = 0;
  readIfExists(r);
  readIfDoesNotExist(r);
  finishKeywordArgs();
  int slot = openForRequest(name, r);
  if (slot < 0) return NIL;
  uint8_t flags = 0;
  // A probe only checks that the file can be opened. The slot is closed, and the stream is made
  // with slot -1 and no flags.
  if (r.probe) {
    closeFileSlot(slot);
    slot = -1;
  } else {
    flags = uint8_t((r.readable ? SF_READABLE : 0) | (r.writable ? SF_WRITABLE : 0));
    if (r.elementBytes > 0) flags |= SF_BINARY | (r.isUnsigned ? SF_UNSIGNED : 0);
  }
  Node* stream = makeFileStream(slot, flags);
  // The element size is stored in the column field: 0 for text streams and probes, otherwise at
  // most ELEMENT_BYTES_LIMIT.
  stream->column = uint16_t(r.elementBytes);
  return stream;
}

const PrimitiveRow primitiveRows[] = {
    {199, "OPEN", KIND_SUBR, primOpen},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
