// Bitmaps -> AVI Import: frames of a movie become cels, chosen in the movie dialog.

#include "editor/SpriteMain.h"

#include "editor/MovieDlg.h"
#include "editor/Prompts.h"
#include "editor/WindowSurface.h"

#include <QDialog>

#include <optional>
#include <utility>

namespace {

// Runs the movie dialog on the movie at path; its OK imports the frames. Afterwards the window
// shows the first cel of the changed sprite, or of the new one at the movie's size.
void ImportMovieFrames(TMainForm& form, const QString& path) {
  // Before anything changes, so that stored edits land in the cel they were made in.
  form.SaveCelPrompt();
  TMovieDialog dialog(*form.FPrompts, *form.FSprite, form.FSurface->Surface(), &form);
  dialog.FMovieFile = path;
  // Cancel leaves the sprite, the cel shown and any unstored edits as they were.
  if (form.FPrompts->RunDialog(dialog) != QDialog::Accepted) return;
  if (dialog.FSpriteRecreated) {
    // A sprite the window cannot show is reported there and dropped; the old one stays.
    if (!form.InstallSprite(std::move(dialog.FNewSprite))) return;
  }
  // Edits the user chose not to store belonged to a cel that may have moved or gone.
  form.FCelChanged = false;
  form.FSpriteChanged = true;
  form.FirstBtnClick();
}

}  // namespace

void TMainForm::BMPAVIImportClick() {
  if (!FSpriteLoaded) return;
  const std::optional<QString> path = FPrompts->OpenFileName(
      {QString(), QStringLiteral("Animation Files|*.avi"), QStringLiteral("avi"),
       QStringLiteral("*.avi")});
  if (path) ImportMovieFrames(*this, *path);
  ShowCelNumber();
  update();
}
