/*
 * Builds the main panel: a fixed-size window of buttons, a status label and a picture placed in
 * dialog units, with menus for files, editing, the interpreter, windows and help. Interpreter
 * commands are not run here; post turns each into a request with an optional path and hands it to
 * koral::postRequest. The panel owns the listener, a help window made on first use, and editor
 * windows held by guarded pointers, so a closed editor leaves a null entry that openEditor later
 * prunes.
 */
#include "main_panel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>

#include "about_dialog.h"
#include "clisp_edit.h"
#include "help_window.h"
#include "lisp_editor_dlg.h"
#include "listener_dlg.h"

namespace {

using koral::RequestKind;

const QPoint PANEL_POSITION(10, 10);
const QPoint LISTENER_POSITION(10, 145);
// Editors open at EDITOR_X, each further open editor 2 pixels lower than the previous one.
constexpr int EDITOR_X = 600;
constexpr int EDITOR_Y = 10;

const char* const SOURCE_FILTER = "Lisp Source(*.lsp;*.lisp)";
const char* const WORKSPACE_FILTER = "Vantrell Workspace (*.wks)";

// Commands without a file pass an empty path.
void post(RequestKind kind, const QString& path = {}) {
  koral::postRequest({kind, path.toStdString()});
}

}  // namespace

CMainPanelDlg::CMainPanelDlg() {
  setWindowTitle("Vantrell");
  setWindowIcon(QIcon(":/icons/vantrell.png"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  buildMenu();
  buildControls();
  move(PANEL_POSITION);
  // The listener is a child window of the panel, created after the controls and placed below the
  // panel.
  listener_ = new CListenerDlg(this);
  listener_->move(LISTENER_POSITION);
}

CMainPanelDlg::~CMainPanelDlg() = default;

// Dialog units: a quarter of the average width of the 52 letters across, an
// eighth of the character height down, so the panel grows with its font.
QRect CMainPanelDlg::pixels(QRect du) const {
  QFontMetrics metrics(font());
  const QString letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const double bx = metrics.horizontalAdvance(letters) / double(letters.size());
  const double by = metrics.height();
  // Rounded to the nearest pixel: with a 7-pixel average letter width x(36) is 36*7/4 = 63, and
  // with a 16-pixel height y(14) is 28.
  auto x = [bx](int u) { return int(u * bx / 4 + 0.5); };
  auto y = [by](int u) { return int(u * by / 8 + 0.5); };
  return QRect(x(du.x()), y(du.y()), x(du.width()), y(du.height()));
}

void CMainPanelDlg::addButton(const QString& label, QRect du, std::function<void()> action) {
  auto* b = new QPushButton(label, centralWidget());
  b->setGeometry(pixels(du));
  // Buttons take no focus, so clicking one leaves the keyboard focus where it was, such as in the
  // listener.
  b->setFocusPolicy(Qt::NoFocus);
  // The panel is the connection's context, so the action is disconnected when the panel is
  // destroyed.
  connect(b, &QPushButton::clicked, this, std::move(action));
  buttons_.append(b);
}

void CMainPanelDlg::buildControls() {
  setCentralWidget(new QWidget(this));
  addButton("GC", {7, 7, 36, 14}, [] { post(RequestKind::Collect); });
  addButton("Top Level Loop", {45, 7, 58, 14}, [] { post(RequestKind::TopLevel); });
  addButton("Break Loop", {106, 7, 50, 14}, [] { post(RequestKind::BreakLoop); });
  addButton("Editor", {7, 22, 36, 14}, [this] { openEditor(); });
  addButton("Return a Level", {45, 23, 58, 14}, [] { post(RequestKind::ReturnLevel); });
  addButton("Continue", {106, 23, 50, 14}, [] { post(RequestKind::Continue); });

  status_ = new QLabel(centralWidget());
  status_->setGeometry(pixels({163, 7, 110, 30}));
  status_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QFont small = font();
  // The status text uses nine tenths of the panel font's point size.
  small.setPointSizeF(font().pointSizeF() * 0.9);
  status_->setFont(small);
  auto* empty = new QLabel(centralWidget());
  empty->setGeometry(pixels({5, 40, 328, 13}));

  auto* picture = new QLabel(centralWidget());
  picture->setGeometry(pixels({276, 1, 61, 35}));
  picture->setPixmap(QPixmap(":/icons/panel.png")
                         .scaled(picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
  picture->setAlignment(Qt::AlignCenter);

  // The panel is fixed at 337 by 44 dialog units plus the menu bar's height, so it cannot be
  // resized.
  centralWidget()->setFixedSize(pixels({0, 0, 337, 44}).size());
  setFixedSize(centralWidget()->width(), centralWidget()->height() + menuBar()->sizeHint().height());
}

void CMainPanelDlg::buildMenu() {
  QMenu* file = menuBar()->addMenu("&File");
  file->addAction("&Open", this, &CMainPanelDlg::openSourceFile);
  file->addAction("&Save Workspace", this, &CMainPanelDlg::saveWorkspace);
  file->addAction("&Load Workspace", this, &CMainPanelDlg::loadWorkspace);
  file->addAction("&Dribble", this, &CMainPanelDlg::toggleDribble);
  file->addAction("&Quit", this, &CMainPanelDlg::quit);

  QMenu* edit = menuBar()->addMenu("&Edit");
  edit->addAction("Cu&t", this, [this] { listener_->edit().cutSelection(); });
  edit->addAction("&Copy", this, [this] { listener_->edit().copy(); });
  edit->addAction("&Paste", this, [this] { listener_->edit().pasteInput(); });
  edit->addAction("Set Font", this, &CMainPanelDlg::setListenerFont);

  QMenu* lisp = menuBar()->addMenu("&Koral");
  lisp->addAction("Break Loop", this, [] { post(RequestKind::BreakLoop); });
  lisp->addAction("Continue", this, [] { post(RequestKind::Continue); });
  lisp->addAction("Return a Level", this, [] { post(RequestKind::ReturnLevel); });
  lisp->addAction("Top Level Loop", this, [] { post(RequestKind::TopLevel); });
  lisp->addAction("Update Status", this, [] { post(RequestKind::UpdateStatus); });
  lisp->addAction("Gabage Collector", this, [] { post(RequestKind::Collect); });

  QMenu* windows = menuBar()->addMenu("&Windows");
  windows->addAction("Rearrange", this, &CMainPanelDlg::rearrange);
  windows->addAction("Listener", this, &CMainPanelDlg::showListener);
  // The graphics view comes with the drawing primitives.
  windows->addAction("Graphics")->setEnabled(false);
  windows->addAction("Lisp Editor", this, &CMainPanelDlg::openEditor);

  QMenu* help = menuBar()->addMenu("Help");
  help->addAction("Contents", this, [this] { showHelp(QString()); });
  help->addAction("Index", this, [this] { showHelp("index"); });
  help->addAction("Search Help on", this, &CMainPanelDlg::searchHelp);
  help->addAction("About", this, &CMainPanelDlg::showAbout);
}

void CMainPanelDlg::setStatusText(const QString& text) {
  status_->setText(text);
  // repaint draws the new text at once instead of waiting for the event loop, so it shows even
  // while the loop is busy.
  status_->repaint();
}

QString CMainPanelDlg::statusText() const { return status_->text(); }

// Finds a panel button by its exact label; null when no button has it.
QPushButton* CMainPanelDlg::button(const QString& label) const {
  for (QPushButton* b : buttons_)
    if (b->text() == label) return b;
  return nullptr;
}

void CMainPanelDlg::openSourceFile() {
  QString path = QFileDialog::getOpenFileName(this, "Open", QString(), SOURCE_FILTER);
  // A cancelled dialog gives an empty path, and nothing is posted.
  if (!path.isEmpty()) post(RequestKind::LoadFile, path);
}

void CMainPanelDlg::saveWorkspace() {
  QString path = QFileDialog::getSaveFileName(this, "Save Workspace", QString(), WORKSPACE_FILTER);
  if (!path.isEmpty()) post(RequestKind::SaveImage, path);
}

void CMainPanelDlg::loadWorkspace() {
  QString path = QFileDialog::getOpenFileName(this, "Load Workspace", QString(), WORKSPACE_FILTER);
  if (!path.isEmpty()) post(RequestKind::RestoreImage, path);
}

void CMainPanelDlg::toggleDribble() {
  // While dribbling, the request goes without a path and no dialog appears; otherwise the chosen
  // file is posted, overwriting it without asking.
  if (koral::statusSnapshot().dribbling) {
    post(RequestKind::Dribble);
    return;
  }
  QString path = QFileDialog::getSaveFileName(this, "Dribble", QString(), QString(), nullptr,
                                              QFileDialog::DontConfirmOverwrite);
  if (!path.isEmpty()) post(RequestKind::Dribble, path);
}

void CMainPanelDlg::quit() {
  if (QMessageBox::question(this, "Vantrell", "Are you sure, you want to quit?",
                            QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
    return;
  // Open editors are closed before Quit is posted; the null check skips editors already deleted.
  for (const QPointer<CLispEditorDlg>& e : editors_)
    if (e) e->close();
  post(RequestKind::Quit);
}

void CMainPanelDlg::closeEvent(QCloseEvent* event) {
  // The close box never closes the panel directly: it asks as File > Quit does and leaves ending
  // the run to the interpreter.
  event->ignore();
  quit();
}

void CMainPanelDlg::setListenerFont() {
  CLispEdit& edit = listener_->edit();
  bool ok = false;
  QFont font = QFontDialog::getFont(&ok, edit.font(), this, "Set Font");
  // The font is stored in the listener control's own settings section.
  if (ok) edit.setLispFont(font, edit.settingsSection());
}

void CMainPanelDlg::rearrange() { QMessageBox::information(this, "Vantrell", "Dummy"); }

void CMainPanelDlg::showListener() {
  listener_->showNormal();
  listener_->raise();
  listener_->activateWindow();
}

void CMainPanelDlg::openEditor() {
  // Drops entries of editors already closed and deleted, so n counts the open ones and sets the
  // new editor's offset.
  editors_.removeAll(QPointer<CLispEditorDlg>());
  const int n = int(editors_.size());
  auto* editor = new CLispEditorDlg(this);
  editors_.append(editor);
  editor->move(EDITOR_X, EDITOR_Y + 2 * n);
  editor->show();
}

void CMainPanelDlg::showHelp(const QString& anchor) {
  // The help window is created once and reused afterwards.
  if (!help_) help_ = new CHelpWindow(this);
  help_->showSection(anchor);
}

void CMainPanelDlg::searchHelp() {
  showHelp(QString());
  bool ok = false;
  QString word = QInputDialog::getText(this, "Search Help on", "Search for:", QLineEdit::Normal,
                                       QString(), &ok);
  // The manual is shown first, so help_ exists before find searches it.
  if (ok && !word.isEmpty()) help_->find(word);
}

void CMainPanelDlg::showAbout() {
  // Modal: exec returns only when the dialog is closed.
  CAboutDlg about(this);
  about.exec();
}
