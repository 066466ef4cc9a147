// Each command's main path, the refusals and usage errors with their exit statuses, and import
// then export round trips at every depth, all through the real program.

#include "tests/batch/BatchRunner.h"

#include <cstring>

namespace {

struct TLoaded {
  // Starts as a 1 x 1 8-bit placeholder, which LoadSpriteFile replaces with the sprite read from
  // the file.
  TSpriteUnit Sprite{1, 1, 8};
  TSpritePalette Palette{};
  bool HasPalette = false;
};

// Uses EXPECT rather than ASSERT, so a failed load still returns the placeholder and the test goes
// on; the path is streamed into the failure message to show which file failed.
TLoaded Load(const std::string& path) {
  TLoaded loaded;
  EXPECT_TRUE(LoadSpriteFile(loaded.Sprite, path, loaded.Palette, loaded.HasPalette).Ok) << path;
  return loaded;
}

// The colour a pixel shows: through the palette at 8 bits, its bytes otherwise.
std::vector<uint8_t> ShownColour(const TLoaded& loaded, int32_t cel, int32_t x, int32_t y) {
  // cel_pixel gives the pixel's raw bytes; at 8 bits that is a single palette index.
  const std::vector<uint8_t> value = cel_pixel(loaded.Sprite, cel, x, y);
  // Other depths are compared byte for byte, e.g. two bytes per pixel at 16 bits.
  if (loaded.Sprite.FDepth != 8) return value;
  // Looks the index up so that two 8-bit sprites whose indices differ but whose colours match
  // still compare equal.
  const TPaletteColor& c = loaded.Palette[value[0]];
  return {c.Red, c.Green, c.Blue};
}

}  // namespace

// Help may come first, after a command, or after a positional argument; each line must exit 0,
// name the program on stdout and leave stderr empty. args[0] labels a failure.
TEST_F(BatchTest, HelpAndVersionGoToStdoutWithStatusZero) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, {"--version"}, {"import", "--help"}, {"new", "x", "--help"}}) {
    const TBatchRun run = Batch(args);
    EXPECT_EQ(run.Code, 0) << args[0];
    EXPECT_NE(run.Out.find("celwright-batch"), std::string::npos) << args[0];
    EXPECT_EQ(run.Err, "") << args[0];
  }
}

TEST_F(BatchTest, NewWritesBlankCelsWithTheDefaultPaletteAsNewMakesThem) {
  for (const int32_t depth : {8, 16, 24, 32}) {
    const std::string name = "new" + std::to_string(depth) + ".spr";
    // Asks for 12 x 7 pixels and three cels at each depth.
    const TBatchRun run = Batch({"new", name, "--size", "12x7", "--depth", std::to_string(depth), "--cels", "3"});
    ASSERT_EQ(run.Code, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    // The same sprite made in memory and saved with the palette in use at start.
    TSpriteUnit expected(12, 7, depth);
    // NewCelBlock gives the blank cel that AddCel appends, three times over.
    for (int i = 0; i < 3; ++i) expected.AddCel(expected.NewCelBlock());
    // SaveSprite writes with the palette in use, which in this fixture is the engine's starting
    // palette, so the two files match byte for byte.
    EXPECT_EQ(ReadWholeFile(path(name)), ReadWholeFile(SaveSprite(expected, "expected.spr"))) << depth;
  }
}

TEST_F(BatchTest, InfoPrintsOneKeyAndValueALineForBothLayouts) {
  TSpriteUnit sprite(9, 6, 16);
  sprite.AddCel(sprite.NewCelBlock());
  sprite.AddCel(sprite.NewCelBlock());
  SaveSprite(sprite, "current.spr");
  // Legacy layout: count, width, height as 16-bit numbers, a 768-byte palette, then the cels.
  bytes legacy = {1, 0, 3, 0, 2, 0};
  // 768 palette bytes, then 3 x 2 = 6 bytes for the one 8-bit cel, all filled with 7.
  legacy.resize(6 + 768 + 6, 7);
  write_file("legacy.spr", legacy);

  EXPECT_EQ(Batch({"info", "current.spr"}).Out, "format: current\nwidth: 9\nheight: 6\ndepth: 16\ncels: 2\n");
  EXPECT_EQ(Batch({"info", "legacy.spr"}).Out, "format: legacy\nwidth: 3\nheight: 2\ndepth: 8\ncels: 1\n");
}

TEST_F(BatchTest, ImportAppendsTheChosenCellsAndExportNamesTheSheetAsExportDoes) {
  SaveSprite(pattern_sprite(8, 8, 24, 12), "sheet.spr");
  // Without -o, export names the sheet after the sprite with an upper-case extension, checked just
  // below.
  ASSERT_EQ(Batch({"export", "sheet.spr", "--format", "bmp"}).Code, 0);
  // The sheet is 10 x 2 cells of 8 x 8; cells 3..6 of the first row from column 3.
  ASSERT_TRUE(std::filesystem::exists(path("sheet.BMP")));
  SaveSprite(pattern_sprite(8, 8, 24, 1), "target.spr");
  // Columns count from 1: column 3 is source cel 2, so the four cels are source cels 2..5.
  const TBatchRun run = Batch({"import", "sheet.BMP", "--append", "target.spr", "--start-col", "3", "--count", "4"});
  ASSERT_EQ(run.Code, 0) << run.Err;
  const TLoaded target = Load(path("target.spr"));
  // The one cel the target already had, plus the four appended.
  ASSERT_EQ(target.Sprite.CelCount(), 5);
  // pattern_sprite is rebuilt with the same arguments to give the pixels the sheet was made from.
  const TSpriteUnit source = pattern_sprite(8, 8, 24, 12);
  for (int32_t cel = 0; cel < 4; ++cel)
    EXPECT_EQ(0, std::memcmp(target.Sprite.GetCel(cel + 1), source.GetCel(cel + 2),
                             static_cast<std::size_t>(source.FCelBytes)))
        << cel;
}

TEST_F(BatchTest, ResizeCropsEveryCelInPlaceOrIntoANewFile) {
  SaveSprite(pattern_sprite(10, 10, 16, 2), "hero.spr");
  // With -o the result goes to small.spr and hero.spr is left as it was, so the next line still
  // reads the original 10 x 10 sprite.
  ASSERT_EQ(Batch({"resize", "hero.spr", "--size", "6x12", "-o", "small.spr"}).Code, 0);
  // Without -o the file is rewritten in place.
  ASSERT_EQ(Batch({"resize", "hero.spr", "--size", "20x8"}).Code, 0);
  const TLoaded small = Load(path("small.spr"));
  const TLoaded wide = Load(path("hero.spr"));
  EXPECT_EQ(small.Sprite.FWidth, 6);
  EXPECT_EQ(small.Sprite.FHeight, 12);
  EXPECT_EQ(wide.Sprite.FWidth, 20);
  // (5, 9) lies inside the old 10 x 10 area and keeps cel 1's pattern; (5, 11) is below the old
  // height, so it reads as two zero bytes.
  EXPECT_EQ(cel_pixel(small.Sprite, 1, 5, 9), pattern_value(16, 1, 5, 9));
  EXPECT_EQ(cel_pixel(small.Sprite, 1, 5, 11), (std::vector<uint8_t>{0, 0}));
  EXPECT_EQ(cel_pixel(wide.Sprite, 0, 9, 7), pattern_value(16, 0, 9, 7));
}

TEST_F(BatchTest, PaletteLoadsColoursIntoAnEightBitSprite) {
  SaveSprite(pattern_sprite(6, 6, 8, 1), "hero.spr");
  // A two-colour palette file: 255 4 8 and 0 12 60.
  write_file("warm.pal", bytes{'J', 'A', 'S', 'C', '-', 'P', 'A', 'L', '\n', '0', '1', '0', '0', '\n', '2', '\n',
                               '2', '5', '5', ' ', '4', ' ', '8', '\n', '0', ' ', '1', '2', ' ', '6', '0', '\n'});
  ASSERT_EQ(Batch({"palette", "hero.spr", "warm.pal"}).Code, 0);
  const TLoaded loaded = Load(path("hero.spr"));
  // The file's first colour lands at index 10 and its second at 11.
  EXPECT_EQ(loaded.Palette[10], (TPaletteColor{255, 4, 8}));
  EXPECT_EQ(loaded.Palette[11], (TPaletteColor{0, 12, 60}));
}

// One refused command line: its arguments, the exit status, a piece of the message.
struct TRefusal {
  std::vector<std::string> Args;
  int Code;
  // A piece that must appear somewhere in stderr, not the whole message.
  const char* Message;
};

TEST_F(BatchTest, RefusalsAndUsageErrorsExitWithTheirStatusAndWriteNothing) {
  SaveSprite(pattern_sprite(8, 8, 24, 3), "rgb.spr");
  SaveSprite(pattern_sprite(8, 8, 8, 3), "indexed.spr");
  // Made before the snapshot below, so small.pcx counts as one of the folder's files.
  ASSERT_EQ(Batch({"export", "rgb.spr", "--format", "pcx", "-o", "small.pcx"}).Code, 0);
  write_file("photo.jpg", bytes{0xFF, 0xD8, 0xFF, 0xE0});
  write_file("movie.gif", bytes{'G', 'I', 'F'});
  // A few bytes with the sprite extension that the program cannot open as a sprite.
  write_file("broken.spr", bytes{'q', 'm', 'c', 'w', '9', '5', 9});
  write_file("bad.pal", bytes{'J', 'A', 'S', 'C', '-', 'P', 'A', 'L', '\n', 'x', '\n'});
  // A directory with a sprite's name, so both opening it and saving over it fail.
  std::filesystem::create_directory(path("folder.spr"));

  // In the table, status 2 marks a command-line error, 1 an input refused after parsing (bad size,
  // unreadable file, wrong depth) and 3 an output that could not be written. Width 5 and height
  // 201 both fall outside what new accepts.
  const std::vector<TRefusal> table = {
      {{}, 2, "no command"},
      {{"frob"}, 2, "unknown command 'frob'"},
      {{"new", "out.spr", "--depth", "8"}, 2, "--size is required"},
      {{"new", "out.spr", "--size", "20x20abc", "--depth", "8"}, 2, "'20x20abc' is not a size"},
      {{"new", "out.spr", "--size", "20x", "--depth", "8"}, 2, "is not a size"},
      {{"new", "out.spr", "--size", "+20x20", "--depth", "8"}, 2, "is not a size"},
      {{"new", "out.spr", "--size", "99999999999999999999x20", "--depth", "8"}, 2, "is not a size"},
      {{"new", "out.spr", "--size", "20x20", "--depth", "12"}, 2, "'12' is not 8, 16, 24 or 32"},
      {{"new", "out.spr", "--size", "20x20", "--depth", "8", "--cels", "0"}, 2, "--cels"},
      {{"new", "out.spr", "--size", "20x20", "--depth", "8", "--cels", "2147483648"}, 2, "--cels"},
      {{"new", "out.spr", "--size", "20x20", "--depth"}, 2, "needs a value"},
      {{"new", "out.spr", "--size", "20x20", "--size", "20x20", "--depth", "8"}, 2, "given twice"},
      {{"new", "out.spr", "extra.spr", "--size", "20x20", "--depth", "8"}, 2, "unexpected argument"},
      {{"new", "out.spr", "--size", "20x20", "--depth", "8", "--colour"}, 2, "unknown option"},
      {{"new", "out.spr", "--size", "5x20", "--depth", "8"}, 1, "Low value for width!"},
      {{"new", "out.spr", "--size", "20x201", "--depth", "8"}, 1, "High value for height!"},
      {{"import", "small.pcx", "--cel", "8x8", "--depth", "24"}, 2, "either -o"},
      {{"import", "small.pcx", "-o", "out.spr", "--append", "rgb.spr"}, 2, "either -o"},
      {{"import", "small.pcx", "-o", "out.spr", "--depth", "24"}, 2, "needs --cel"},
      {{"import", "small.pcx", "--append", "rgb.spr", "--depth", "24"}, 2, "belong to -o"},
      {{"import", "small.pcx", "--append", "rgb.spr", "--start-row", "0"}, 2, "--start-row"},
      {{"import", "small.pcx", "--append", "rgb.spr", "--count", "-1"}, 2, "--count"},
      {{"import", "missing.pcx", "--append", "rgb.spr"}, 1, "missing.pcx"},
      {{"import", "photo.jpg", "--append", "rgb.spr"}, 1, "Cannot read JPG File photo.jpg"},
      {{"import", "movie.gif", "--append", "rgb.spr"}, 1, "PCX and BMP"},
      {{"import", "small.pcx", "--append", "rgb.spr", "--start-row", "2"}, 1, "has no cel"},
      {{"import", "small.pcx", "--cel", "30x30", "--depth", "24", "-o", "out.spr"}, 1, "has no cel"},
      {{"import", "small.pcx", "--append", "broken.spr"}, 1, "Cannot open broken.spr"},
      {{"import", "small.pcx", "--append", "indexed.spr"}, 1, "Cannot read PCX File small.pcx"},
      {{"export", "rgb.spr"}, 2, "--format is required"},
      {{"export", "rgb.spr", "--format", "gif"}, 2, "'gif' is not pcx or bmp"},
      {{"export", "missing.spr", "--format", "bmp"}, 1, "Cannot open missing.spr"},
      {{"export", "rgb.spr", "--format", "bmp", "-o", "folder.spr"}, 3, "folder.spr"},
      {{"export", "rgb.spr", "--format", "bmp", "-o", "no/such/folder.bmp"}, 3, "no/such/folder.bmp"},
      {{"palette", "rgb.spr", "bad.pal"}, 1, "only an 8-bit sprite has a palette"},
      {{"palette", "indexed.spr", "bad.pal"}, 1, "Cannot load the palette bad.pal"},
      {{"palette", "indexed.spr", "missing.pal"}, 1, "missing.pal"},
      {{"palette", "indexed.spr"}, 2, "missing file name"},
      {{"resize", "rgb.spr", "--size", "0x20"}, 1, "Low value for width!"},
      {{"resize", "rgb.spr", "--size", "20x20", "-o", "folder.spr"}, 3, "Cannot save folder.spr"},
      {{"info", "folder.spr"}, 1, "Cannot open folder.spr"},
  };
  // FinishBatch deletes the program's stdout and stderr files before returning, so they never show
  // up in these snapshots.
  const auto before = FolderContents(Folder());
  for (const TRefusal& row : table) {
    std::string line;
    // The arguments joined with spaces, used only to label failures.
    for (const std::string& arg : row.Args) line += arg + " ";
    const TBatchRun run = Batch(row.Args);
    EXPECT_EQ(run.Code, row.Code) << line << "\n" << run.Err;
    EXPECT_NE(run.Err.find(row.Message), std::string::npos) << line << "\n" << run.Err;
    EXPECT_EQ(run.Out, "") << line;
    // Only usage errors are expected to point the user to --help.
    if (row.Code == 2) {
      EXPECT_NE(run.Err.find("--help"), std::string::npos) << line;
    }
    // A refused command must leave every file in the folder byte-identical, with nothing added.
    EXPECT_EQ(FolderContents(Folder()), before) << line;
  }
}

// Import then export at every depth, through both formats: the cels come back with the colours
// they had, and the sheet written from the imported sprite is the sheet it was cut from.
class BatchRoundTrip : public BatchTest, public ::testing::WithParamInterface<std::tuple<int32_t, const char*>> {};

TEST_P(BatchRoundTrip, ImportThenExportGivesTheSameCelsAndTheSameSheet) {
  const auto [depth, format] = GetParam();
  const std::string sheet = std::string("sheet.") + format;
  const std::string again = std::string("again.") + format;
  // 13 cels of 9 x 7 at the depth under test.
  SaveSprite(pattern_sprite(9, 7, depth, 13), "source.spr");
  ASSERT_EQ(Batch({"export", "source.spr", "--format", format, "-o", sheet}).Code, 0);
  // The last row of the sheet has 7 empty cells; --count takes the 13 cels only.
  const TBatchRun imported = Batch({"import", sheet, "--cel", "9x7", "--depth", std::to_string(depth),
                                    "-o", "back.spr", "--count", "13", "--use-palette"});
  ASSERT_EQ(imported.Code, 0) << imported.Err;
  ASSERT_EQ(Batch({"export", "back.spr", "--format", format, "-o", again}).Code, 0);

  const TLoaded source = Load(path("source.spr"));
  const TLoaded back = Load(path("back.spr"));
  ASSERT_EQ(back.Sprite.CelCount(), 13);
  // Compares shown colour, not raw bytes, for every pixel of every cel.
  for (int32_t cel = 0; cel < 13; ++cel)
    for (int32_t y = 0; y < 7; ++y)
      for (int32_t x = 0; x < 9; ++x)
        ASSERT_EQ(ShownColour(back, cel, x, y), ShownColour(source, cel, x, y)) << cel << " " << x << "," << y;
  // An 8-bit BMP's colours are renumbered on import, so only the other sheets keep their bytes.
  if (depth != 8 || std::string(format) == "pcx") {
    EXPECT_EQ(ReadWholeFile(path(again)), ReadWholeFile(path(sheet)));
  }
}

// Four depths times two formats gives eight runs.
INSTANTIATE_TEST_SUITE_P(AllDepths, BatchRoundTrip,
                         ::testing::Combine(::testing::Values(8, 16, 24, 32), ::testing::Values("pcx", "bmp")));
