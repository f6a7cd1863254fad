/*
 * Character scans over the control's plain text, used for submission, indentation and the
 * parenthesis flash. The balance check knows strings and ';' comments; the two backward scans
 * share scanBack, which knows strings only, and differ just in the starting count and the count at
 * which they stop.
 */
#include "lisp_text.h"

namespace {

bool isBlank(QChar c) { return c == ' ' || c == '\t'; }
bool isLineEnd(QChar c) { return c == '\n' || c == '\r'; }

// Prefix match without regard to case, so "LET" also matches "LET*".
const char* const indentKeywords[] = {"DEFUN", "DEFMACRO", "DEFMETH", "DEFPROTO", "LET",
                                      "FLET",  "COND",     "CASE",    "LABELS",   "LAMBDA"};

bool startsWithKeyword(const QString& text, int at, int end) {
  for (const char* keyword : indentKeywords) {
    QString k = QString::fromLatin1(keyword);
    // The bounds check keeps the compared slice inside [at, end), so a keyword cut off by the end
    // does not match.
    if (at + k.size() <= end && text.mid(at, k.size()).compare(k, Qt::CaseInsensitive) == 0)
      return true;
  }
  return false;
}

// Scans back from `from` (inclusive) to `limit`, counting ")" as +1 and "(" as
// -1 outside strings, and returns the position of the "(" at which the count
// reaches `stop`, or -1.
int scanBack(const QString& text, int limit, int from, int start, int stop) {
  bool inString = false;
  int count = start;
  for (int i = from; i >= limit && i >= 0; i--) {
    QChar c = text[i];
    if (c == '"') {
      inString = !inString;
    } else if (!inString && c == ')') {
      count++;
    } else if (!inString && c == '(') {
      if (--count == stop) return i;
    }
  }
  return -1;
}

}  // namespace

bool lispBalanced(const QString& text, int from, int to) {
  bool inString = false;
  bool inComment = false;
  int count = 0;
  for (int i = from; i < to; i++) {
    QChar c = text[i];
    if (c == '"') {
      inString = !inString;
    } else if (inComment) {
      if (isLineEnd(c)) inComment = false;
    } else if (!inString && c == ';') {
      inComment = true;
    } else if (!inString && c == '(') {
      count++;
    } else if (!inString && c == ')') {
      count--;
    }
  }
  return count <= 0;
}

int enclosingOpenParen(const QString& text, int limit, int lineStart) {
  // Starting at 0 and stopping at -1 finds the first "(" that has no ")" for it between there and
  // lineStart.
  return scanBack(text, limit, lineStart - 1, 0, -1);
}

int matchingOpenParen(const QString& text, int limit, int close) {
  if (close < limit || close >= text.size() || text[close] != ')') return -1;
  // The ")" at close already counts 1, so the scan stops where the count drops back to 0.
  return scanBack(text, limit, close - 1, 1, 0);
}

int indentOffset(const QString& text, int open, int lineStart) {
  int p = open + 1;
  while (p < lineStart && isBlank(text[p])) p++;
  // b is the offset of the first non-blank after "(", so a line that starts with a sublist, a
  // comment or nothing lines up under it.
  const int b = 1 + (p - open - 1);
  if (p >= lineStart || isLineEnd(text[p]) || text[p] == '(' || text[p] == ';') return b;
  if (startsWithKeyword(text, p, lineStart)) return 2;
  int wordEnd = p;
  while (wordEnd < lineStart && !isBlank(text[wordEnd]) && !isLineEnd(text[wordEnd]) &&
         text[wordEnd] != '(' && text[wordEnd] != ')')
    wordEnd++;
  int next = wordEnd;
  while (next < lineStart && isBlank(text[next])) next++;
  // Example: "(foo bar" gives b 1, a word of 3 and one blank, so 5, which is under "bar".
  if (next < lineStart && !isLineEnd(text[next])) return b + (wordEnd - p) + (next - wordEnd);
  return b;
}
