// The animation preview: the cels played one after another in the true-size picture at the delay
// of "Set Animation Delay", looping or once, with editing switched off while they play.
//
// Playback borrows the edit buffer and the current index only. The work copy, FCelChanged and the
// magnified view are never touched while it plays, so the stop gives the editor back exactly as
// it was, unstored edits included: the work copy goes back into the edit buffer and is shown.

#include "editor/SpriteMain.h"

#include "editor/AnimDlg.h"
#include "editor/Prompts.h"

#include <QAction>
#include <QTimer>
#include <QToolButton>

namespace {

// The commands that would replace the document or ask about it while the cels play.
void EnableDocumentCommands(TMainForm& form, bool enabled) {
  form.OpenBtn->setEnabled(enabled);
  form.SpeedButton1->setEnabled(enabled);
  form.OpenItem->setEnabled(enabled);
  form.FileNew->setEnabled(enabled);
  for (QAction* item : form.FRecentItems) item->setEnabled(enabled);
}

}  // namespace

void TMainForm::ConnectAnimation() {
  connect(AnimBtn, &QToolButton::clicked, this, &TMainForm::AnimBtnClick);
  connect(Timer1, &QTimer::timeout, this, &TMainForm::Timer1Timer);
  connect(AnimationSpeed, &QAction::triggered, this, &TMainForm::AnimationSpeedClick);
}

void TMainForm::AnimBtnClick() {
  if (FAnimating)
    StopAnimation();
  else
    StartAnimation();
}

void TMainForm::StartAnimation() {
  if (!FSprite || !FSpriteLoaded) return;
  EndStroke();
  FAnimating = true;
  FSpriteLoaded = false;
  UpdateControls();
  EnableDocumentCommands(*this, false);
  AnimBtn->setEnabled(true);
  FAnimStartCel = FSprite->FCurrent;
  FAnimFrame = 0;
  FAnimClientWidth = ClientWidth();
  FAnimClientHeight = ClientHeight();
  // A delay changed later takes effect at the next start.
  Timer1->setInterval(AnimDelay);
  Timer1->start();
}

void TMainForm::Timer1Timer() {
  if (!FAnimating) return;
  const std::int32_t count = FSprite->CelCount();
  // A once-only run ends one delay after its last cel, so the last cel is seen as long as the
  // others before the stop shows the cel being edited again.
  if (FAnimFrame >= count) {
    StopAnimation();
    return;
  }
  FSprite->FCurrent = FAnimFrame;
  PutCel(FSprite->CurrentCel());
  FCelPic->Paint();
  ++FAnimFrame;
  if (FAnimFrame == count && !AnimOnce) FAnimFrame = 0;
}

void TMainForm::StopAnimation() {
  if (!FAnimating) return;
  Timer1->stop();
  FAnimating = false;
  FSpriteLoaded = true;
  UpdateControls();
  EnableDocumentCommands(*this, true);
  FSprite->FCurrent = FAnimStartCel;
  if (ClientWidth() != FAnimClientWidth || ClientHeight() != FAnimClientHeight) {
    // The window changed size while the cels played: lay the view out now, from the work copy.
    FormResize();
  } else {
    PutWorkCel();
    FCelPic->Paint();
  }
  UpdateNavButtons();
}

void TMainForm::AnimationSpeedClick() {
  TAnimDialog dialog(this);
  FPrompts->RunDialog(dialog);
}
