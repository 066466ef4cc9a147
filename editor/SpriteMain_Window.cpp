// The window's life: connecting the raster engine when shown, following the window's size,
// painting, and letting go of everything when it closes.

#include "editor/SpriteMain.h"

#include "editor/StatusBar.h"
#include "editor/WindowSurface.h"

#include "raster/raster.h"

#include <QCloseEvent>
#include <QScrollBar>
#include <QShowEvent>
#include <QTimer>

namespace {

constexpr int kMinimumWidth = 640;
constexpr int kMinimumHeight = 480;
constexpr int kMinimumCels = 24;

QColor ButtonFace(const QWidget& widget) { return widget.palette().color(QPalette::Button); }

}  // namespace

void TMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!event->spontaneous() && !FEngineStarted) FormShow();
}

void TMainForm::closeEvent(QCloseEvent* event) {
  if (!FormCloseQuery()) {
    event->ignore();
    return;
  }
  FormClose();
  event->accept();
}

void TMainForm::FormShow() {
  ras_set_window_dc(FSurface->Surface());
  FPalette = ras_make_default_palette();
  ras_realize_palette(FPalette);
  ras_init();
  FEngineStarted = true;
  VScroll->setEnabled(false);
  HScroll->setEnabled(false);
  UpdateControls();
}

void TMainForm::FormResize() {
  // A window smaller than the minimum is pushed back to it, and the resize this raises keeps the
  // minimum's 24 cells. The push waits for the event loop: a window resized from inside its own
  // resize event may keep a central widget of the old size, whose next resize then goes unseen.
  const bool narrow = width() < kMinimumWidth;
  const bool low = height() < kMinimumHeight;
  if (narrow || low) {
    QMetaObject::invokeMethod(
        this, [this] { resize(size().expandedTo(QSize(kMinimumWidth, kMinimumHeight))); },
        Qt::QueuedConnection);
  }
  if (narrow || (FWidthSnapped && width() == kMinimumWidth)) {
    FViewCols = kMinimumCels;
  } else {
    FViewCols = (ClientWidth() - 300) / 8;
  }
  FWidthSnapped = narrow;
  if (low || (FHeightSnapped && height() == kMinimumHeight)) {
    FViewRows = kMinimumCels;
  } else {
    FViewRows = (ClientHeight() - SpeedPanel->height() - DrawPanel->height() -
                 StatusBar->height() - HScroll->height() - 8) /
                8;
  }
  FHeightSnapped = low;

  VScroll->setGeometry(VScroll->x(), VScroll->y(), VScroll->width(), 8 * FViewRows);
  HScroll->setGeometry(HScroll->x(), VScroll->y() + VScroll->height() + 2, 8 * FViewCols - 2,
                       HScroll->height());

  const int s = ClientWidth() - HScroll->width() - VScroll->width();
  FCelCenterX = HScroll->width() + VScroll->width() + (s >> 1);
  FCelCenterY = (ClientHeight() >> 1) - 32;

  if (!FSpriteLoaded) return;
  LayoutZoomView();
  // Places the palette strip too: it shares its room with the true-size picture.
  LayoutCelView();
  // LayoutZoomView has just cleared the edit buffer; the work copy brings the cel back.
  PutWorkCel();
  RenderZoom();
  RepaintWindow();
}

void TMainForm::FormPaint() {
  if (!FSpriteLoaded) return;
  FZoomPic->Paint();
  FCelPic->Paint();
  if (FPaletteShown && FPalettePic) FPalettePic->Paint();
}

void TMainForm::RepaintWindow() {
  FSurface->FillAll(ButtonFace(*this));
  FormPaint();
  FSurface->RepaintNow();
}

void TMainForm::EraseArea(const TRect& area) {
  FSurface->FillArea(area.Left, area.Top, area.Right, area.Bottom, ButtonFace(*this));
}

bool TMainForm::FormCloseQuery() {
  // The cel prompt stops playback first, so the questions are about the cel being edited.
  SaveCelPrompt();
  return SaveSpritePrompt();
}

void TMainForm::FormClose() {
  Timer1->stop();
  FAnimating = false;
  if (!FEngineStarted) return;
  // Every picture that exists frees its buffer, active or not, the palette strip too, whether or
  // not an animation was playing when the window closed.
  FZoomPic.reset();
  FCelPic.reset();
  FPalettePic.reset();
  FPaletteShown = false;
  FSprite.reset();
  FWorkCel = TCelBlock();
  FSpriteLoaded = false;
  ras_shutdown();
  ras_delete_palette(FPalette);
  FPalette = nullptr;
  // The surface dies with the window, so the engine must not keep it.
  ras_set_window_dc(nullptr);
  FEngineStarted = false;
  WriteRecentFiles();
}
