// The listener window: the console of the Lisp run, a Lisp text control that
// fills the window. Its close box only minimises it.
#pragma once

#include <QWidget>

#include "clisp_edit.h"

class CListenerDlg : public QWidget {
  Q_OBJECT

 public:
  explicit CListenerDlg(QWidget* owner);
  CLispEdit& edit() { return *edit_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  CLispEdit* edit_;
};
