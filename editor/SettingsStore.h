#pragma once
// The program's settings store: one human-readable INI file, Celwright/Celwright.ini in the
// user's configuration folder ($XDG_CONFIG_HOME, normally ~/.config). It holds only the
// recent-file list, in the section [MRU].

#include <QSettings>

#include <memory>

// The store, opened for reading and writing; it is written back when the object goes.
std::unique_ptr<QSettings> OpenSettingsStore();

// Qt's file and colour dialogs keep state of their own (last folder, sidebar, custom colours) in
// a "QtProject.conf" beside the program's store. Celwright sets up its dialogs itself each time,
// so that state is left unwritten: call this once, before the first dialog.
void KeepQtDialogStateOutOfStore();
