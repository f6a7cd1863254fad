// The reader: characters from a stream become objects, driven by *READTABLE*.
#pragma once

#include "memory/node.h"

namespace koral {

// True with the object, or false at end of input.
bool readNextObject(Node* stream, Node*& object);
// Builds the initial readtable and sets *READTABLE* to it.
void initReadtable();
// Parses an unescaped, unqualified token as a number; NIL when it is none.
// Used by the printer to decide whether a symbol name needs an escape.
Node* parseNumberToken(const char* text);
bool looksLikeNumber(const char* text);
// The entry of *READTABLE* for a character code; NIL when the value is not an
// array or does not cover the code.
Node* readtableEntry(int code);
// True for the entries whose characters continue a token (:CONSTITUENT and
// non-terminating macros).
bool isTokenConstituent(Node* entry);

}  // namespace koral
