// The Lisp text control through real key events: submission, the input
// region, indentation, the parenthesis flash, trimming, recall and the font
// settings.
#include <QFile>
#include <QFontInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>
#include <QtTest>

#include "clisp_edit.h"
#include "profile_file.h"

namespace {

void writeOutput(CLispEdit& edit, const QByteArray& text) {
  // Bytes go in one at a time as unsigned char; the flush makes them appear in the text.
  for (char c : text) edit.writeChar(static_cast<unsigned char>(c));
  edit.flushOutput();
}

// Types the lines, pressing Enter after each but the last.
void typeLines(CLispEdit& edit, const QStringList& lines) {
  for (qsizetype i = 0; i < lines.size(); i++) {
    // No Enter follows the last line, so the caller decides whether to press it.
    if (i > 0) QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClicks(&edit, lines[i]);
  }
}

// The text of the line that holds the caret.
QString caretLine(CLispEdit& edit) { return edit.textCursor().block().text(); }

// Counts spaces only; a tab character ends the count.
int leadingBlanks(const QString& line) {
  int n = 0;
  while (n < line.size() && line[n] == ' ') n++;
  return n;
}

}  // namespace

// Holds one listener at a time; freshListener deletes the previous one, and the config directory
// lives for the whole run.
class ListenerTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir config_;
  CLispEdit* edit_ = nullptr;

  CLispEdit& freshListener() {
    delete edit_;
    edit_ = new CLispEdit("Listener");
    edit_->show();
    // The prompt is written as output, so the input region starts at position 2.
    writeOutput(*edit_, "> ");
    return *edit_;
  }

 private slots:
  // Points profile files at the temporary directory, which fontSettingsAreWrittenAndReadBack
  // checks.
  void initTestCase() { qputenv("XDG_CONFIG_HOME", config_.path().toUtf8()); }
  void cleanupTestCase() { delete edit_; }

  void submitsOnlyBalancedInputWithBlanksAfterCaret_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("submitted");
    // Enter submits only when parentheses balance, not counting those in strings or in ';'
    // comments that run to the line end; surplus close parens still submit.
    QTest::newRow("open form") << QStringList{"(+ 1"} << false;
    QTest::newRow("closed on second line") << QStringList{"(+ 1", "2)"} << true;
    QTest::newRow("atom") << QStringList{"foo"} << true;
    QTest::newRow("paren in string") << QStringList{"(print \"(\")"} << true;
    QTest::newRow("close paren in comment") << QStringList{"(a ; )"} << false;
    QTest::newRow("comment ends at line end") << QStringList{"(a ; )", ")"} << true;
    QTest::newRow("quote in comment toggles string") << QStringList{"(a ; \"", ")"} << false;
    QTest::newRow("extra close parens") << QStringList{"a)"} << true;
  }
  void submitsOnlyBalancedInputWithBlanksAfterCaret() {
    QFETCH(QStringList, lines);
    QFETCH(bool, submitted);
    CLispEdit& edit = freshListener();
    QSignalSpy spy(&edit, &CLispEdit::inputSubmitted);
    typeLines(edit, lines);
    QTest::keyClick(&edit, Qt::Key_Return);
    QCOMPARE(edit.inputPending(), submitted);
    QCOMPARE(spy.count(), submitted ? 1 : 0);
    // Enter adds a newline whether or not the input is submitted.
    QCOMPARE(edit.toPlainText(), "> " + lines.join('\n') + "\n");
    if (submitted) QCOMPARE(edit.inputEnd(), edit.toPlainText().size());
  }

  void enterInsideBalancedInputOnlyBreaksTheLine() {
    CLispEdit& edit = freshListener();
    QTest::keyClicks(&edit, "(a b)");
    QTest::keyClick(&edit, Qt::Key_Left);
    QTest::keyClick(&edit, Qt::Key_Left);
    QTest::keyClick(&edit, Qt::Key_Return);
    QVERIFY(!edit.inputPending());
    // Two Lefts from the end of "(a b)" put the caret before "b", so the line breaks there.
    QCOMPARE(edit.toPlainText(), QString("> (a \nb)"));
    // Blanks after the caret do not stop the submission.
    CLispEdit& second = freshListener();
    QTest::keyClicks(&second, "(a)   ");
    // The three Lefts leave only the blanks after the caret.
    for (int i = 0; i < 3; i++) QTest::keyClick(&second, Qt::Key_Left);
    QTest::keyClick(&second, Qt::Key_Return);
    QVERIFY(second.inputPending());
  }

  void submittedInputIsReadAsLines() {
    CLispEdit& edit = freshListener();
    typeLines(edit, {"(+ 1", "2)"});
    QTest::keyClick(&edit, Qt::Key_Return);
    QString read;
    while (edit.inputPending()) read += QChar(edit.takeInputChar());
    // Each line comes back with its newline; once read, the input region begins at the end of the
    // text.
    QCOMPARE(read, QString("(+ 1\n2)\n"));
    QCOMPARE(edit.inputStart(), edit.toPlainText().size());
  }

  void outputRegionIsProtected() {
    CLispEdit& edit = freshListener();
    // Backspace at the start of the input region is refused.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QCOMPARE(edit.toPlainText(), QString("> "));
    // A key typed with the caret in the output acts at the end.
    QTextCursor start = edit.textCursor();
    // Position 0 lies in the output prompt.
    start.setPosition(0);
    edit.setTextCursor(start);
    QTest::keyClicks(&edit, "x");
    QCOMPARE(edit.toPlainText(), QString("> x"));
    // Shift+Enter only moves the caret to the end.
    start.setPosition(1);
    edit.setTextCursor(start);
    QTest::keyClick(&edit, Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(edit.toPlainText(), QString("> x"));
    // Position 3 is the end of "> x".
    QCOMPARE(edit.textCursor().position(), 3);
    // Output shown while input is typed starts a new input region after it.
    writeOutput(edit, "\nvalue\n> ");
    QCOMPARE(edit.inputStart(), edit.toPlainText().size());
  }

  void tabIndents_data() {
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<QString>("secondLine");
    QTest::addColumn<int>("column");
    // The "(" stands at column 2, after the prompt.
    QTest::newRow("keyword: two past the paren") << "(defun foo (x)" << "" << 4;
    QTest::newRow("keyword prefix LET*") << "(let* ((a 1))" << "" << 4;
    QTest::newRow("keyword case ignored") << "(Cond" << "" << 4;
    QTest::newRow("under the first argument") << "(foo a" << "" << 7;
    QTest::newRow("under the word") << "(foo" << "" << 3;
    QTest::newRow("paren after paren") << "((a b)" << "" << 3;
    QTest::newRow("too far is pulled back") << "(foo" << "          bar" << 3;
    // The inner "(" is at 8, "foo" at 9 and "a" at 13.
    QTest::newRow("inner form") << "(list (foo a" << "" << 13;
    // "(bar)" at 7 is the first argument; the "(" inside the string opens no form.
    QTest::newRow("closed form skipped") << "(foo (bar) \"(\"" << "" << 7;
  }
  void tabIndents() {
    QFETCH(QString, firstLine);
    QFETCH(QString, secondLine);
    QFETCH(int, column);
    CLispEdit& edit = freshListener();
    typeLines(edit, {firstLine, secondLine});
    QTest::keyClick(&edit, Qt::Key_Tab);
    // The second line's text is kept while its leading blanks are set to the column.
    QCOMPARE(leadingBlanks(caretLine(edit)), column);
    QCOMPARE(caretLine(edit).trimmed(), secondLine.trimmed());
    // Indenting again changes nothing.
    QTest::keyClick(&edit, Qt::Key_Tab);
    QCOMPARE(leadingBlanks(caretLine(edit)), column);
  }

  void tabOnFirstInputLineDoesNothing() {
    CLispEdit& edit = freshListener();
    QTest::keyClicks(&edit, "  (foo");
    QTest::keyClick(&edit, Qt::Key_Tab);
    // The text is unchanged: the first input line, after the prompt, is left as typed.
    QCOMPARE(edit.toPlainText(), QString(">   (foo"));
  }

  void closingParenFlashesItsMatch() {
    CLispEdit& edit = freshListener();
    typeLines(edit, {"(a", "b", "\"(\" c"});
    int flashed = -1;
    QString selected;
    connect(&edit, &CLispEdit::parenFlashed, this, [&](int position) {
      flashed = position;
      selected = edit.textCursor().selectedText();
    });
    QTest::keyClicks(&edit, ")");
    // The paren at 2 matches; the one inside the string on the third line is skipped.
    QCOMPARE(flashed, 2);
    QCOMPARE(selected, QString("("));
    // The match is selected during the flash only; afterwards the caret is back at the end.
    QVERIFY(!edit.textCursor().hasSelection());
    QCOMPARE(edit.textCursor().position(), edit.toPlainText().size());
  }

  void longTextIsTrimmed() {
    CLispEdit& edit = freshListener();
    // Drops the prompt and its input region so only the written lines are counted.
    edit.clear();
    edit.resetInput();
    const QByteArray line = QByteArray(99, 'a') + "\n";
    // 250 lines of 100 characters give 25000 characters, which must equal TRIM_THRESHOLD exactly.
    for (int i = 0; i < 250; i++) writeOutput(edit, line);
    QCOMPARE(edit.toPlainText().size(), CLispEdit::TRIM_THRESHOLD);
    writeOutput(edit, "last\n");
    QCOMPARE(edit.toPlainText().size(), CLispEdit::TRIM_KEEP);
    writeOutput(edit, "> ");
    QVERIFY(edit.toPlainText().endsWith("a\nlast\n> "));
    // The new input region starts after the two prompt characters.
    QCOMPARE(edit.inputStart(), CLispEdit::TRIM_KEEP + 2);
    QTest::keyClicks(&edit, "(+ 1 2)");
    QTest::keyClick(&edit, Qt::Key_Return);
    QVERIFY(edit.inputPending());
    // Input typed after trimming is still submitted and read from its start.
    QCOMPARE(edit.takeInputChar(), int('('));
  }

  void earlierInputsAreRecalled() {
    CLispEdit& edit = freshListener();
    for (const char* form : {"(first)", "(second)"}) {
      QTest::keyClicks(&edit, form);
      QTest::keyClick(&edit, Qt::Key_Return);
      while (edit.inputPending()) edit.takeInputChar();
      writeOutput(edit, "\n> ");
    }
    // Ctrl+Up goes back one input per press, Ctrl+Down forward one.
    QTest::keyClick(&edit, Qt::Key_Up, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_Up, Qt::ControlModifier);
    QVERIFY(edit.toPlainText().endsWith("> (first)"));
    QTest::keyClick(&edit, Qt::Key_Down, Qt::ControlModifier);
    QVERIFY(edit.toPlainText().endsWith("> (second)"));
    QTest::keyClick(&edit, Qt::Key_Return);
    QVERIFY(edit.inputPending());
    // Plain arrows still move the caret.
    QTest::keyClick(&edit, Qt::Key_Up);
    QVERIFY(edit.textCursor().position() < edit.toPlainText().size());
  }

  void fontSettingsAreWrittenAndReadBack() {
    ProfileFile profile = ProfileFile::settings();
    QVERIFY(profile.path().startsWith(config_.path()));
    // A size written to the Listener section is picked up by a new control.
    QVERIFY(profile.writeString("Listener", "FontSize", "13"));
    QCOMPARE(QFontInfo(CLispEdit("Listener").font()).pixelSize(), 13);
    QFont chosen("DejaVu Sans Mono");
    chosen.setPixelSize(17);
    QVERIFY(CLispEdit("Listener").setLispFont(chosen, "Listener"));
    // setLispFont stores both FontSize and the font's family.
    QCOMPARE(profile.readInt("Listener", "FontSize", 0), 17);
    QCOMPARE(profile.readString("Listener", "Font", ""), QFontInfo(chosen).family());
    CLispEdit reopened("Listener");
    QCOMPARE(QFontInfo(reopened.font()).pixelSize(), 17);
    // Other sections are kept apart.
    QCOMPARE(profile.readInt("Editor", "FontSize", -1), -1);
  }

  void fontSettingsThatCannotBeWrittenAreReported() {
    QTemporaryDir blocked;
    QFile file(blocked.path() + "/vantrell");  // a file where the folder should be
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    qputenv("XDG_CONFIG_HOME", blocked.path().toUtf8());
    QString shown;
    // The box is modal, so it is answered from a zero-time timer that runs inside its event loop.
    QTimer::singleShot(0, this, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        shown = box->text();
        box->accept();
      }
    });
    CLispEdit edit("Listener");
    QFont chosen = edit.font();
    chosen.setPixelSize(15);
    QVERIFY(!edit.setLispFont(chosen, "Listener"));
    // The config directory is restored before any comparison, so a failing one does not leave the
    // blocked path for later tests.
    qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
    QCOMPARE(shown, QString("Fail writing INI 1 Font"));
    // The font is applied even though saving it failed.
    QCOMPARE(QFontInfo(edit.font()).pixelSize(), 15);
  }
};

QTEST_MAIN(ListenerTest)
#include "listener_test.moc"
