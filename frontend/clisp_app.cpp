/*
 * Runs the interpreter behind the main panel: the panel and listener are shown first, then the
 * command line becomes an argument vector and the interpreter runs with a QtHost bound to the
 * panel until it returns.
 */
#include "clisp_app.h"

#include <QMessageBox>

#include "listener_dlg.h"
#include "main_panel.h"
#include "qt_host.h"

std::optional<std::vector<std::string>> CLispApp::argumentVector(const QStringList& commandLine) {
  std::vector<std::string> words{"vantrell"};
  for (const QString& argument : commandLine) {
    for (const QString& word : argument.split(' ', Qt::SkipEmptyParts)) {
      if (int(words.size()) >= ARGUMENT_LIMIT) return std::nullopt;
      words.push_back(word.toStdString());
    }
  }
  return words;
}

int CLispApp::run(const QStringList& commandLine) {
  CMainPanelDlg panel;
  panel.show();
  panel.listener().show();
  std::optional<std::vector<std::string>> words = argumentVector(commandLine);
  if (!words) {
    QMessageBox::critical(&panel, "Vantrell", "Command line too long");
    return 0;
  }
  std::vector<char*> argv;
  // The pointers point into the strings of words, which outlive the call; the trailing null ends
  // the vector as in a C argv.
  for (std::string& w : *words) argv.push_back(w.data());
  argv.push_back(nullptr);
  QtHost host(panel);
  koral::runInterpreter(host, int(words->size()), argv.data());
  return 0;
}
