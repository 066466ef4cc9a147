/*
 * Wraps one engine buffer. The constructor allocates and opens it and the destructor releases it.
 * Calls that paste or read the buffer's size open it first, because the engine works on one active
 * buffer. FView is the visible part in buffer pixels, inclusive at both ends, and FLeft and FTop
 * place it in the window.
 */
#include "editor/Display.h"

#include "raster/ActiveBufferGuard.h"
#include "raster/raster.h"

#include <algorithm>

TPic::TPic(std::int32_t width, std::int32_t height, std::int32_t depth)
    : FWidth(width), FHeight(height) {
  ras_set_buffer_depth(depth);
  FHandle = ras_alloc_buffer(width, height);
  // A handle of -1 means no slot is free; any other negative handle is a failed allocation. Both
  // throw before any buffer is opened.
  if (FHandle == -1) throw TPicAllocError("all picture buffers are in use");
  if (FHandle < 0) {
    throw TPicAllocError("there is not enough memory for a picture of " + std::to_string(width) +
                         " x " + std::to_string(height) + " pixels at " +
                         std::to_string(depth) + " bits");
  }
  ras_open_buffer(FHandle);
  ras_refresh_colors();
  FView = {0, 0, ras_max_x(), ras_max_y()};
}

TPic::~TPic() { ReleaseBuffer(FHandle); }

void TPic::Open() const { ras_open_buffer(FHandle); }

void TPic::SetPosition(std::int32_t x, std::int32_t y) {
  FLeft = x;
  FTop = y;
  Open();
  // The paste is placed by its bottom-left window corner, so that corner follows the view's
  // height. Example: rows 0..63 placed at y = 10 give 73.
  FBottomLeft = {x, y + (FView.Bottom - FView.Top)};
}

void TPic::Paint() {
  Open();
  ras_paste(FView.Left, FView.Right, FView.Top, FView.Bottom, FBottomLeft.X, FBottomLeft.Y);
}

void TPic::PaintArea(const TRect& area) {
  const std::int32_t left = std::max(area.Left, FView.Left);
  const std::int32_t right = std::min(area.Right, FView.Right);
  const std::int32_t top = std::max(area.Top, FView.Top);
  const std::int32_t bottom = std::min(area.Bottom, FView.Bottom);
  if (left > right || top > bottom) return;
  Open();
  // Example: area columns 5..9 of a view that starts at column 2, with FLeft 100, land at window
  // column 103. The row passed is where the area's bottom row goes.
  ras_paste(left, right, top, bottom, FLeft + (left - FView.Left), FTop + (bottom - FView.Top));
}

void TPic::SetViewSize(std::int32_t w, std::int32_t h) {
  w = std::min(w, FWidth - FView.Left);
  h = std::min(h, FHeight - FView.Top);
  FView = {FView.Left, FView.Top, FView.Left + w - 1, FView.Top + h - 1};
  Open();
}

void TPic::ScrollTo(std::int32_t x, std::int32_t y) {
  const std::int32_t vw = FView.Right - FView.Left + 1;
  const std::int32_t vh = FView.Bottom - FView.Top + 1;
  // Example: a 64-wide view in a 100-wide picture that is asked for x = 50 is pulled back to 36.
  if (x + vw > FWidth) x = FWidth - vw;
  if (y + vh > FHeight) y = FHeight - vh;
  // A view wider or taller than the picture (its stored width may be rounded up) starts at 0.
  x = std::max(x, 0);
  y = std::max(y, 0);
  FView = {x, y, x + vw - 1, y + vh - 1};
}

void TPic::FitView(std::int32_t w, std::int32_t h) {
  Open();
  const std::int32_t right = std::min(ras_max_x(), std::max(w, 0) - 1);
  const std::int32_t bottom = std::min(ras_max_y(), std::max(h, 0) - 1);
  FView = {0, 0, right, bottom};
}

TRect TPic::WindowRect() const {
  return {FLeft, FTop, FLeft + FView.Right - FView.Left, FTop + FView.Bottom - FView.Top};
}
