// import PICTURE (--cel WxH --depth D -o OUT.spr | --append SPRITE.spr) [CUT]: the picture cut
// into cels as the Import command cuts it, into a new sprite or appended to one.

#include "batch/BatchSupport.h"
#include "batch/Commands.h"
#include "io/EnginePalette.h"
#include "io/PictureImport.h"

#include <limits>

namespace {

// The name every usage message of this command carries in its --help hint.
constexpr const char* kCommand = "import";

// The cut options; --count defaults to every cell from the start on.
TCutRequest CutRequestOf(const TArgs& parsed) {
  // Every number is capped at the int32 maximum so the casts to std::int32_t below keep the value.
  constexpr std::int64_t kLargest = std::numeric_limits<std::int32_t>::max();
  TCutRequest request;
  if (const std::string* row = parsed.Value("--start-row"))
    request.StartRow = static_cast<std::int32_t>(ParseWholeNumber(kCommand, "--start-row", *row, 1, kLargest));
  if (const std::string* column = parsed.Value("--start-col"))
    request.StartColumn =
        static_cast<std::int32_t>(ParseWholeNumber(kCommand, "--start-col", *column, 1, kLargest));
  // The int32 maximum stands for every cell from the start on; once the grid is known it is
  // replaced by the count of cells in range.
  request.Number = std::numeric_limits<std::int32_t>::max();
  if (const std::string* count = parsed.Value("--count"))
    request.Number = static_cast<std::int32_t>(ParseWholeNumber(kCommand, "--count", *count, 1, kLargest));
  request.UseBitmapPalette = parsed.Has("--use-palette");
  return request;
}

}  // namespace

void RunImport(const TCommandArgs& args) {
  const TArgs parsed = ParseArgs(kCommand, args,
                                 {{"--cel", true},
                                  {"--depth", true},
                                  {"-o", true},
                                  {"--append", true},
                                  {"--start-row", true},
                                  {"--start-col", true},
                                  {"--count", true},
                                  {"--use-palette", false}},
                                 1);
  const std::string& picturePath = parsed.Positionals[0];
  const bool append = parsed.Has("--append");
  // Equal Has values mean both or neither of -o and --append were given.
  if (append == parsed.Has("-o")) UsageError(kCommand, "give either -o OUT.spr or --append SPRITE.spr");
  if (append && (parsed.Has("--cel") || parsed.Has("--depth")))
    UsageError(kCommand, "--cel and --depth belong to -o; an appended sprite keeps its own");
  if (!append && !(parsed.Has("--cel") && parsed.Has("--depth")))
    UsageError(kCommand, "-o needs --cel WxH and --depth");
  // The cut options are read before any file is opened, so a bad number ends with exit code 2
  // before any input is touched.
  TCutRequest request = CutRequestOf(parsed);
  TSize cel;
  std::int32_t depth = 0;
  if (!append) {
    cel = ParseSize(kCommand, "--cel", *parsed.Value("--cel"));
    depth = ParseDepth(kCommand, *parsed.Value("--depth"));
    CheckNewSpriteSize(cel);
  }

  // Declared before the sprite, so the sprite is destroyed while the engine still runs.
  TEngine engine;
  std::unique_ptr<TSpriteUnit> sprite;
  const std::string out = append ? *parsed.Value("--append") : *parsed.Value("-o");
  // With --append the same path is read and written back, and that sprite's cel size decides the
  // grid.
  if (append)
    sprite = std::move(OpenSprite(engine, out).Sprite);
  else
    sprite = std::make_unique<TSpriteUnit>(static_cast<std::int32_t>(cel.Width),
                                           static_cast<std::int32_t>(cel.Height), depth);

  TPictureInfo info;
  Check(OpenPicture(picturePath, info), picturePath);
  const TSheetGrid grid =
      SheetGridOf(info.Header.Width, info.Header.Height, sprite->FWidth, sprite->FHeight);
  TCellRange range;
  Check(CellRangeOf(grid, request, range), picturePath);
  // An empty range ends with exit code 1, naming the picture size, the cel size and the start
  // cell.
  if (range.Count() == 0)
    Refused(picturePath, "the picture of " + std::to_string(info.Header.Width) + " x " +
                             std::to_string(info.Header.Height) + " pixels has no cel of " +
                             std::to_string(sprite->FWidth) + " x " + std::to_string(sprite->FHeight) +
                             " from row " + std::to_string(request.StartRow) + ", column " +
                             std::to_string(request.StartColumn) + " on");
  // The count becomes the cells actually in range: with the default and 10 cells from the start
  // on, Number becomes 10.
  request.Number = static_cast<std::int32_t>(range.Count());

  TLoadedPicture picture;
  {
    // The block ends the progress before cutting, so its line is cleared first.
    TTerminalProgress progress("Reading the picture...");
    Check(LoadPicture(info, *sprite, picture, progress), picturePath);
  }
  std::int32_t added = 0;
  Check(CutCels(picture, request, *sprite, added), picturePath);
  // The palette step is decided after the cut from the picture, --use-palette, the cels added and
  // the palette in use; it is installed before SaveSprite, which writes the engine's palette.
  const TPaletteStep palette = ImportPaletteStep(picture, request, added, ReadEnginePalette());
  if (palette.Change) engine.InstallPalette(palette.Colours);
  SaveSprite(*sprite, out);
}
