// Cel transformations (turn upside down, mirror, one-pixel moves) and Undo. Each works on the
// whole current cel: the edit buffer and the work copy change, the stored cel only when the cel
// is stored, so Undo takes any of them back.
//
// The button captions keep their historic names: "Horizontal Flip" turns the cel upside down and
// "Virtical Flip" mirrors it left to right.

#include "editor/SpriteMain.h"

#include "raster/CelBlocks.h"
#include "raster/raster.h"

#include <QAction>
#include <QToolButton>


namespace {

// Makes the edit buffer active with its clipped puts cut at the cel's edges, so that nothing lands
// in the columns the engine adds to round the buffer's width up: they are no part of the cel.
void OpenClippedToCel(const TMainForm& form) {
  form.FCelPic->Open();
  ras_set_clip(0, form.FSprite->FWidth - 1, 0, form.FSprite->FHeight - 1);
}

// Erases the edit buffer and puts the work copy back one pixel off, cut at the buffer's edges:
// what is pushed over an edge is lost and the row or column left open holds 0.
void MoveCel(TMainForm& form, std::int32_t dx, std::int32_t dy) {
  const TSpriteUnit& sprite = *form.FSprite;
  OpenClippedToCel(form);
  ras_erase();
  ras_move_to(dx, ras_max_y() + dy);
  // The clipped put skips pixels of value 0, which changes nothing on an erased buffer.
  PutCelBlockClip(form.FWorkCel.data(), sprite.FWidth, sprite.FHeight, sprite.FDepth);
  form.CelEdited();
}

}  // namespace

void TMainForm::ConnectTransforms() {
  connect(HFlipBtn, &QToolButton::clicked, this, &TMainForm::HFlipBtnClick);
  connect(VFlipBtn, &QToolButton::clicked, this, &TMainForm::VFlipBtnClick);
  connect(MoveLeftBtn, &QToolButton::clicked, this, &TMainForm::MoveLeftBtnClick);
  connect(MoveRgtBtn, &QToolButton::clicked, this, &TMainForm::MoveRgtBtnClick);
  connect(MoveUpBtn, &QToolButton::clicked, this, &TMainForm::MoveUpBtnClick);
  connect(MoveDnBtn, &QToolButton::clicked, this, &TMainForm::MoveDnBtnClick);
  connect(UndoBtn, &QToolButton::clicked, this, &TMainForm::UndoClick);
  connect(Undo, &QAction::triggered, this, &TMainForm::UndoClick);
}

void TMainForm::HFlipBtnClick() {
  if (!FSprite) return;
  // The direct flip takes its pixel size from the last opened buffer: the edit buffer's depth.
  FCelPic->Open();
  FlipCelBlock(FWorkCel.data(), FSprite->FWidth, FSprite->FHeight, FSprite->FDepth);
  ShowWorkCel();
  FCelChanged = true;
  FSpriteChanged = true;
}

void TMainForm::VFlipBtnClick() {
  if (!FSprite) return;
  OpenClippedToCel(*this);
  ras_move_to(0, ras_max_y());
  ras_erase();
  // Mirrored over the sprite's width: the buffer's stored width may be rounded up.
  PutCelBlockMirror(FWorkCel.data(), FSprite->FWidth, FSprite->FHeight, FSprite->FDepth);
  CelEdited();
}

void TMainForm::MoveLeftBtnClick() {
  if (FSprite) MoveCel(*this, -1, 0);
}

void TMainForm::MoveRgtBtnClick() {
  if (FSprite) MoveCel(*this, 1, 0);
}

void TMainForm::MoveUpBtnClick() {
  if (FSprite) MoveCel(*this, 0, -1);
}

void TMainForm::MoveDnBtnClick() {
  if (FSprite) MoveCel(*this, 0, 1);
}

void TMainForm::UndoClick() {
  if (!FSprite) return;
  LoadCurrentCel();
  FCelChanged = false;
}
