#pragma once
// The prompts the program really shows: Qt message boxes and file dialogs, and exec() for our own
// dialogs.

#include "editor/Prompts.h"

#include <QStringList>

class QColorDialog;
class QWidget;

class TQtPrompts final : public TPrompts {
 public:
  // parent centres the boxes and dialogs over the main window; it may be null.
  // Qt's dialogs keep no state of their own in the settings store (KeepQtDialogStateOutOfStore).
  explicit TQtPrompts(QWidget* parent = nullptr);
  void SetParent(QWidget* parent) { FParent = parent; }

  TMessageButton Message(TMessageKind kind, const QString& text, TMessageButtons buttons) override;
  std::optional<QString> OpenFileName(const TFileDialogSetup& setup) override;
  std::optional<QString> SaveFileName(const TFileDialogSetup& setup) override;
  int RunDialog(QDialog& dialog) override;
  std::optional<QColor> ChooseColor(const QColor& initial, TCustomColours& custom) override;

 private:
  QWidget* FParent;
};

// "Sprite Files(*.spr)|*.spr|All Files (*.*)|*.*" becomes the name filters Qt's file dialog
// takes: "Sprite Files(*.spr)", "All Files (*.*)". A description that does not already show its
// patterns in parentheses gets them appended, since Qt reads the patterns from there.
QStringList QtNameFilters(const QString& filter);

// Makes dialog the editor's colour dialog: Qt's own, not the desktop's, so it always shows the
// basic colours, the picker and the 16 custom colours; F1 in it opens the colours page.
void SetUpColourDialog(QColorDialog& dialog);
