// The Lisp text control of the listener and of the editor windows: the input
// region after the interpreter's output, submission when the parentheses
// balance, automatic indentation, the parenthesis flash, trimming, the output
// buffer and the font kept in the settings file.
#pragma once

#include <QFont>
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>
#include <string>

class CLispEdit : public QPlainTextEdit {
  Q_OBJECT

 public:
  // Output is moved into the control when this many bytes are pending.
  static constexpr int OUTPUT_FLUSH_LIMIT = 252;
  static constexpr int TRIM_THRESHOLD = 25000;
  static constexpr int TRIM_KEEP = 20000;
  static constexpr int SCAN_LIMIT = 31000;

  // `section` names the settings-file section of the font ("Listener",
  // "Editor"); empty keeps the default font.
  explicit CLispEdit(const QString& section, QWidget* parent = nullptr);

  // Console side.
  void writeChar(int c);
  void showOutput();
  void resetInput();
  void flushOutput();
  bool inputPending() const { return inputStart_ < inputEnd_; }
  // The next submitted character (a line end as '\n'); 0 with a beep when
  // nothing is left.
  int takeInputChar();

  bool inputComplete(bool afterPaste);
  void autoIndent();
  void flashMatchingParen();
  void trimText();
  // The menu's Paste: at the end when the selection lies in the output, then
  // submitted when complete.
  void pasteInput();
  // The menu's Cut: copies the selection and deletes it wherever it lies.
  void cutSelection();

  // Gives the control `font`; with a section, stores face and pixel height
  // there. False when the settings could not be written (the font stays).
  bool setLispFont(const QFont& font, const QString& section);

  int inputStart() const { return inputStart_; }
  int inputEnd() const { return inputEnd_; }
  bool modified() const { return modified_; }
  const QString& settingsSection() const { return settingsSection_; }

 signals:
  void inputSubmitted();
  // Emitted while the matching "(" at `position` is selected.
  void parenFlashed(int position);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QString snapshot() const;
  void submit();
  void recallInput(int step);
  void loadFontSettings();

  int inputStart_ = 0;
  int inputEnd_ = 0;
  std::string outputBuffer_;
  bool modified_ = false;
  QString settingsSection_;
  QStringList history_;
  int historyPos_ = 0;
};
