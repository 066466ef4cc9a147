#pragma once
// The sizes a new sprite may have (New and Resize Sprite): 6 to 200 pixels a side, and the
// messages that refuse any other.

#include <cstdint>
#include <vector>

constexpr std::int64_t kMinNewSpriteSide = 6;
constexpr std::int64_t kMaxNewSpriteSide = 200;

// The refusals of width x height, in the order they are shown ("Low value for width!",
// "High value for width!", "Low value for height!", "High value for height!"); empty when the
// size is accepted.
std::vector<const char*> NewSpriteSizeFaults(std::int64_t width, std::int64_t height);
