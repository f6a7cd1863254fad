/*
 * Links the interpreter's Host calls to the GUI. Characters read come from the listener's edit
 * control, and output goes back to it. Status text goes to the main panel. While input is awaited,
 * the Qt event loop runs, and a request posted meanwhile ends the wait with HOST_REQUEST_WAITING.
 * The interpreter then performs the request before asking for input again.
 */
#include "qt_host.h"

#include <QApplication>
#include <QMessageBox>

#include "clisp_edit.h"
#include "listener_dlg.h"
#include "main_panel.h"

namespace {
// Events are processed at most this often during a computation: a pump point
// comes every 1000 evaluations and before every output character, far more
// often than a person can notice.
constexpr auto PUMP_INTERVAL = std::chrono::milliseconds(15);
}  // namespace

QtHost::QtHost(CMainPanelDlg& panel) : panel_(panel), edit_(panel.listener().edit()) {}

bool QtHost::waitForInput() {
  edit_.showOutput();
  edit_.resetInput();
  while (!edit_.inputPending()) {
    // This is checked on every pass, so a request that a button posts during processEvents ends
    // the wait on the next pass.
    if (koral::requestPending()) return false;
    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Output written by event handlers shows while the wait goes on.
    edit_.showOutput();
  }
  return true;
}

int QtHost::nextInputChar() {
  edit_.setFocus();
  if (!edit_.inputPending() && !waitForInput()) return koral::HOST_REQUEST_WAITING;
  return edit_.takeInputChar();
}

int QtHost::readChar() { return nextInputChar(); }

int QtHost::getKey() { return nextInputChar(); }

void QtHost::writeChar(int c) { edit_.writeChar(c); }

void QtHost::flush() { edit_.flushOutput(); }

void QtHost::discardInput() { edit_.resetInput(); }

void QtHost::pumpMessages() {
  auto now = std::chrono::steady_clock::now();
  if (now - lastPump_ < PUMP_INTERVAL) return;
  lastPump_ = now;
  QApplication::processEvents(QEventLoop::AllEvents);
  // The time is taken again after processing, so the next 15 ms are counted from when the handlers
  // finish.
  lastPump_ = std::chrono::steady_clock::now();
}

void QtHost::setStatusText(const char* text) { panel_.setStatusText(QString::fromLatin1(text)); }

void QtHost::showFatalMessage(const char* text) {
  QMessageBox box(QMessageBox::Critical, "FATAL ERROR", QString::fromLatin1(text), QMessageBox::Ok);
  box.exec();
}
