/*
 * Checks a proposed sprite size against the 6..200 bounds, gathering one message per broken bound,
 * so 0 x 500 yields both a low-width and a high-height refusal.
 */
#include "io/NewSpriteSize.h"

std::vector<const char*> NewSpriteSizeFaults(std::int64_t width, std::int64_t height) {
  std::vector<const char*> faults;
  if (width < kMinNewSpriteSide) faults.push_back("Low value for width!");
  if (width > kMaxNewSpriteSide) faults.push_back("High value for width!");
  if (height < kMinNewSpriteSide) faults.push_back("Low value for height!");
  if (height > kMaxNewSpriteSide) faults.push_back("High value for height!");
  return faults;
}
