// Celwright: a paint program for sprites. One main window; the one optional argument is a sprite
// file to open at start, as a file manager passes it.

#include "editor/ProgramIcon.h"
#include "editor/QtPrompts.h"
#include "editor/SpriteMain.h"

#include <QApplication>

int main(int argc, char* argv[]) {
  // QApplication takes Qt's own options (-platform, -style, ...) out of the argument list.
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Celwright"));
  QApplication::setDesktopFileName(QStringLiteral("celwright"));
  QApplication::setWindowIcon(ProgramIcon());
  TQtPrompts prompts;
  TMainForm mainForm(prompts);
  prompts.SetParent(&mainForm);
  mainForm.show();
  mainForm.OpenCommandLineFile(QApplication::arguments());
  return QApplication::exec();
}
