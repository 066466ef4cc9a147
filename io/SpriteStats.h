#pragma once
// The figures the Sprite Stats dialog shows, as the texts of its four value labels.

#include "document/Spritedata.h"

#include <string>

struct TSpriteStats {
  std::string Width;   // "20"
  std::string Height;  // "20"
  std::string Depth;   // "8 Bits"
  std::string Cels;    // "1"
};

TSpriteStats SpriteStatsOf(const TSpriteUnit& sprite);
