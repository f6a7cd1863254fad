// The stream layer: FILE-STREAM nodes over the FileTable, UNNAMED-STREAM nodes
// as in-memory character queues. Characters are codes 0-255, end of input -1.
#pragma once

#include <cstdio>

#include "memory/node.h"

namespace koral {

constexpr int FILE_TABLE_SIZE = 13;
constexpr int CONSOLE_SLOT = 2;
constexpr int FIRST_USER_SLOT = 3;
constexpr int FILE_NAME_LIMIT = 63;  // stored full path, characters

struct FileSlot {
  FILE* file = nullptr;  // host handle; null when the slot is free
  char* name = nullptr;  // owned by the slot
  char mode[4] = {0};    // reopening mode
  long position = 0;     // reopening position
  bool used() const { return name != nullptr; }
};
extern FileSlot fileTable[FILE_TABLE_SIZE];
extern int transcriptSlot;  // -1 when no transcript is open

// Fills slots 0 to 2 (standard input, standard output, the console).
void initFileTable();
// Closes a slot's host file and empties the slot. False when the host reports
// that written data could not be stored (a full disk, say).
bool closeFileSlot(int slot);

int streamGetChar(Node* stream);
void streamUngetChar(Node* stream, int code);
int streamPeekChar(Node* stream);
int streamPutChar(Node* stream, int code);
void streamPutString(Node* stream, const char* text);
int streamColumn(Node* stream);
// The bytes of one element: a binary stream's element size, 1 for text.
int elementBytes(Node* stream);

// Current values of the standard stream variables.
Node* standardOutput();
Node* standardInput();
Node* errorOutput();
Node* debugIo();
Node* traceOutput();
Node* terminalIo();

// Fresh line: writes a newline unless the stream is at column 0.
bool freshLine(Node* stream);

// Takes everything buffered in an unnamed stream out as a string.
Node* unnamedStreamString(Node* stream);

}  // namespace koral
