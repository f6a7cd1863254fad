// Scans of Lisp text for the text control: balance, the enclosing and the
// matching open parenthesis, and the indentation offset. Positions are indexes
// into the control's plain text.
#pragma once

#include <QString>

// Whether [from, to) is balanced: a double quote toggles the in-string state
// everywhere (also inside comments), a semicolon outside a string starts a
// comment up to the line end, and parentheses count outside both; balanced is
// a final count of 0 or less.
bool lispBalanced(const QString& text, int from, int to);

// Scanning back from `lineStart` towards `limit`, the first "(" that is not
// closed before `lineStart` (strings skipped, comments not recognised), or -1.
int enclosingOpenParen(const QString& text, int limit, int lineStart);

// The "(" that the ")" at `close` closes, not before `limit`, or -1.
int matchingOpenParen(const QString& text, int limit, int close);

// How far right of the "(" at `open` the next line is indented: 2 after an
// indent keyword (DEFUN, LET, COND ...), under the first argument when the
// first word has one on its line, else under the first word.
int indentOffset(const QString& text, int open, int lineStart);
