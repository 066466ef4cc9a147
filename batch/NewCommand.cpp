// new OUT.spr --size WxH --depth D [--cels N]: a sprite of blank cels as New makes it, with the
// palette in use at start (the default palette) at 8 bits.

#include "batch/BatchSupport.h"
#include "batch/Commands.h"
#include "io/BlankSprite.h"

#include <limits>

void RunNew(const TCommandArgs& args) {
  const TArgs parsed = ParseArgs(
      "new", args, {{"--size", true}, {"--depth", true}, {"--cels", true}}, 1);
  const std::string& out = parsed.Positionals[0];
  if (!parsed.Has("--size")) UsageError("new", "--size is required");
  if (!parsed.Has("--depth")) UsageError("new", "--depth is required");
  const TSize size = ParseSize("new", "--size", *parsed.Value("--size"));
  const std::int32_t depth = ParseDepth("new", *parsed.Value("--depth"));
  std::int64_t cels = 1;
  if (const std::string* count = parsed.Value("--cels"))
    cels = ParseWholeNumber("new", "--cels", *count, 1, std::numeric_limits<std::int32_t>::max());
  CheckNewSpriteSize(size);

  TEngine engine;
  std::unique_ptr<TSpriteUnit> sprite;
  Check(MakeBlankSprite(static_cast<std::int32_t>(size.Width), static_cast<std::int32_t>(size.Height),
                        depth, static_cast<std::int32_t>(cels), sprite),
        out);
  SaveSprite(*sprite, out);
}
