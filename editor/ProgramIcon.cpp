#include "editor/ProgramIcon.h"

#include <QString>

// The icons are compiled into the editor's static library, whose resources are registered only
// when asked for.
static void LoadIconResources() {
  static const bool loaded = [] {
    Q_INIT_RESOURCE(icons);
    return true;
  }();
  static_cast<void>(loaded);
}

QIcon ProgramIcon() {
  LoadIconResources();
  QIcon icon;
  for (const int size : {16, 24, 32, 48, 64, 128, 256})
    icon.addFile(QStringLiteral(":/icons/%1/celwright.png").arg(size), QSize(size, size));
  return icon;
}
