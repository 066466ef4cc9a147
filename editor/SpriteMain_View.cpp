// Layout and rendering of the edit view: the magnified view with its scroll bars, the true-size
// picture and the palette strip.

#include "editor/Drawing.h"
#include "editor/SpriteMain.h"
#include "editor/StatusBar.h"


#include <QFrame>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// Sets one scroll bar up for a sprite dimension of cels pixels of which shown fit the view;
// returns the view's extent in zoom-buffer pixels along it.
std::int32_t LayoutScrollBar(QScrollBar* bar, std::int32_t cels, std::int32_t shown,
                             std::int32_t zoomExtent) {
  // Relayout starts the view at the origin; the bar moves there with it, quietly, so that it
  // never shows a position the view does not.
  const QSignalBlocker quiet(bar);
  bar->setValue(0);
  if (cels > shown) {
    const std::int32_t extent = 8 * shown;
    bar->setSingleStep(8);
    bar->setPageStep(40);
    bar->setRange(0, zoomExtent - extent);
    bar->setEnabled(true);
    return extent;
  }
  // An empty range hides the thumb, which would suggest there is something to scroll.
  bar->setRange(0, 0);
  bar->setEnabled(false);
  return 8 * cels;
}

// Space kept free between the pictures, and between them and the controls around them.
constexpr std::int32_t kGap = 4;

std::int32_t Width(const TRect& r) { return r.Right - r.Left + 1; }
std::int32_t Height(const TRect& r) { return r.Bottom - r.Top + 1; }

// True when the rectangles overlap or come closer than kGap.
bool Near(const TRect& a, const TRect& b) {
  return a.Left <= b.Right + kGap && b.Left <= a.Right + kGap && a.Top <= b.Bottom + kGap &&
         b.Top <= a.Bottom + kGap;
}

// The room the true-size picture and the palette strip share: right of the widest magnified view
// and its scroll bar, between the panels and the status bar. The pictures are pasted into the
// window surface under the controls, so a picture placed outside this room would be hidden by them
// or show through their gaps.
TRect SideRoom(const TMainForm& form) {
  const std::int32_t zoomRight = form.VScroll->x() + form.VScroll->width() + 8 * form.FViewCols;
  const std::int32_t hscrollRight = form.HScroll->x() + form.HScroll->width() - 1;
  return {std::max(zoomRight, hscrollRight) + 1 + kGap,
          form.DrawPanel->y() + form.DrawPanel->height() + kGap,
          form.ClientWidth() - 1 - kGap, form.StatusBar->y() - 1 - kGap};
}

// Puts the picture's view at (x, y), moved as little as needed to stay inside room (its left and
// top edges win when it is larger), and returns the window rectangle it covers.
TRect Placed(TPic& pic, std::int32_t x, std::int32_t y, const TRect& room) {
  const TRect view = pic.FView;
  x = std::max(std::min(x, room.Right + 1 - Width(view)), room.Left);
  y = std::max(std::min(y, room.Bottom + 1 - Height(view)), room.Top);
  pic.SetPosition(x, y);
  return pic.WindowRect();
}

}  // namespace

void TMainForm::LayoutZoomView() {
  const std::int32_t vw = LayoutScrollBar(HScroll, FSprite->FWidth, FViewCols, FZoomPic->FWidth);
  const std::int32_t vh = LayoutScrollBar(VScroll, FSprite->FHeight, FViewRows,
                                          FZoomPic->FHeight);
  FZoomPic->ScrollTo(0, 0);
  FZoomPic->SetViewSize(vw, vh);
  const std::int32_t x = VScroll->x() + VScroll->width() + 1;
  const std::int32_t y = VScroll->y();
  FZoomPic->SetPosition(x, y);
  FZoomRect = {x, y, x + vw - 1, y + vh - 1};
  ClearViews();
}

void TMainForm::LayoutCelView() {
  const TRect room = SideRoom(*this);
  // The true-size picture is centred on its point as far as the room allows; a sprite larger than
  // the room shows its top-left part.
  FCelPic->FitView(Width(room), Height(room));
  TRect cel = Placed(*FCelPic, FCelCenterX - FSprite->FWidth / 2,
                     FCelCenterY - FSprite->FHeight / 2, room);
  TRect strip;
  if (FPaletteShown) {
    // The strip's bottom row lines up with the bottom of HScroll, right of it.
    FPalettePic->FitView(room.Right - (HScroll->x() + HScroll->width() + 6) + 1, Height(room));
    strip = Placed(*FPalettePic, HScroll->x() + HScroll->width() + 6,
                   HScroll->y() + HScroll->height() - FPalettePic->FHeight, room);
    if (Near(cel, strip)) {
      if (strip.Top - kGap - Height(cel) >= room.Top) {
        // The picture moves up, clear of the strip.
        cel = Placed(*FCelPic, cel.Left, strip.Top - kGap - Height(cel), room);
      } else if (cel.Bottom + 1 + kGap + Height(strip) <= room.Bottom + 1) {
        // No room above it: the strip moves down, under the picture.
        strip = Placed(*FPalettePic, strip.Left, cel.Bottom + 1 + kGap, room);
      } else {
        // Neither fits beside the other: the strip takes the room's bottom and the picture is cut
        // to what is left above it.
        strip = Placed(*FPalettePic, strip.Left, room.Bottom + 1 - Height(strip), room);
        FCelPic->FitView(Width(room), strip.Top - kGap - room.Top);
        cel = Placed(*FCelPic, cel.Left, room.Top, room);
      }
    }
    FPaletteLeft = strip.Left;
    FPaletteTop = strip.Top;
    FPaletteRect = strip;
  }
  // FCelRect holds the sprite's own pixels only, not the buffer's padding columns.
  FCelRect = {cel.Left, cel.Top, std::min(cel.Right, cel.Left + FSprite->FWidth - 1),
              std::min(cel.Bottom, cel.Top + FSprite->FHeight - 1)};
}

void TMainForm::HScrollChange() {
  if (!FZoomPic) return;
  FZoomPic->ScrollTo(HScroll->value(), FZoomPic->FView.Top);
  FZoomPic->Paint();
}

void TMainForm::VScrollChange() {
  if (!FZoomPic) return;
  FZoomPic->ScrollTo(FZoomPic->FView.Left, VScroll->value());
  FZoomPic->Paint();
}

void TMainForm::DrawGrid() { ::DrawGrid(*FZoomPic); }

void TMainForm::ClearViews() { ::ClearViews(*FZoomPic, *FCelPic); }

void TMainForm::RenderZoom() {
  ::RenderZoom(*FCelPic, *FZoomPic, FSprite->FWidth, FSprite->FHeight, FSprite->FDepth);
}

void TMainForm::DrawPaletteStrip() { ::DrawPaletteStrip(*FPalettePic); }

void TMainForm::PutWorkCel() {
  if (static_cast<std::int32_t>(FWorkCel.size()) != FSprite->FCelBytes) return;
  PutCel(FWorkCel.data());
}
