/*
 * A self-deleting top-level window holding one Lisp text control with the "Editor" font settings,
 * sized for about 72 'M' widths and 30 lines.
 */
#include "lisp_editor_dlg.h"

#include <QVBoxLayout>

#include "clisp_edit.h"

CLispEditorDlg::CLispEditorDlg(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("Lisp Editor");
  auto* edit = new CLispEdit("Editor", this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(edit);
  QFontMetrics metrics(edit->font());
  resize(metrics.horizontalAdvance('M') * 72 + 24, metrics.lineSpacing() * 30);
}
