/*
 * Converts between TSpritePalette and the engine's palette calls. ReadEnginePalette asks the
 * engine for each of the 256 entries. RestoreEnginePalette and MakeSpritePalette pack entries as
 * R, G, B bytes through Triples before handing them over. UseSpritePalette swaps the palette
 * object the caller holds for a new one and realises it.
 */
#include "io/EnginePalette.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace {

template <std::size_t N>
std::array<std::uint8_t, 3 * N> Triples(const TSpritePalette& palette, std::size_t first) {
  std::array<std::uint8_t, 3 * N> rgb{};
  for (std::size_t i = 0; i < N; ++i) {
    const TPaletteColor& colour = palette[first + i];
    rgb[3 * i] = colour.Red;
    rgb[3 * i + 1] = colour.Green;
    rgb[3 * i + 2] = colour.Blue;
  }
  return rgb;
}

}  // namespace

TSpritePalette ReadEnginePalette() {
  TSpritePalette palette;
  for (std::int32_t i = 0; i < 256; ++i) {
    std::int32_t r = 0, g = 0, b = 0;
    ras_get_rgb(i, &r, &g, &b);
    palette[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(r),
                                            static_cast<std::uint8_t>(g),
                                            static_cast<std::uint8_t>(b)};
  }
  return palette;
}

void RestoreEnginePalette(const TSpritePalette& palette) {
  const auto rgb = Triples<256>(palette, 0);
  ras_animate_palette(0, 256, rgb.data());
}

ras_palette* MakeSpritePalette(const TSpritePalette& palette) {
  const auto rgb = Triples<236>(palette, 10);
  // Only entries 10..245 come from the sprite's palette.
  return ras_make_palette(10, 236, rgb.data());
}

void UseSpritePalette(ras_palette*& inUse, const TSpritePalette& palette) {
  // The old object is deleted before the new one is made. inUse then holds whatever
  // MakeSpritePalette returns.
  ras_delete_palette(inUse);
  inUse = MakeSpritePalette(palette);
  ras_realize_palette(inUse);
}
