// Every editor test program keeps its settings in a folder of its own, made when the application
// starts and removed when it ends: the windows it makes read and write their recent-file list
// there, and Qt's dialogs their state, never in the user's configuration folder.

#include "TestSettingsStore.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

namespace {

QTemporaryDir* StoreFolder = nullptr;

void RemoveStoreFolder() {
  delete StoreFolder;
  StoreFolder = nullptr;
}

void UseOwnStoreFolder() {
  StoreFolder = new QTemporaryDir;
  for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
    QSettings::setPath(format, QSettings::UserScope, StoreFolder->path());
  qAddPostRoutine(RemoveStoreFolder);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(UseOwnStoreFolder)

QString TestStoreFolder() { return StoreFolder->path(); }
