// Commands on the sprite as a whole: Resize Sprite (every cel cropped or padded to a new size,
// put in place as a new document) and Sprite Stats (its figures in a small dialog).

#include "editor/SpriteMain.h"

#include "editor/IoMessages.h"
#include "editor/NewSprite.h"
#include "editor/ProgressWindow.h"
#include "editor/Prompts.h"
#include "editor/Stats.h"
#include "io/ResizeSprite.h"

#include <QDialog>

#include <memory>
#include <utility>

void TMainForm::ResizeSpriteClick() {
  if (!FSpriteLoaded) return;
  TNewSpriteDlg dialog(*FPrompts, FSprite->FDepth, this);
  dialog.AdaptForResize(FSprite->FWidth, FSprite->FHeight);
  if (FPrompts->RunDialog(dialog) != QDialog::Accepted) return;

  // The new cels are made from the stored ones: edits of the current cel are offered for storing
  // into it first, or they would be lost without a word.
  SaveCelPrompt();
  std::unique_ptr<TSpriteUnit> resized;
  TIoResult made;
  {
    TProgressWindow progress(this, QStringLiteral("Resizing the cels..."));
    made = ::ResizeSprite(*FSprite, static_cast<std::int32_t>(dialog.WidthValue()),
                          static_cast<std::int32_t>(dialog.HeightValue()), resized, progress);
  }
  if (!made) {
    ReportIoFailure(*FPrompts, made);
    return;
  }
  // The old sprite stays in place, and the user is told, when the new one cannot be shown.
  if (!InstallSprite(std::move(resized))) return;
  FSpriteChanged = true;
}

void TMainForm::SpriteStatsClick() {
  if (!FSpriteLoaded) return;
  TStatDialog dialog(*FSprite, this);
  FPrompts->RunDialog(dialog);
}
