// info SPRITE: the sprite's file layout, size, depth and number of cels, one "key: value" a line.

#include "batch/BatchSupport.h"
#include "batch/Commands.h"

#include <cstdio>

void RunInfo(const TCommandArgs& args) {
  const TArgs parsed = ParseArgs("info", args, {}, 1);
  TEngine engine;
  const TOpenedSprite opened = OpenSprite(engine, parsed.Positionals[0]);
  const TSpriteUnit& sprite = *opened.Sprite;
  std::printf("format: %s\nwidth: %d\nheight: %d\ndepth: %d\ncels: %d\n",
              opened.Format == TSpriteFileFormat::Legacy ? "legacy" : "current", sprite.FWidth,
              sprite.FHeight, sprite.FDepth, sprite.CelCount());
}
