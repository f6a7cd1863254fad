#include "listener_dlg.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QVBoxLayout>

namespace {
constexpr int COLUMNS = 80;
constexpr int LINES = 24;
}  // namespace

CListenerDlg::CListenerDlg(QWidget* owner) : QWidget(owner, Qt::Window) {
  setWindowTitle("Lisp Listener");
  edit_ = new CLispEdit("Listener", this);
  // The listener's text before the input region is output: no undo may bring
  // back or take away what the interpreter wrote.
  edit_->setUndoRedoEnabled(false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(edit_);
  QFontMetrics metrics(edit_->font());
  resize(metrics.horizontalAdvance('M') * COLUMNS + 24, metrics.lineSpacing() * LINES + 8);
}

void CListenerDlg::closeEvent(QCloseEvent* event) {
  event->ignore();
  showMinimized();
}
