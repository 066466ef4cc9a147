#pragma once
// The sample sprite of the pictures of the editor (the README's and the help's): a slime of four
// cels, 32 x 32 at 8 bits, with a palette that shows what an 8-bit sprite offers.

#include "document/Spritedata.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <cstdint>

namespace sample {

constexpr int kSize = 32;

// Sprite palette entries used by the drawing; the rest of 10..245 is a colour wheel, so that the
// palette strip shows what an 8-bit sprite offers.
enum : std::uint8_t {
  kOutline = 10, kDark = 11, kBody = 12, kLight = 13, kWhite = 14, kBackground = 15, kEye = 16,
  kShadow = 17,
};

inline TSpritePalette SamplePalette() {
  TSpritePalette palette{};
  for (int i = 18; i <= 245; ++i) {
    // Six hue sweeps of 38 entries, from dark to light.
    const double hue = (i - 18) % 38 / 38.0 * 6.283185307;
    const double level = 0.35 + 0.65 * ((i - 18) / 38) / 5.0;
    const auto channel = [&](double phase) {
      const double wave = 0.5 + 0.5 * std::cos(hue + phase);
      return static_cast<std::uint8_t>(std::lround(255 * level * wave));
    };
    palette[static_cast<std::size_t>(i)] = {channel(0), channel(2.094), channel(4.189)};
  }
  palette[kOutline] = {24, 40, 36};
  palette[kDark] = {44, 128, 72};
  palette[kBody] = {84, 188, 96};
  palette[kLight] = {168, 236, 150};
  palette[kWhite] = {255, 255, 255};
  palette[kBackground] = {214, 224, 240};
  palette[kEye] = {30, 30, 48};
  palette[kShadow] = {176, 186, 206};
  return palette;
}

// One cel of the slime, squashed by squash (0 upright .. 3 flattest). Blocks hold the bottom row
// first.
inline TCelBlock SlimeCel(int squash) {
  TCelBlock cel(kSize * kSize, kBackground);
  const auto put = [&](int x, int y, std::uint8_t colour) {
    if (x >= 0 && x < kSize && y >= 0 && y < kSize)
      cel[static_cast<std::size_t>((kSize - 1 - y) * kSize + x)] = colour;
  };
  const double rx = 11.0 + squash;
  const double ry = 10.0 - squash;
  const double cx = 15.5;
  const double floor = 27.0;
  const double cy = floor - ry;
  for (int x = 5; x < 27; ++x) put(x, 28, kShadow);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const double dx = (x - cx) / rx;
      const double dy = (y - cy) / ry;
      // A dome: round on top, flat where it sits.
      if (y > floor) continue;
      const double d = dx * dx + (dy < 0 ? dy * dy : dy * dy * 0.25);
      if (d > 1.0) continue;
      std::uint8_t colour = kBody;
      if (d > 0.78) colour = kOutline;
      else if (dy > 0.45 || dx > 0.55) colour = kDark;
      else if (dx < -0.25 && dy < -0.35) colour = kLight;
      put(x, y, colour);
    }
  }
  // Eyes with a glint, and a shine on the dome.
  const int eyeY = static_cast<int>(cy) + 1;
  for (const int ex : {11, 19}) {
    for (int y = eyeY; y < eyeY + 4 - (squash > 2 ? 1 : 0); ++y)
      for (int x = ex; x < ex + 2; ++x) put(x, y, kEye);
    put(ex, eyeY, kWhite);
  }
  put(9, static_cast<int>(cy - ry * 0.55), kWhite);
  put(10, static_cast<int>(cy - ry * 0.55), kWhite);
  put(8, static_cast<int>(cy - ry * 0.55) + 1, kWhite);
  return cel;
}

}  // namespace sample

// Writes the four-cel slime to path; false (with the reason on stderr) when it cannot.
inline bool WriteSampleSprite(const std::string& path) {
  using namespace sample;
  TSpriteUnit sprite(kSize, kSize, 8);
  for (const int squash : {0, 1, 2, 3}) sprite.AddCel(SlimeCel(squash));
  const TSpriteFileResult result = SaveSpriteFile(sprite, path, SamplePalette());
  if (!result) std::fprintf(stderr, "cannot write the sample sprite: %s\n", result.Reason.c_str());
  return result.Ok;
}
