#pragma once
// Maps colours to the nearest of the sprite's palette entries 10..245 (squared distance in red,
// green and blue; the lowest index wins a tie). Every answer is exact: a colour is searched once
// and then kept in a 64K-entry cache, which is emptied whenever the palette changes.

#include <array>
#include <cstdint>
#include <vector>

class TNearestColour {
 public:
  static constexpr int kFirstEntry = 10;
  static constexpr int kEntryCount = 236;

  TNearestColour();

  // Takes the entries 10..245 of the engine's palette; empties the cache if they changed.
  void FollowEnginePalette();
  // The palette index nearest to red, green, blue.
  std::uint8_t Map(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    const std::uint32_t rgb = (std::uint32_t{red} << 16) | (std::uint32_t{green} << 8) | blue;
    const std::uint32_t slot = (rgb * 2654435761u) >> 16;
    const std::uint32_t key = rgb | kKnown;
    if (FKeys[slot] != key) {
      FKeys[slot] = key;
      FIndices[slot] = Search(red, green, blue);
    }
    return FIndices[slot];
  }

 private:
  static constexpr std::uint32_t kKnown = 1u << 24;
  std::uint8_t Search(int red, int green, int blue) const;

  std::array<std::uint8_t, kEntryCount * 3> FPalette{};
  std::vector<std::uint32_t> FKeys;  // the colour | kKnown that FIndices holds; 0 for none
  std::vector<std::uint8_t> FIndices;
};
