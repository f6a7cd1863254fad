// The help viewer: the program's own manual, shipped with it.
#pragma once

#include <QTextBrowser>

class CHelpWindow : public QTextBrowser {
  Q_OBJECT

 public:
  explicit CHelpWindow(QWidget* owner);
  // Shows the manual at `anchor` (its start when empty).
  void showSection(const QString& anchor);
};
