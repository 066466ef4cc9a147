#pragma once
// Small BMP pictures written by the editor tests, pixel by pixel, so a test knows every colour a
// cut cel must hold.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace picture_files {

inline void PutLE(QByteArray& bytes, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

inline QByteArray BmpHeaders(std::int32_t w, std::int32_t h, int bits, std::uint32_t colours,
                             std::uint32_t pixelBytes) {
  const std::uint32_t offset = 54 + 4 * colours;
  QByteArray bytes("BM");
  PutLE(bytes, offset + pixelBytes, 4);
  PutLE(bytes, 0, 4);
  PutLE(bytes, offset, 4);
  PutLE(bytes, 40, 4);
  PutLE(bytes, static_cast<std::uint32_t>(w), 4);
  PutLE(bytes, static_cast<std::uint32_t>(h), 4);
  PutLE(bytes, 1, 2);
  PutLE(bytes, static_cast<std::uint32_t>(bits), 2);
  PutLE(bytes, 0, 4);
  PutLE(bytes, pixelBytes, 4);
  PutLE(bytes, 2835, 4);
  PutLE(bytes, 2835, 4);
  PutLE(bytes, colours, 4);
  PutLE(bytes, 0, 4);
  return bytes;
}

// A 24-bit BMP whose pixel (x, y) has the colour (red << 16 | green << 8 | blue) colourAt gives.
inline QByteArray Bmp24(std::int32_t w, std::int32_t h,
                        const std::function<std::uint32_t(int, int)>& colourAt) {
  const int stride = (3 * w + 3) / 4 * 4;
  QByteArray bytes = BmpHeaders(w, h, 24, 0, static_cast<std::uint32_t>(stride * h));
  // Rows are stored bottom-up.
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) PutLE(bytes, colourAt(x, y), 3);
    for (int pad = 3 * w; pad < stride; ++pad) bytes.append('\0');
  }
  return bytes;
}

// An 8-bit BMP of the given indices (row by row from the top) and colour table (red << 16 |
// green << 8 | blue per entry).
inline QByteArray Bmp8(std::int32_t w, std::int32_t h, const std::vector<std::uint8_t>& indices,
                       const std::vector<std::uint32_t>& colours) {
  const int stride = (w + 3) / 4 * 4;
  QByteArray bytes = BmpHeaders(w, h, 8, static_cast<std::uint32_t>(colours.size()),
                                static_cast<std::uint32_t>(stride * h));
  for (const std::uint32_t colour : colours) PutLE(bytes, colour, 4);
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) bytes.append(static_cast<char>(indices[static_cast<std::size_t>(y * w + x)]));
    for (int pad = w; pad < stride; ++pad) bytes.append('\0');
  }
  return bytes;
}

}  // namespace picture_files
