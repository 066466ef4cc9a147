// The program writes exactly the files the io functions write when called as the editor calls
// them: import (new and appended, with and without the picture's palette), export, palette and
// resize.

#include "io/PaletteFile.h"
#include "io/PictureImport.h"
#include "io/ResizeSprite.h"
#include "io/SheetExport.h"
#include "tests/batch/BatchRunner.h"

namespace {

// The palette in use becomes palette's entries 10..245, as the editor installs a sprite's palette.
void InstallPalette(const TSpritePalette& palette) {
  ras_palette* made = MakeSpritePalette(palette);
  ras_realize_palette(made);
  ras_delete_palette(made);
}

// Opens a sprite as the editor does: its palette becomes the one in use.
TSpriteUnit OpenAsEditor(const std::string& path) {
  TSpriteUnit sprite(1, 1, 8);
  TSpritePalette palette{};
  bool hasPalette = false;
  EXPECT_TRUE(LoadSpriteFile(sprite, path, palette, hasPalette).Ok);
  if (hasPalette) InstallPalette(palette);
  return sprite;
}

// Picture import as the Import command runs it, into sprite.
void ImportAsEditor(const std::string& picturePath, const TCutRequest& request, TSpriteUnit& sprite) {
  TPictureInfo info;
  ASSERT_TRUE(OpenPicture(picturePath, info));
  TLoadedPicture picture;
  ASSERT_TRUE(LoadPicture(info, sprite, picture));
  std::int32_t added = 0;
  ASSERT_TRUE(CutCels(picture, request, sprite, added));
  const TPaletteStep step = ImportPaletteStep(picture, request, added, ReadEnginePalette());
  if (step.Change) InstallPalette(step.Colours);
}

}  // namespace

class BatchMatchesIo : public BatchTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(BatchMatchesIo, ImportWritesWhatTheImportFunctionsMake) {
  const int32_t depth = GetParam();
  const std::string d = std::to_string(depth);
  SaveSprite(pattern_sprite(8, 6, depth, 14), "source.spr");
  for (const char* format : {"pcx", "bmp"}) {
    const std::string sheet = std::string("sheet.") + format;
    ASSERT_EQ(Batch({"export", "source.spr", "--format", format, "-o", sheet}).Code, 0);
    for (const bool usePalette : {false, true}) {
      SCOPED_TRACE(sheet + (usePalette ? " with its palette" : ""));
      std::vector<std::string> args = {"import", sheet, "--cel", "8x6", "--depth", d, "-o", "batch.spr",
                                       "--start-row", "1", "--start-col", "4", "--count", "9"};
      if (usePalette) args.push_back("--use-palette");
      ASSERT_EQ(Batch(args).Code, 0);
      SaveSprite(pattern_sprite(7, 7, depth, 2), "target.spr");
      args = {"import", sheet, "--append", "target.spr", "--start-col", "2"};
      if (usePalette) args.push_back("--use-palette");
      ASSERT_EQ(Batch(args).Code, 0);

      TCutRequest request{1, 4, 9, usePalette};
      ras_delete_palette(ras_make_default_palette());
      TSpriteUnit made(8, 6, depth);
      ImportAsEditor(path(sheet), request, made);
      EXPECT_EQ(ReadWholeFile(path("batch.spr")), ReadWholeFile(SaveSprite(made, "io.spr")));

      ras_delete_palette(ras_make_default_palette());
      TSpriteUnit appended = OpenAsEditor(SaveSprite(pattern_sprite(7, 7, depth, 2), "io-target.spr"));
      // The sheet has 20 cells of 7 x 7 across its 80 x 12 pixels: every one from column 2 on.
      ImportAsEditor(path(sheet), TCutRequest{1, 2, 1 << 30, usePalette}, appended);
      EXPECT_EQ(ReadWholeFile(path("target.spr")), ReadWholeFile(SaveSprite(appended, "io-target.spr")));
    }
  }
}

TEST_P(BatchMatchesIo, ExportAndResizeWriteWhatTheirFunctionsMake) {
  const int32_t depth = GetParam();
  // A palette of its own, so that an export through the default palette would differ.
  TSpritePalette palette = ReadEnginePalette();
  for (std::size_t i = 10; i < 246; ++i) palette[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 40};
  InstallPalette(palette);
  SaveSprite(pattern_sprite(11, 9, depth, 23), "hero.spr");
  ras_delete_palette(ras_make_default_palette());

  ASSERT_EQ(Batch({"export", "hero.spr", "--format", "pcx"}).Code, 0);
  ASSERT_EQ(Batch({"export", "hero.spr", "--format", "bmp", "-o", "batch.bmp"}).Code, 0);
  ASSERT_EQ(Batch({"resize", "hero.spr", "--size", "14x6", "-o", "batch.spr"}).Code, 0);

  const TSpriteUnit sprite = OpenAsEditor(path("hero.spr"));
  ASSERT_TRUE(ExportSheet(sprite, *FindPictureFormat("x.pcx"), path("io.pcx")));
  ASSERT_TRUE(ExportSheet(sprite, *FindPictureFormat("x.bmp"), path("io.bmp")));
  std::unique_ptr<TSpriteUnit> resized;
  ASSERT_TRUE(ResizeSprite(sprite, 14, 6, resized));
  EXPECT_EQ(ReadWholeFile(path("hero.PCX")), ReadWholeFile(path("io.pcx")));
  EXPECT_EQ(ReadWholeFile(path("batch.bmp")), ReadWholeFile(path("io.bmp")));
  EXPECT_EQ(ReadWholeFile(path("batch.spr")), ReadWholeFile(SaveSprite(*resized, "io.spr")));
}

INSTANTIATE_TEST_SUITE_P(AllDepths, BatchMatchesIo, ::testing::Values(8, 16, 24, 32));

TEST_F(BatchTest, PaletteWritesWhatThePaletteFunctionsMake) {
  SaveSprite(pattern_sprite(6, 6, 8, 2), "hero.spr");
  SaveSprite(pattern_sprite(6, 6, 8, 2), "io.spr");
  write_file("sunset.gpl", bytes{'G', 'I', 'M', 'P', ' ', 'P', 'a', 'l', 'e', 't', 't', 'e', '\n', '2', '5', '5', ' ',
                                 '1', '2', '8', ' ', '0', '\n', '1', ' ', '2', ' ', '3', ' ', 'd', 'u', 's', 'k', '\n'});
  ASSERT_EQ(Batch({"palette", "hero.spr", "sunset.gpl"}).Code, 0);

  const TSpriteUnit sprite = OpenAsEditor(path("io.spr"));
  const TPaletteFileResult colours = ReadPaletteFile(path("sunset.gpl"));
  ASSERT_TRUE(colours);
  TSpritePalette palette = ReadEnginePalette();
  ApplyPaletteColors(colours, palette);
  InstallPalette(palette);
  EXPECT_EQ(ReadWholeFile(path("hero.spr")), ReadWholeFile(SaveSprite(sprite, "io.spr")));
}
