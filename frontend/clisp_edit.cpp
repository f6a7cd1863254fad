/*
 * Implements the console behaviour of the Lisp text control. Interpreter output collects in a byte
 * buffer and is appended at the document's end, after which resetInput puts both input marks
 * there. Keys edit only from inputStart_ on; Enter submits once the input is balanced with only
 * blanks after the caret, and submit fixes inputEnd_ so takeInputChar can hand the submitted
 * characters to the interpreter one by one. Scans read a snapshot capped at SCAN_LIMIT characters,
 * and trimText drops old text, shifting both marks.
 */
#include "clisp_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScrollBar>
#include <QTextBlock>
#include <QThread>

#include "lisp_text.h"
#include "profile_file.h"

namespace {

constexpr int INDENT_LIMIT = 252;
constexpr int HISTORY_LIMIT = 100;

bool isBlank(QChar c) { return c == ' ' || c == '\t'; }
bool isLineEnd(QChar c) { return c == '\n' || c == '\r'; }

// The face "FIXEDSYS", in any case, stands for the system's fixed-pitch font; a pixel size of 0 or
// less keeps the font's own size.
QFont fontFromSettings(const QString& face, int pixelSize) {
  QFont font = face.compare("FIXEDSYS", Qt::CaseInsensitive) == 0
                   ? QFontDatabase::systemFont(QFontDatabase::FixedFont)
                   : QFont(face);
  if (pixelSize > 0) font.setPixelSize(pixelSize);
  return font;
}

}  // namespace

CLispEdit::CLispEdit(const QString& section, QWidget* parent)
    : QPlainTextEdit(parent), settingsSection_(section) {
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setFrameShape(QFrame::NoFrame);
  setTabChangesFocus(false);
  if (!settingsSection_.isEmpty()) loadFontSettings();
}

QString CLispEdit::snapshot() const { return toPlainText().left(SCAN_LIMIT); }

void CLispEdit::loadFontSettings() {
  ProfileFile profile = ProfileFile::settings();
  QString face = profile.readString(settingsSection_, "Font", "FIXEDSYS").left(31);
  setFont(fontFromSettings(face, profile.readInt(settingsSection_, "FontSize", 0)));
}

bool CLispEdit::setLispFont(const QFont& font, const QString& section) {
  setFont(font);
  if (section.isEmpty()) return true;
  ProfileFile profile = ProfileFile::settings();
  if (!profile.writeString(section, "Font", font.family().left(31))) {
    QMessageBox::warning(this, "Vantrell", "Fail writing INI 1 Font");
    return false;
  }
  if (!profile.writeString(section, "FontSize", QString::number(QFontInfo(font).pixelSize()))) {
    QMessageBox::warning(this, "Vantrell", "Fail writing INI 2 FontSIze");
    return false;
  }
  return true;
}

// ---- console side

void CLispEdit::writeChar(int c) {
  // A full buffer is shown before the new byte is added, so it never holds more than
  // OUTPUT_FLUSH_LIMIT bytes; a line end, '\n' or '\r', is stored as '\n' and shows the line at
  // once.
  if (int(outputBuffer_.size()) >= OUTPUT_FLUSH_LIMIT) showOutput();
  if (c == '\n' || c == '\r') {
    outputBuffer_ += '\n';
    showOutput();
  } else {
    outputBuffer_ += char(c);
  }
}

void CLispEdit::showOutput() {
  if (outputBuffer_.empty()) return;
  QTextCursor end(document());
  end.movePosition(QTextCursor::End);
  end.insertText(QString::fromLatin1(outputBuffer_.data(), qsizetype(outputBuffer_.size())));
  outputBuffer_.clear();
  setTextCursor(end);
  ensureCursorVisible();
  resetInput();
  trimText();
}

void CLispEdit::resetInput() {
  // characterCount includes the document's final paragraph separator, so one less is the
  // plain-text length, the position just after the last character.
  inputStart_ = inputEnd_ = document()->characterCount() - 1;
  QTextCursor end(document());
  end.movePosition(QTextCursor::End);
  setTextCursor(end);
  ensureCursorVisible();
}

void CLispEdit::flushOutput() {
  showOutput();
  resetInput();
}

int CLispEdit::takeInputChar() {
  const QTextDocument& doc = *document();
  const int length = doc.characterCount() - 1;
  // Carriage returns in the submitted region are skipped; the scan also stops at the document's
  // end in case the text has since shrunk.
  while (inputStart_ < inputEnd_ && inputStart_ < length && doc.characterAt(inputStart_) == '\r')
    inputStart_++;
  if (inputStart_ >= inputEnd_ || inputStart_ >= length) {
    QApplication::beep();
    resetInput();
    return 0;
  }
  QChar c = doc.characterAt(inputStart_++);
  // Taking the last character resets the region, so inputPending turns false and the next input
  // starts at the end.
  if (inputStart_ >= inputEnd_) resetInput();
  if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) return '\n';
  // The interpreter's characters are bytes; the listener shows them as Latin-1.
  return c.unicode() < 256 ? c.unicode() : '?';
}

// ---- window side

void CLispEdit::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const bool control = event->modifiers() & Qt::ControlModifier;
  if (control && (key == Qt::Key_Up || key == Qt::Key_Down)) {
    recallInput(key == Qt::Key_Up ? -1 : 1);
    return;
  }
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  const QString text = event->text();
  // Keys without a character (arrows, Delete, function keys) and the copy
  // shortcut act wherever the caret or selection is.
  if (event->matches(QKeySequence::Copy) || key == Qt::Key_Delete ||
      (text.isEmpty() && !enter && key != Qt::Key_Backspace && key != Qt::Key_Tab)) {
    QPlainTextEdit::keyPressEvent(event);
    return;
  }
  modified_ = true;
  QTextCursor cursor = textCursor();
  if (key == Qt::Key_Backspace && !cursor.hasSelection() && cursor.position() == inputStart_) {
    QApplication::beep();
    return;
  }
  // A selection that starts in the output is abandoned: the caret jumps to the end so the key
  // edits the input instead.
  if (cursor.selectionStart() < inputStart_) moveCursor(QTextCursor::End);
  if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
    autoIndent();
    return;
  }
  if (enter && (event->modifiers() & Qt::ShiftModifier)) {
    moveCursor(QTextCursor::End);
    return;
  }
  if (enter) {
    // The line end goes in first so inputComplete sees it; the entry is submitted only when
    // balanced with nothing but blanks after the caret.
    textCursor().insertText("\n");
    ensureCursorVisible();
    if (inputComplete(false)) submit();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
  if (text == ")") flashMatchingParen();
}

void CLispEdit::submit() {
  inputEnd_ = document()->characterCount() - 1;
  QString entry = snapshot().mid(inputStart_).trimmed();
  // Only a nonempty entry that differs from the newest one joins the history, which keeps at most
  // HISTORY_LIMIT entries by dropping the oldest; recall then starts one past the newest.
  if (!entry.isEmpty() && (history_.isEmpty() || history_.last() != entry)) {
    history_.append(entry);
    if (history_.size() > HISTORY_LIMIT) history_.removeFirst();
  }
  historyPos_ = int(history_.size());
  emit inputSubmitted();
}

void CLispEdit::recallInput(int step) {
  if (history_.isEmpty()) return;
  // Positions run from 0 to the history size, and the size itself shows an empty input, so
  // stepping forward past the newest entry clears the line.
  historyPos_ = std::clamp(historyPos_ + step, 0, int(history_.size()));
  QTextCursor cursor(document());
  cursor.setPosition(std::max(inputEnd_, inputStart_));
  cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
  cursor.insertText(historyPos_ < history_.size() ? history_[historyPos_] : QString());
  setTextCursor(cursor);
  ensureCursorVisible();
}

void CLispEdit::pasteInput() {
  if (textCursor().selectionStart() < inputStart_) moveCursor(QTextCursor::End);
  paste();
  modified_ = true;
  if (inputComplete(true)) submit();
}

void CLispEdit::cutSelection() {
  QTextCursor cursor = textCursor();
  if (!cursor.hasSelection()) return;
  QApplication::clipboard()->setText(
      cursor.selectedText().replace(QChar::ParagraphSeparator, '\n'));
  cursor.removeSelectedText();
  modified_ = true;
}

bool CLispEdit::inputComplete(bool afterPaste) {
  const QString text = snapshot();
  const int length = int(text.size());
  const int caret = std::min(textCursor().selectionStart(), length);
  if (!lispBalanced(text, std::min(inputStart_, length), length)) return false;
  for (int i = caret; i < length; i++)
    if (!isBlank(text[i]) && !isLineEnd(text[i])) return false;
  // After a paste a line end must also lie at or after the character before the caret, so pasted
  // text submits only when it ends a line; a typed Enter has just inserted one.
  if (!afterPaste) return true;
  for (int i = std::max(caret - 1, 0); i < length; i++)
    if (isLineEnd(text[i])) return true;
  return false;
}

// Indents the caret's line: finds the line's start inside the input, the enclosing "(" before it
// and that parenthesis's line start, then adds or removes leading blanks so the line begins at the
// column of "(" plus indentOffset, never past the line start itself.
void CLispEdit::autoIndent() {
  const QString text = snapshot();
  const int caret = std::min(textCursor().position(), int(text.size()));
  int lineStart = caret;
  while (lineStart > inputStart_ && !isLineEnd(text[lineStart - 1])) lineStart--;
  if (lineStart <= inputStart_) return;
  const int open = enclosingOpenParen(text, inputStart_, lineStart);
  if (open < 0) return;
  int openLineStart = open;
  while (openLineStart > 0 && !isLineEnd(text[openLineStart - 1])) openLineStart--;
  // Example: with "(let ((x 1))" at column 0, open is 0 and indentOffset gives 2 for LET, so the
  // next line's target column is 2.
  const int target =
      std::min(lineStart, open + indentOffset(text, open, lineStart)) - openLineStart;
  int blanks = 0;
  while (lineStart + blanks < text.size() && isBlank(text[lineStart + blanks])) blanks++;
  const int d = target - blanks;
  if (d == 0) return;
  QTextCursor edit(document());
  edit.setPosition(lineStart);
  if (d > 0) {
    edit.insertText(QString(std::min(d, INDENT_LIMIT), ' '));
  } else {
    edit.setPosition(lineStart - d, QTextCursor::KeepAnchor);
    edit.removeSelectedText();
  }
}

void CLispEdit::flashMatchingParen() {
  const QString text = snapshot();
  const int close = textCursor().position() - 1;
  const int open = matchingOpenParen(text, inputStart_, close);
  if (open < 0) return;
  const QTextCursor after = textCursor();
  QTextCursor flash(document());
  flash.setPosition(open);
  flash.setPosition(open + 1, QTextCursor::KeepAnchor);
  // The match is selected and painted at once, held for a few milliseconds, then the caret
  // returns; parenFlashed fires while it is selected.
  setTextCursor(flash);
  ensureCursorVisible();
  repaint();
  emit parenFlashed(open);
  QThread::msleep(7);
  setTextCursor(after);
}

void CLispEdit::trimText() {
  const int length = document()->characterCount() - 1;
  if (length <= TRIM_THRESHOLD) return;
  // Example: at 26000 characters the cut is 6000, keeping the last TRIM_KEEP of 20000; both input
  // marks move back by 6000, clamped at 0.
  const int cut = length - TRIM_KEEP;
  QTextCursor head(document());
  head.setPosition(cut, QTextCursor::KeepAnchor);
  head.removeSelectedText();
  inputStart_ = std::max(inputStart_ - cut, 0);
  inputEnd_ = std::max(inputEnd_ - cut, 0);
}
