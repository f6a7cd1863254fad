// The main panel: the buttons that act on the interpreter, the three-line
// status field and the main menu. It owns the listener and the editor windows.
// Every command that acts on the interpreter only posts a request.
#pragma once

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <functional>

#include "koral_embed.h"

class QLabel;
class QPushButton;
class CListenerDlg;
class CLispEditorDlg;
class CHelpWindow;

class CMainPanelDlg : public QMainWindow {
  Q_OBJECT

 public:
  CMainPanelDlg();
  ~CMainPanelDlg() override;

  CListenerDlg& listener() { return *listener_; }
  void setStatusText(const QString& text);
  QString statusText() const;
  // The button with the given label ("Break Loop", "Continue", ...).
  QPushButton* button(const QString& label) const;
  const QList<QPointer<CLispEditorDlg>>& editors() const { return editors_; }

  // Menu commands.
  void openSourceFile();
  void saveWorkspace();
  void loadWorkspace();
  void toggleDribble();
  void quit();
  void setListenerFont();
  void rearrange();
  void showListener();
  void openEditor();
  void showHelp(const QString& anchor);
  void searchHelp();
  void showAbout();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildMenu();
  void buildControls();
  void addButton(const QString& label, QRect dialogUnits, std::function<void()> action);
  QRect pixels(QRect dialogUnits) const;

  CListenerDlg* listener_;
  QLabel* status_;
  QList<QPushButton*> buttons_;
  QList<QPointer<CLispEditorDlg>> editors_;
  QPointer<CHelpWindow> help_;
};
