// The File menu's document commands (New, Open, Save, Save As), opening a recent file, the prompt
// that offers to save a changed sprite, and the Help menu's contents and about box.

#include "editor/SpriteMain.h"

#include "editor/About.h"
#include "editor/HelpWindow.h"
#include "editor/IoMessages.h"
#include "editor/NewSprite.h"
#include "editor/Prompts.h"
#include "io/BlankSprite.h"
#include "io/EnginePalette.h"

#include <QAction>
#include <QDialog>
#include <QFileInfo>
#include <QToolButton>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

const QString kSpriteFilter = QStringLiteral("Sprite Files(*.spr)|*.spr");
const QString kSpriteExt = QStringLiteral("spr");

std::string ToPath(const QString& path) { return path.toStdString(); }

std::string SpriteFilePath() { return SpritePath + SpriteName + ".spr"; }

// SpritePath := the directory of path with its separator; SpriteName := the file name cut before
// its first ".", so my.hero.spr is bound to my and saved as my.spr.
void BindFileName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  SpritePath = path.substr(0, nameStart);
  const std::string fileName = path.substr(nameStart);
  SpriteName = fileName.substr(0, fileName.find('.'));
}

QString FileCaption() {
  return QString::fromStdString(ProductTitle) + QStringLiteral(" - ") +
         QString::fromStdString(SpriteName);
}

TFileDialogSetup SpriteDialog(const QString& initialName) {
  return {QString(), kSpriteFilter, kSpriteExt, initialName};
}

// Writes the sprite and the palette in use to path. A failure is reported with the writer's
// reason; the writer leaves any previous file whole.
bool WriteSprite(TMainForm& form, const std::string& path) {
  const TSpriteFileResult result = SaveSpriteFile(*form.FSprite, path, ReadEnginePalette());
  if (!result) {
    ReportError(*form.FPrompts,
                QStringLiteral("Cannot save %1: %2")
                    .arg(QString::fromStdString(path), QString::fromStdString(result.Reason)));
    return false;
  }
  // Only a file that really holds the sprite enters the recent-file list.
  form.AddRecentFile(QString::fromStdString(path));
  return true;
}

// Creates the new sprite with one blank cel, bound to path; false (with a message) when it or its
// pictures cannot be made, leaving the open sprite as it was.
bool CreateSprite(TMainForm& form, const std::string& path, std::int32_t w, std::int32_t h,
                  std::int32_t depth) {
  std::unique_ptr<TSpriteUnit> sprite;
  if (const TIoResult made = MakeBlankSprite(w, h, depth, 1, sprite); !made) {
    ReportError(
        *form.FPrompts,
        QStringLiteral("Cannot create the sprite: %1").arg(QString::fromStdString(made.Reason)));
    return false;
  }
  if (!form.InstallSprite(std::move(sprite))) return false;
  BindFileName(path);
  form.setWindowTitle(FileCaption());
  form.FSpriteChanged = false;
  return true;
}

// Reads the sprite file at path and shows its first cel. A file that cannot be read, or a sprite
// the editor cannot show, is reported and leaves the open sprite, its palette, its file name and
// the window exactly as they were.
void LoadSprite(TMainForm& form, const QString& path) {
  const std::string oldPath = SpritePath;
  const std::string oldName = SpriteName;
  auto sprite = std::make_unique<TSpriteUnit>(20, 20, 8);
  TSpritePalette palette{};
  bool hasPalette = false;
  const TSpriteFileResult result = LoadSpriteFile(*sprite, ToPath(path), palette, hasPalette);
  if (!result) {
    ReportError(
        *form.FPrompts,
        QStringLiteral("Cannot open %1: %2").arg(path, QString::fromStdString(result.Reason)));
    return;
  }
  if (!form.InstallSprite(std::move(sprite), hasPalette ? &palette : nullptr)) {
    SpritePath = oldPath;
    SpriteName = oldName;
    return;
  }
  BindFileName(ToPath(path));
  form.setWindowTitle(FileCaption());
  form.FSpriteChanged = false;
  form.DrawBtn->click();
  form.DrawBtn->setChecked(true);
}

// Open's questions before another file replaces the sprite. Edits of the current cel alone are not
// asked about: opening drops them. False when the user asked for a save and it failed.
bool AskBeforeOpen(TMainForm& form) {
  if (!form.FSpriteChanged) return true;
  form.SaveCelPrompt();
  return form.SaveSpritePrompt();
}

}  // namespace

void TMainForm::FileNewClick() {
  if (FSprite) {
    SaveCelPrompt();
    if (!SaveSpritePrompt()) return;
  }
  const std::optional<QString> path = FPrompts->OpenFileName(SpriteDialog(QStringLiteral("*.spr")));
  if (!path) return;
  TNewSpriteDlg dialog(*FPrompts, FNewDepth, this);
  if (FPrompts->RunDialog(dialog) != QDialog::Accepted) return;
  FNewDepth = dialog.Depth();
  CreateSprite(*this, ToPath(*path), static_cast<std::int32_t>(dialog.WidthValue()),
               static_cast<std::int32_t>(dialog.HeightValue()), FNewDepth);
}

void TMainForm::OpenItemClick() {
  const std::optional<QString> path = FPrompts->OpenFileName(SpriteDialog(QStringLiteral("*.spr")));
  if (!path) return;
  if (!AskBeforeOpen(*this)) return;
  OpenSpriteFile(*path);
}

void TMainForm::OpenSpriteFile(const QString& path) { LoadSprite(*this, path); }

void TMainForm::RecentFileClick(QAction* item) {
  const int index = item->data().toInt() - 1;
  const std::vector<std::string>& entries = FRecentFiles.Entries();
  if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) return;
  const QString path = QString::fromStdString(entries[static_cast<std::size_t>(index)]);
  // Told before the questions: saving the open sprite first would be for nothing.
  if (!QFileInfo::exists(path)) {
    ReportError(*FPrompts, QStringLiteral("Cannot open %1: the file no longer exists.").arg(path));
    return;
  }
  if (!AskBeforeOpen(*this)) return;
  OpenSpriteFile(path);
}

void TMainForm::OpenCommandLineFile(const QStringList& arguments) {
  if (arguments.size() > 1) LoadSprite(*this, arguments.at(1));
}

void TMainForm::SaveItemClick() {
  if (!FSprite) return;
  SaveCelPrompt();
  if (WriteSprite(*this, SpriteFilePath())) FSpriteChanged = false;
}

void TMainForm::FileSaveAsClick() {
  if (!FSprite) return;
  const std::optional<QString> path = FPrompts->SaveFileName(
      SpriteDialog(QString::fromStdString(SpriteFilePath())));
  if (!path) return;
  SaveCelPrompt();
  // The sprite is bound to the new name only once it has been written there.
  if (!WriteSprite(*this, ToPath(*path))) return;
  BindFileName(ToPath(*path));
  setWindowTitle(FileCaption());
  FSpriteChanged = false;
}

bool TMainForm::SaveSpritePrompt() {
  if (!FSpriteChanged) return true;
  if (FPrompts->Message(TMessageKind::Warning, QStringLiteral("Sprite list has been changed, Save?"),
                        TMessageButtons::YesNo) != TMessageButton::Yes)
    return true;
  if (!WriteSprite(*this, SpriteFilePath())) return false;
  FSpriteChanged = false;
  return true;
}

void TMainForm::HelpContentsClick() { OpenHelpContents(*this); }

void TMainForm::About1Click() {
  TAboutBox box(this);
  FPrompts->RunDialog(box);
}
