// A Lisp editor window: for now a Lisp text control with the editor's font
// settings; files and the definition browser come with the editor itself.
#pragma once

#include <QWidget>

class CLispEditorDlg : public QWidget {
  Q_OBJECT

 public:
  explicit CLispEditorDlg(QWidget* owner);
};
