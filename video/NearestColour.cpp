/*
 * Reads entries 10..245 of the engine palette and finds the nearest of them by linear search,
 * emptying Map's cache when the palette changes.
 */
#include "video/NearestColour.h"

#include "raster/raster.h"

#include <algorithm>

namespace {
// Map's slot, a 32-bit product shifted right by 16, always lies in 0..65535.
constexpr std::size_t kCacheSlots = 65536;
}

TNearestColour::TNearestColour() : FKeys(kCacheSlots, 0), FIndices(kCacheSlots, 0) {}

void TNearestColour::FollowEnginePalette() {
  std::array<std::uint8_t, kEntryCount * 3> current{};
  for (int i = 0; i < kEntryCount; ++i) {
    int32_t r = 0;
    int32_t g = 0;
    int32_t b = 0;
    ras_get_rgb(kFirstEntry + i, &r, &g, &b);
    current[3 * i] = static_cast<std::uint8_t>(r);
    current[3 * i + 1] = static_cast<std::uint8_t>(g);
    current[3 * i + 2] = static_cast<std::uint8_t>(b);
  }
  if (current != FPalette) {
    FPalette = current;
    // Zeroing the keys empties the cache, because every stored key carries kKnown.
    std::fill(FKeys.begin(), FKeys.end(), 0);
  }
}

std::uint8_t TNearestColour::Search(int red, int green, int blue) const {
  int best = 0;
  // This exceeds the largest possible distance, 3 x 255 x 255 = 195075, so i = 0 always sets best
  // first.
  int bestDistance = 3 * 256 * 256;
  for (int i = 0; i < kEntryCount; ++i) {
    const int dr = FPalette[3 * i] - red;
    const int dg = FPalette[3 * i + 1] - green;
    const int db = FPalette[3 * i + 2] - blue;
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  return static_cast<std::uint8_t>(kFirstEntry + best);
}
