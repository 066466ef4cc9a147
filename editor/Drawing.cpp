/*
 * Draws the magnified view and the palette strip, and edits the cel, through the engine's active
 * buffer, which each routine opens itself. The magnified view gives each cel pixel an 8 x 8 cell:
 * grid lines on the multiples of 8 and a 7 x 7 inside, the mapping that RenderZoom, PutZoomCell
 * and ZoomCellArea share.
 */
#include "editor/Drawing.h"

#include "raster/raster.h"

#include <vector>

void DrawGrid(const TPic& zoom) {
  zoom.Open();
  ras_set_color(-1);
  const std::int32_t maxX = ras_max_x();
  const std::int32_t maxY = ras_max_y();
  // Example: a view whose last column is 255 gets vertical lines at 0, 8, ..., 248.
  for (std::int32_t x = 0; x <= maxX; x += 8) {
    ras_move_to(x, 0);
    ras_draw_to(x, maxY);
  }
  for (std::int32_t y = 0; y <= maxY; y += 8) {
    ras_move_to(0, y);
    ras_draw_to(maxX, y);
  }
}

void ClearViews(const TPic& zoom, const TPic& cel) {
  zoom.Open();
  ras_set_color(0);
  ras_fill_buffer();
  DrawGrid(zoom);
  cel.Open();
  ras_refresh_colors();
  ras_set_color(0);
  ras_fill_buffer();
}

namespace {

// Native colour of pixel x of a row, read straight from the buffer's memory.
template <std::int32_t Bytes>
std::int32_t PixelAt(const std::uint8_t* row, std::int32_t x) {
  // The bytes are combined lowest first. Example: a 16-bit pixel stored as 0x34, 0x12 reads as
  // 0x1234.
  const std::uint8_t* p = row + x * Bytes;
  if constexpr (Bytes == 1) {
    return p[0];
  } else if constexpr (Bytes == 2) {
    return p[0] | (p[1] << 8);
  } else if constexpr (Bytes == 3) {
    return p[0] | (p[1] << 8) | (p[2] << 16);
  } else {
    // The four bytes are combined as unsigned values so that shifting the top byte cannot overflow
    // a signed int; the result is then cast back.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | (p[1] << 8) |
                                     (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24));
  }
}

template <std::int32_t Bytes>
void RenderRows(const std::vector<const std::uint8_t*>& rows, std::int32_t width) {
  for (std::int32_t y = 0; y < static_cast<std::int32_t>(rows.size()); ++y) {
    const std::uint8_t* row = rows[y];
    for (std::int32_t x = 0; x < width; ++x) {
      ras_set_color(PixelAt<Bytes>(row, x));
      // ras_rect takes left, right, top and bottom. The square leaves column 8x and row 8y to the
      // grid.
      ras_rect(8 * x + 1, 8 * x + 7, 8 * y + 1, 8 * y + 7);
    }
  }
}

}  // namespace

void RenderZoom(const TPic& cel, const TPic& zoom, std::int32_t width, std::int32_t height,
                std::int32_t depth) {
  cel.Open();
  // Row addresses are taken once; the buffer's memory stays put while another buffer is active.
  std::vector<const std::uint8_t*> rows;
  rows.reserve(static_cast<std::size_t>(height));
  for (std::int32_t y = 0; y < height; ++y) {
    const std::uint8_t* row = ras_row_address(y);
    // A null row ends the list, so the rows after it are not rendered.
    if (row == nullptr) break;
    rows.push_back(row);
  }
  zoom.Open();
  switch (depth) {
    case 8: RenderRows<1>(rows, width); break;
    case 16: RenderRows<2>(rows, width); break;
    case 24: RenderRows<3>(rows, width); break;
    case 32: RenderRows<4>(rows, width); break;
    // Any other depth renders nothing.
    default: break;
  }
}

QColor EntryColour(std::int32_t index) {
  std::int32_t r = 0, g = 0, b = 0;
  ras_get_rgb(index, &r, &g, &b);
  return QColor(r, g, b);
}

void DrawPaletteStrip(const TPic& strip) {
  strip.Open();
  for (std::int32_t r = 0; r < 8; ++r) {
    for (std::int32_t c = 0; c < 32; ++c) {
      ras_set_color(32 * r + c);
      // Example: entry 37 is row 1, column 5, which is the square at x 40..47, y 8..15.
      ras_rect(8 * c, 8 * c + 7, 8 * r, 8 * r + 7);
    }
  }
}

void PutCelPixel(const TPic& cel, std::int32_t x, std::int32_t y, std::int32_t colour) {
  cel.Open();
  ras_set_color(colour);
  ras_point(x, y);
}

TRect ZoomCellArea(std::int32_t x, std::int32_t y) {
  return {8 * x + 1, 8 * y + 1, 8 * x + 7, 8 * y + 7};
}

void PutZoomCell(const TPic& zoom, std::int32_t x, std::int32_t y, std::int32_t colour) {
  zoom.Open();
  ras_set_color(colour);
  const TRect inside = ZoomCellArea(x, y);
  ras_rect(inside.Left, inside.Right, inside.Top, inside.Bottom);
}

void ExchangeColor(const TPic& cel, std::int32_t width, std::int32_t height,
                   std::int32_t oldColour, std::int32_t newColour) {
  cel.Open();
  ras_set_color(newColour);
  // Every pixel is tested, not just those joined to a start point, so this takes width x height
  // reads.
  for (std::int32_t y = 0; y < height; ++y)
    for (std::int32_t x = 0; x < width; ++x)
      if (ras_get_pixel(x, y) == oldColour) ras_point(x, y);
}
