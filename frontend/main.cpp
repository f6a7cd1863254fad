// vantrell: the desktop Lisp environment.
#include <QApplication>
#include <QIcon>

#include "clisp_app.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  application.setApplicationName("Vantrell");
  // The interpreter decides when the run ends, not the last closed window.
  application.setQuitOnLastWindowClosed(false);
  application.setWindowIcon(QIcon(":/icons/vantrell.png"));
  QStringList arguments = QApplication::arguments();
  arguments.removeFirst();
  return CLispApp().run(arguments);
}
