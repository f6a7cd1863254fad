// The Qt host: the interpreter's console is the listener's text control, its
// status text goes to the main panel, and the window system runs while the
// interpreter waits for input and at the interpreter's pump points.
#pragma once

#include <chrono>

#include "koral_embed.h"

class CMainPanelDlg;
class CLispEdit;

class QtHost : public koral::Host {
 public:
  explicit QtHost(CMainPanelDlg& panel);

  int readChar() override;
  void writeChar(int c) override;
  void flush() override;
  void discardInput() override;
  int getKey() override;
  void pumpMessages() override;
  void setStatusText(const char* text) override;
  void showFatalMessage(const char* text) override;

 private:
  // Runs the window system until input is submitted (true) or a request is
  // posted (false).
  bool waitForInput();
  int nextInputChar();

  CMainPanelDlg& panel_;
  CLispEdit& edit_;
  std::chrono::steady_clock::time_point lastPump_;
};
