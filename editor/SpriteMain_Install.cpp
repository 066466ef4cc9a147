// Putting a new document in place of the open one: the size check, the pictures and work copy
// built before anything of the open sprite is let go, then the swap and the first view of the
// new sprite. New, Open, and every later command that replaces the document come through here.

#include "editor/SpriteMain.h"

#include "editor/BusyCursor.h"
#include "editor/Display.h"
#include "editor/IoMessages.h"
#include "io/EnginePalette.h"
#include "raster/ActiveBufferGuard.h"
#include "raster/raster.h"

#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <utility>

namespace {

// The palette strip is 256 x 64: 8 rows of 32 squares of 8 x 8.
constexpr std::int32_t kStripWidth = 256;
constexpr std::int32_t kStripHeight = 64;

// Within the limits every size the editor derives from the sprite's (the magnified view's
// 8 x 8 cells, its buffer's bytes at 4 bytes a pixel) fits comfortably in 32 bits.
bool FitsEditor(const TSpriteUnit& sprite) {
  const std::int64_t w = sprite.FWidth;
  const std::int64_t h = sprite.FHeight;
  return w <= TMainForm::kMaxSpriteSide && h <= TMainForm::kMaxSpriteSide &&
         w * h <= TMainForm::kMaxSpritePixels;
}

// The pictures and work copy a sprite needs, made before the old ones are let go so that a
// failure changes nothing.
struct TViewSet {
  std::unique_ptr<TPic> CelPic;
  std::unique_ptr<TPic> ZoomPic;
  std::unique_ptr<TPic> PalettePic;
  TCelBlock WorkCel;
};

std::optional<TViewSet> MakeViews(TMainForm& form, const TSpriteUnit& sprite) {
  // Each new picture is left active; the open sprite's picture comes back on every way out.
  const TActiveBufferGuard keepActive;
  TViewSet views;
  try {
    views.WorkCel = sprite.NewCelBlock();
    views.CelPic = std::make_unique<TPic>(sprite.FWidth, sprite.FHeight, sprite.FDepth);
    // FitsEditor bounds both sides, so 8 times either stays far inside 32 bits.
    views.ZoomPic = std::make_unique<TPic>(8 * sprite.FWidth, 8 * sprite.FHeight, sprite.FDepth);
    if (sprite.FDepth == 8) views.PalettePic = std::make_unique<TPic>(kStripWidth, kStripHeight, 8);
    return views;
  } catch (const TPicAllocError& error) {
    ReportError(*form.FPrompts, QStringLiteral("Cannot make the sprite's pictures: %1")
                                    .arg(QString::fromLocal8Bit(error.what())));
  } catch (const std::bad_alloc&) {
    ReportError(*form.FPrompts, QStringLiteral("Not enough memory for the sprite."));
  }
  return std::nullopt;
}

// Puts new pictures in place of the old ones. The old pictures' areas are erased first (the
// true-size picture's area is wider than its rectangle when the buffer's stored width was rounded
// up); the old strip's too, as the new pictures may be laid out elsewhere.
void InstallViews(TMainForm& form, TViewSet views) {
  if (form.FCelPic) {
    form.EraseArea(form.FZoomPic->WindowRect());
    form.EraseArea(form.FCelPic->WindowRect());
  }
  if (form.FPaletteShown) form.EraseArea(form.FPalettePic->WindowRect());
  form.FCelPic = std::move(views.CelPic);
  form.FZoomPic = std::move(views.ZoomPic);
  form.FWorkCel = std::move(views.WorkCel);
  form.FPalettePic = std::move(views.PalettePic);
  form.FPaletteShown = form.FPalettePic != nullptr;
  // LayoutCelView places the strip beside the true-size picture.
  if (form.FPaletteShown) form.DrawPaletteStrip();
}

}  // namespace

void TMainForm::InstallPalette(const TSpritePalette& palette) {
  UseSpritePalette(FPalette, palette);
  // Each 8-bit picture pastes through a colour table of its own, taken when it is refreshed.
  const TActiveBufferGuard keepActive;
  for (const std::unique_ptr<TPic>* pic : {&FCelPic, &FZoomPic, &FPalettePic}) {
    if (!*pic) continue;
    (*pic)->Open();
    ras_refresh_colors();
  }
}

bool TMainForm::InstallSprite(std::unique_ptr<TSpriteUnit> sprite, const TSpritePalette* palette) {
  // Playback shows the cels of the open document; it never outlives it.
  StopAnimation();
  if (!FitsEditor(*sprite)) {
    ReportError(*FPrompts,
                QStringLiteral("The sprite is %1 x %2 pixels; Celwright shows sprites of at "
                               "most %3 pixels a side and %4 pixels in all.")
                    .arg(sprite->FWidth)
                    .arg(sprite->FHeight)
                    .arg(kMaxSpriteSide)
                    .arg(kMaxSpritePixels));
    return false;
  }
  std::optional<TViewSet> views = MakeViews(*this, *sprite);
  if (!views) return false;

  InstallViews(*this, std::move(*views));
  if (palette != nullptr) InstallPalette(*palette);
  FSprite = std::move(sprite);
  FSpriteLoaded = true;
  UpdateControls();
  MatchPensToDepth();
  const TBusyCursor busy;
  LayoutZoomView();
  LayoutCelView();
  LoadCurrentCel();
  if (FPaletteShown) FPalettePic->Paint();
  FCelChanged = false;
  UpdateNavButtons();
  ShowCelNumber();
  return true;
}
