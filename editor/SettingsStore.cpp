#include "editor/SettingsStore.h"

#include <QString>

std::unique_ptr<QSettings> OpenSettingsStore() {
  // Named here rather than taken from the application's name, so the store is the same file
  // however the program was started.
  return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                     QStringLiteral("Celwright"), QStringLiteral("Celwright"));
}

void KeepQtDialogStateOutOfStore() {
  // The dialogs write through QSettings in its native format for the organisation "QtProject";
  // the program's own store is in INI format and keeps its folder. A folder below a device file
  // can never be made, not even by root, so their writes fail quietly and nothing appears.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("/dev/null"));
}
