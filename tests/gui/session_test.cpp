// Whole sessions: the interpreter runs on the GUI thread behind the real panel
// and listener while a script types into the listener and presses the panel's
// buttons, at the moments the interpreter waits or computes.
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <vector>

#include "clisp_app.h"
#include "clisp_edit.h"
#include "koral_embed.h"
#include "lisp_editor_dlg.h"
#include "listener_dlg.h"
#include "main_panel.h"
#include "qt_host.h"

namespace {

// Steps run from a timer, so they run inside the interpreter's wait for input
// or its pump points; each waits until its condition holds.
class Script : public QObject {
 public:
  struct Step {
    std::function<bool()> ready;
    std::function<void()> act;
  };

  explicit Script(std::vector<Step> steps) : steps_(std::move(steps)) {
    connect(&timer_, &QTimer::timeout, this, &Script::tick);
    timer_.start(5);
    clock_.start();
  }
  bool finished() const { return next_ == steps_.size(); }
  size_t stuckAt() const { return next_; }

 private:
  void tick() {
    if (finished()) return;
    if (clock_.elapsed() > 30000) {
      // A step that never becomes ready: end the run so the test can report.
      timer_.stop();
      koral::postRequest({koral::RequestKind::Quit, {}});
      return;
    }
    if (acting_ || !steps_[next_].ready()) return;
    // Acts from an event of its own: an action may open a modal box, and the
    // timer does not fire again while its own handler runs. No later step is
    // looked at before the action has started.
    acting_ = true;
    QTimer::singleShot(0, this, [this, act = steps_[next_++].act] {
      acting_ = false;
      act();
    });
  }

  std::vector<Step> steps_;
  size_t next_ = 0;
  bool acting_ = false;
  QTimer timer_;
  QElapsedTimer clock_;
};

}  // namespace

class SessionTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir workDir_;
  CMainPanelDlg* panel_ = nullptr;

  CLispEdit& edit() { return panel_->listener().edit(); }
  QString text() { return edit().toPlainText(); }
  bool waitingAt(const QString& prompt) { return text().endsWith("\n" + prompt); }
  void type(const QString& form) {
    QTest::keyClicks(&edit(), form);
    QTest::keyClick(&edit(), Qt::Key_Return);
  }
  void click(const QString& label) {
    QPushButton* b = panel_->button(label);
    QVERIFY(b);
    QTest::mouseClick(b, Qt::LeftButton);
  }
  // A step that waits for a prompt at the end of the text, then acts.
  Script::Step at(const QString& prompt, std::function<void()> act) {
    return {[this, prompt] { return waitingAt(prompt); }, std::move(act)};
  }
  // A step that acts after `ms` milliseconds of the step before it.
  static Script::Step after(int ms, std::function<void()> act) {
    auto clock = std::make_shared<QElapsedTimer>();
    return {[clock, ms] {
              if (!clock->isValid()) clock->start();
              return clock->elapsed() >= ms;
            },
            std::move(act)};
  }
  // A step that answers the question box that is open with `answer`.
  static Script::Step answer(QMessageBox::StandardButton answer, QString* question) {
    return {[] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; },
            [answer, question] {
              auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
              *question = box->text();
              box->button(answer)->click();
            }};
  }

  void runSession(std::vector<Script::Step> steps) {
    Script script(std::move(steps));
    QtHost host(*panel_);
    std::string program = "vantrell", noImage = "-w";
    char* argv[] = {program.data(), noImage.data(), nullptr};
    koral::runInterpreter(host, 2, argv);
    QVERIFY2(script.finished(), qPrintable(QString("stuck at step %1; listener:\n%2")
                                               .arg(script.stuckAt())
                                               .arg(text())));
  }

 private slots:
  void initTestCase() {
    qputenv("XDG_CONFIG_HOME", workDir_.path().toUtf8());
    QDir::setCurrent(workDir_.path());  // no init.lsp or koral.wks here
  }
  void init() {
    panel_ = new CMainPanelDlg;
    panel_->show();
    panel_->listener().show();
  }
  void cleanup() { delete panel_; }

  void defineAndCall() {
    auto quit = [] { koral::postRequest({koral::RequestKind::Quit, {}}); };
    runSession({at("> ", [&] { type("(defun sq (x) (* x x))"); }),
                at("> ", [&] { type("(sq 12)"); }),
                {[&] { return text().contains("144\n> "); }, quit}});
    QVERIFY(text().contains("> (defun sq (x) (* x x))\nSQ\n> (sq 12)\n144\n> "));
  }

  void breakLoopDuringComputationAndContinue() {
    int levelInBreak = -1, levelAfterContinue = -1;
    runSession({at("> ", [&] { type("(setq s 1)"); }),
                at("> ", [&] { type("(progn (loop (if (eq (setq s (1+ s)) 0) (return))) 'done)"); }),
                after(200, [&] { click("Break Loop"); }),
                at("1> ",
                   [&] {
                     levelInBreak = koral::statusSnapshot().breakLevel;
                     click("Continue");
                   }),
                after(200,
                      [&] {
                        levelAfterContinue = koral::statusSnapshot().breakLevel;
                        click("Top Level Loop");
                      }),
                at("> ", [&] { type("(< 0 s)"); }),
                {[&] { return text().endsWith("T\n> "); },
                 [] { koral::postRequest({koral::RequestKind::Quit, {}}); }}});
    QCOMPARE(levelInBreak, 1);
    QCOMPARE(levelAfterContinue, 0);
    QVERIFY(text().contains("**BREAK**"));
    QVERIFY(!text().contains("DONE"));
  }

  void topLevelFromNestedBreak() {
    runSession({at("> ", [&] { type("(setq s 0)"); }),
                at("> ", [&] { type("(break \"first\")"); }),
                at("1> ", [&] { type("(break \"second\")"); }),
                at("2> ", [&] { click("Top Level Loop"); }),
                at("> ", [&] { type("(+ 40 2)"); }),
                {[&] { return text().endsWith("42\n> "); },
                 [] { koral::postRequest({koral::RequestKind::Quit, {}}); }}});
    QVERIFY(text().contains("2> \n[ back to top level ]\n> (+ 40 2)\n42"));
    QCOMPARE(koral::statusSnapshot().breakLevel, 0);
  }

  void collectorRefreshesStatus() {
    QString before, after;
    koral::StatusSnapshot status;
    runSession({at("> ", [&] { before = panel_->statusText(); click("GC"); }),
                {[&] { return panel_->statusText() != before; },
                 [&] {
                   after = panel_->statusText();
                   status = koral::statusSnapshot();
                   koral::postRequest({koral::RequestKind::Quit, {}});
                 }}});
    const QString expected = QString("Free: %1  Total: %2\nGC calls: %3  Edepth: %4\nAdepth %5  Dribble off")
                                 .arg(status.freeNodes)
                                 .arg(status.totalBytes)
                                 .arg(status.collections)
                                 .arg(status.evalStackFree)
                                 .arg(status.argStackFree);
    QCOMPARE(after, expected);
    QRegularExpression calls("GC calls: (\\d+)");
    QCOMPARE(calls.match(after).captured(1).toLong(), calls.match(before).captured(1).toLong() + 1);
  }

  void quitAnsweredNoThenYes() {
    QString first, second;
    runSession({at("> ", [&] { panel_->close(); }),
                answer(QMessageBox::No, &first),
                at("> ", [&] { type("(+ 1 2)"); }),
                {[&] { return text().endsWith("3\n> "); }, [&] { panel_->close(); }},
                answer(QMessageBox::Yes, &second)});
    QCOMPARE(first, QString("Are you sure, you want to quit?"));
    QCOMPARE(second, first);
    QVERIFY(text().endsWith("3\n> "));
  }

  void windowsCommands() {
    // The listener's close box only minimises it; the Listener command brings it back.
    panel_->listener().close();
    QVERIFY(panel_->listener().isMinimized());
    panel_->showListener();
    QVERIFY(!panel_->listener().isMinimized());
    QVERIFY(panel_->listener().isVisible());
    // Each new editor opens two pixels below the one before.
    for (int i = 0; i < 3; i++) panel_->openEditor();
    QCOMPARE(panel_->editors().size(), 3);
    for (int i = 0; i < 3; i++) QCOMPARE(panel_->editors()[i]->pos(), QPoint(600, 10 + 2 * i));
    // Closed editors leave the list when the next one opens.
    panel_->editors()[1]->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    panel_->openEditor();
    QCOMPARE(panel_->editors().size(), 3);
    QCOMPARE(panel_->editors()[2]->pos(), QPoint(600, 14));
    QString shown;
    QTimer::singleShot(0, this, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      shown = box->text();
      box->accept();
    });
    panel_->rearrange();
    QCOMPARE(shown, QString("Dummy"));
  }

  void argumentVector() {
    auto words = CLispApp::argumentVector({"a.lsp  b.lsp"});
    QVERIFY(words);
    QCOMPARE(*words, (std::vector<std::string>{"vantrell", "a.lsp", "b.lsp"}));
    QStringList many;
    for (int i = 0; i < CLispApp::ARGUMENT_LIMIT - 1; i++) many << "f";
    QCOMPARE(int(CLispApp::argumentVector(many)->size()), CLispApp::ARGUMENT_LIMIT);
    many << "f";
    QVERIFY(!CLispApp::argumentVector(many));
  }
};

QTEST_MAIN(SessionTest)
#include "session_test.moc"
