/*
 * Builds the About dialog as a grid: the icon, credits and panel picture on top, a read-only
 * information text across the middle, and a recycle picture, note and Ok button at the bottom.
 * Picture sizes, the text's height and the minimum width all come from the dialog's font metrics,
 * so the layout grows with the font.
 */
#include "about_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Line breaks here are written as "\r\n", but the constructor turns each of those characters into
// a space, so the text wraps as one paragraph.
const char* const INFORMATION_TEXT =
    "Vantrell is a desktop Lisp environment around the KORAL interpreter.\r\n"
    "Type expressions into the Lisp Listener and press Enter when the parentheses balance; "
    "the panel's buttons interrupt, continue and leave break loops.\r\n"
    "Vantrell is free to use, study and share.";

// Returns a label owned by parent that shows the resource image scaled to fit a size-by-size
// square, keeping its aspect ratio.
QLabel* picture(const QString& resource, int size, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setPixmap(
      QPixmap(resource).scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  return label;
}

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle("About Vantrell");
  auto* grid = new QGridLayout(this);
  const int icon = fontMetrics().height() * 2;
  grid->addWidget(picture(":/icons/vantrell.png", icon, this), 0, 0, Qt::AlignTop);
  auto* credits = new QLabel(
      "<b>Vantrell</b> Lisp environment, KORAL-PLUS version 3.01<br>"
      "Written by the Vantrell developers",
      this);
  grid->addWidget(credits, 0, 1);
  grid->addWidget(picture(":/icons/panel.png", icon * 2, this), 0, 2, Qt::AlignTop);
  grid->addWidget(new QLabel("Please read this Infomation::", this), 1, 0, 1, 3);
  auto* information = new QPlainTextEdit(this);
  information->setReadOnly(true);
  information->setPlainText(QString(INFORMATION_TEXT).replace('\r', ' ').replace('\n', ' '));
  information->setMinimumHeight(fontMetrics().lineSpacing() * 5);
  grid->addWidget(information, 2, 0, 1, 3);
  grid->addWidget(picture(":/icons/recycle.png", icon, this), 3, 0);
  grid->addWidget(new QLabel("Please ReCycle .......", this), 3, 1);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton("Ok", QDialogButtonBox::AcceptRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  grid->addWidget(buttons, 3, 2);
  setMinimumWidth(fontMetrics().averageCharWidth() * 60);
}
