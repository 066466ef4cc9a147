#pragma once
// Small BMP pictures written by the editor tests, pixel by pixel, so a test knows every colour a
// cut cel must hold.

#include "tests/support/BmpFile.h"

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <vector>

namespace picture_files {

// The headers these pictures carry: 40 bytes, 2835 pixels per metre (72 per inch).
inline test_support::bmp_layout BmpLayout(std::int32_t w, std::int32_t h, int bits) {
  test_support::bmp_layout layout;
  layout.width = w;
  layout.height = h;
  layout.bits = bits;
  layout.pixels_per_metre = 2835;
  return layout;
}

inline QByteArray BmpBytes(const test_support::bmp_layout& layout) {
  const test_support::bytes file = test_support::bmp_file(layout);
  return QByteArray(reinterpret_cast<const char*>(file.data()), static_cast<qsizetype>(file.size()));
}

// A 24-bit BMP whose pixel (x, y) has the colour (red << 16 | green << 8 | blue) colourAt gives.
inline QByteArray Bmp24(std::int32_t w, std::int32_t h,
                        const std::function<std::uint32_t(int, int)>& colourAt) {
  test_support::bmp_layout layout = BmpLayout(w, h, 24);
  // Rows are stored bottom-up.
  for (int y = h - 1; y >= 0; --y) {
    std::vector<std::uint32_t>& row = layout.rows.emplace_back();
    for (int x = 0; x < w; ++x) row.push_back(colourAt(x, y));
  }
  return BmpBytes(layout);
}

// An 8-bit BMP of the given indices (row by row from the top) and colour table (red << 16 |
// green << 8 | blue per entry).
inline QByteArray Bmp8(std::int32_t w, std::int32_t h, const std::vector<std::uint8_t>& indices,
                       const std::vector<std::uint32_t>& colours) {
  test_support::bmp_layout layout = BmpLayout(w, h, 8);
  for (const std::uint32_t colour : colours)
    layout.palette.push_back({std::int32_t(colour >> 16 & 0xFF), std::int32_t(colour >> 8 & 0xFF),
                              std::int32_t(colour & 0xFF)});
  layout.colours_used = static_cast<std::uint32_t>(colours.size());
  for (int y = h - 1; y >= 0; --y) {
    const auto top = indices.begin() + static_cast<std::ptrdiff_t>(y) * w;
    layout.rows.emplace_back(top, top + w);
  }
  return BmpBytes(layout);
}

}  // namespace picture_files
