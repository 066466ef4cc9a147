// resize SPRITE --size WxH [-o OUT.spr]: every cel cropped or padded as Resize Sprite does, written
// back in place or to OUT.

#include "batch/BatchSupport.h"
#include "batch/Commands.h"
#include "io/ResizeSprite.h"

void RunResize(const TCommandArgs& args) {
  const TArgs parsed = ParseArgs("resize", args, {{"--size", true}, {"-o", true}}, 1);
  const std::string& spritePath = parsed.Positionals[0];
  if (!parsed.Has("--size")) UsageError("resize", "--size is required");
  const TSize size = ParseSize("resize", "--size", *parsed.Value("--size"));
  CheckNewSpriteSize(size);

  TEngine engine;
  const TOpenedSprite opened = OpenSprite(engine, spritePath);
  std::unique_ptr<TSpriteUnit> resized;
  {
    TTerminalProgress progress("Resizing the cels...");
    Check(::ResizeSprite(*opened.Sprite, static_cast<std::int32_t>(size.Width),
                         static_cast<std::int32_t>(size.Height), resized, progress),
          spritePath);
  }
  SaveSprite(*resized, parsed.Has("-o") ? *parsed.Value("-o") : spritePath);
}
