// Pieces shared by the reader's files (tokens, macro characters, numbers).
#pragma once

#include "memory/node.h"

namespace koral {

// What one reading step produced.
enum class StepResult { EndOfInput, Nothing, Object };

StepResult readStep(Node* stream, Node*& object);
// readNextObject that treats end of input as an error inside an expression.
Node* readRequiredObject(Node* stream);
[[noreturn]] void eofInExpression();

// The stream argument of a macro function (stream and character).
Node* macroStreamArg();
// A macro function's result for one object read.
Node* readResult(Node* object);
// The macro result (wrapper x), x being the next object of the stream.
Node* wrapNextObject(Node* wrapper, Node* stream);
// Takes characters while they are blanks (isspace); returns the first other
// character, taken, or -1.
int skipBlanks(Node* stream);

// Text of a token, character name or radix number: at most TOKEN_LIMIT
// characters are kept, the rest is dropped.
constexpr int TOKEN_LIMIT = 100;
constexpr int NO_COLON = -1;

struct Token {
  char text[TOKEN_LIMIT + 1] = {0};
  int length = 0;
  bool escaped = false;
  int colon = NO_COLON;  // position of the first unescaped colon

  void append(int c) {
    if (length < TOKEN_LIMIT) {
      text[length++] = char(c);
      text[length] = 0;
    }
  }
};

void readToken(Node* stream, Token& token);
// A token read through readToken as a symbol or number (or NIL under
// *READ-SUPPRESS*).
Node* readSymbolOrNumber(Node* stream);

bool readSuppressed();

// *READTABLE-CASE*, which governs the reader's case conversion and the
// printer's choice of escapes; anything unknown counts as :UPCASE.
enum class CaseMode { Upcase, Downcase, Preserve, Invert };
CaseMode readtableCase();
int swapCase(int c);

// Weight of a digit character in radixes up to 36, or 99 for a non-digit.
int digitWeight(int c);
// An integer from digits in a radix, with an optional leading sign.
Node* integerFromText(const char* text, int radix);
Node* readRadixNumber(Node* stream, int radix);

}  // namespace koral
