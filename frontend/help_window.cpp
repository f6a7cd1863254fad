/*
 * A top-level browser over the bundled HTML manual, sized from its font; showSection reloads the
 * start or scrolls to an anchor, then brings the window forward.
 */
#include "help_window.h"

CHelpWindow::CHelpWindow(QWidget* owner) : QTextBrowser(owner) {
  setWindowFlag(Qt::Window);
  setWindowTitle("Vantrell Help");
  setOpenExternalLinks(true);
  setSource(QUrl("qrc:/help/manual.html"));
  QFontMetrics metrics(font());
  resize(metrics.averageCharWidth() * 90, metrics.lineSpacing() * 36);
}

void CHelpWindow::showSection(const QString& anchor) {
  if (anchor.isEmpty())
    setSource(QUrl("qrc:/help/manual.html"));
  else
    scrollToAnchor(anchor);
  showNormal();
  raise();
  activateWindow();
}
