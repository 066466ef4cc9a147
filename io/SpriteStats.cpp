/*
 * Turns a sprite's size, depth and cel count into four label texts.
 */
#include "io/SpriteStats.h"

TSpriteStats SpriteStatsOf(const TSpriteUnit& sprite) {
  return {std::to_string(sprite.FWidth), std::to_string(sprite.FHeight),
          std::to_string(sprite.FDepth) + " Bits", std::to_string(sprite.CelCount())};
}
