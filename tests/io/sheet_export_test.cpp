// Sheet export without a window: the layout, the file name, the written sheet, round trips
// through the import at every depth, and writes that fail.

#include "io/EnginePalette.h"
#include "io/PictureImport.h"
#include "io/SheetExport.h"
#include "raster/codecs/pcx.h"
#include "tests/io/IoTestSupport.h"
#include "tests/support/FileSizeLimit.h"

#include <cstdint>

namespace {

// Both helpers look the format up by a file name with that extension and dereference the result,
// so they assume both formats are found.
const TPictureFormat& pcx() { return *FindPictureFormat("x.pcx"); }
const TPictureFormat& bmp() { return *FindPictureFormat("x.bmp"); }

TEST(SheetLayout, TenCelsPerRow)
{
    struct layout_case {
        int64_t cels;
        int32_t w, h;
        TIoCode code;
        int32_t columns, rows, width, height;
    };
    // Sheets have ten columns, or fewer when there are fewer cels, and ceil(cels / 10) rows. For
    // example, 25 cels of 16x16 make 3 rows and a sheet of 160 x 48. 810 cels of 200x200 make 2000
    // x 16200, but 811 cels need 82 rows, which is 16400 high and over the side limit. Three
    // columns of 2000000000 pixels each overflow int32. Zero cels or a zero width is BadRequest.
    const layout_case cases[] = {
        {1, 32, 24, TIoCode::Done, 1, 1, 32, 24},
        {10, 16, 16, TIoCode::Done, 10, 1, 160, 16},
        {11, 16, 16, TIoCode::Done, 10, 2, 160, 32},
        {25, 16, 16, TIoCode::Done, 10, 3, 160, 48},
        {810, 200, 200, TIoCode::Done, 10, 81, 2000, 16200},
        {811, 200, 200, TIoCode::TooLarge, 0, 0, 0, 0},
        {INT64_MAX, 200, 200, TIoCode::TooLarge, 0, 0, 0, 0},
        {3, 2000000000, 1, TIoCode::TooLarge, 0, 0, 0, 0},
        {0, 16, 16, TIoCode::BadRequest, 0, 0, 0, 0},
        {1, 0, 16, TIoCode::BadRequest, 0, 0, 0, 0},
    };
    for (const layout_case& c : cases) {
        TSheetLayout layout;
        const TIoResult result = SheetLayoutOf(c.cels, c.w, c.h, layout);
        EXPECT_EQ(result.Code, c.code) << c.cels << " cels of " << c.w << " x " << c.h;
        // The layout fields are checked only when the call succeeds.
        if (result) {
            EXPECT_EQ(layout.Columns, c.columns) << c.cels;
            EXPECT_EQ(layout.Rows, c.rows) << c.cels;
            EXPECT_EQ(layout.Width, c.width) << c.cels;
            EXPECT_EQ(layout.Height, c.height) << c.cels;
        }
    }
}

TEST(ExportName, TheSpriteNameUpToItsFirstDotBesideTheSprite)
{
    // The sprite name is cut at its first dot and takes the format's extension in upper case. The
    // folder is put in front exactly as given, and it may be empty.
    EXPECT_EQ(ExportFileName("/work/art/", "hero.old.spr", pcx()), "/work/art/hero.PCX");
    EXPECT_EQ(ExportFileName("/work/art/", "hero", bmp()), "/work/art/hero.BMP");
    EXPECT_EQ(ExportFileName("", "walk.spr", pcx()), "walk.PCX");
}

class SheetExport : public IoTest {};

TEST_F(SheetExport, ElevenCelsFillTheFirstRowAndStartTheSecond)
{
    const TSpriteUnit sprite = pattern_sprite(16, 16, 8, 11);
    const std::string name = path("eleven.PCX");
    ASSERT_TRUE(ExportSheet(sprite, pcx(), name));

    // An 8-bit 160 x 32 buffer is opened and the written PCX is loaded into it with its palette
    // kept, so pixels can be read back.
    open_new_buffer(8, 160, 32);
    ASSERT_EQ(ras_load_pcx(name.c_str(), RAS_PCX_KEEP_PALETTE), 0);
    for (int32_t y = 0; y < 32; ++y)
        for (int32_t x = 0; x < 160; ++x) {
            // For pixel (20, 20) the cel number is 1 * 10 + 1 = 11. Only cels 0 to 10 exist, so
            // that pixel must be 0.
            const int32_t cel = (y / 16) * 10 + x / 16;
            const int32_t expected = cel < 11 ? pattern_value(8, cel, x % 16, y % 16)[0] : 0;
            ASSERT_EQ(ras_get_pixel(x, y), expected) << x << "," << y;
        }
}

TEST_F(SheetExport, LeavesTheActiveBufferAndThePaletteAlone)
{
    const int32_t zoom = open_new_buffer(8, 4, 4);
    const auto before = palette();
    ASSERT_TRUE(ExportSheet(pattern_sprite(5, 3, 8, 3), bmp(), path("s.BMP")));
    // The export must leave the active buffer and the palette as they were. The next buffer number
    // coming right after zoom shows that no buffer from the export is still held.
    EXPECT_EQ(ras_get_active_buffer(), zoom);
    EXPECT_EQ(palette(), before);
    EXPECT_EQ(ras_alloc_buffer(1, 1), zoom + 1) << "the sheet buffer was released";
}

// Export then import with the sprite's cel size and Number = cel count gives the cels back.
struct round_trip {
    // depth is in bits, and pcx picks PCX over BMP.
    int32_t depth;
    bool pcx;
};

class SheetRoundTrip : public IoTest, public ::testing::WithParamInterface<round_trip> {};

TEST_P(SheetRoundTrip, GivesBackIdenticalCels)
{
    const auto [depth, as_pcx] = GetParam();
    const TPictureFormat& format = as_pcx ? pcx() : bmp();
    // 23 cels of 5x3 give a sheet of 3 rows, with 3 cels in the last row.
    const TSpriteUnit sprite = pattern_sprite(5, 3, depth, 23);
    const std::string name = path(std::string("trip") + format.Extension);
    ASSERT_TRUE(ExportSheet(sprite, format, name));

    TPictureInfo info;
    ASSERT_TRUE(OpenPicture(name, info));
    TSpriteUnit back(5, 3, depth);
    TLoadedPicture picture;
    ASSERT_TRUE(LoadPicture(info, back, picture));
    int32_t added = 0;
    // The third field is the Number from the note above. added reports how many cels were cut.
    ASSERT_TRUE(CutCels(picture, {1, 1, sprite.CelCount()}, back, added));
    ASSERT_EQ(added, sprite.CelCount());
    if (depth == 8 && !as_pcx) {
        // The BMP loader renumbers an 8-bit picture's colours into 10..245: the colours come back.
        const TSpritePalette original = ReadEnginePalette();
        // The comparison goes through the palettes. Each reloaded index, mapped through
        // step.Colours, must give the original colour of the sprite's index at that pixel.
        const TPaletteStep step = ImportPaletteStep(picture, {}, added, original);
        ASSERT_TRUE(step.Change);
        for (int32_t i = 0; i < added; ++i)
            for (int32_t y = 0; y < 3; ++y)
                for (int32_t x = 0; x < 5; ++x)
                    ASSERT_EQ(step.Colours[cel_pixel(back, i, x, y)[0]], original[cel_pixel(sprite, i, x, y)[0]])
                        << "cel " << i << " pixel " << x << "," << y;
        // Returning here skips the byte-for-byte check, which an 8-bit BMP would fail because its
        // indices are renumbered.
        return;
    }
    // Every other depth and format pair must return each whole cel byte for byte.
    for (int32_t i = 0; i < added; ++i)
        ASSERT_EQ(std::vector<uint8_t>(back.GetCel(i), back.GetCel(i) + back.FCelBytes),
                  std::vector<uint8_t>(sprite.GetCel(i), sprite.GetCel(i) + sprite.FCelBytes))
            << "cel " << i;
}

// The eight instances cover all four depths in both formats, and the name lambda gives test names
// such as Pcx8 or Bmp32.
INSTANTIATE_TEST_SUITE_P(AllDepths, SheetRoundTrip,
                         ::testing::Values(round_trip{8, true}, round_trip{16, true}, round_trip{24, true},
                                           round_trip{32, true}, round_trip{8, false}, round_trip{16, false},
                                           round_trip{24, false}, round_trip{32, false}),
                         [](const ::testing::TestParamInfo<round_trip>& trip) {
                             return std::string(trip.param.pcx ? "Pcx" : "Bmp") + std::to_string(trip.param.depth);
                         });

TEST_F(SheetExport, ASheetTooBigIsRefusedWithoutAFile)
{
    const TSpriteUnit sprite = pattern_sprite(200, 200, 8, 811);
    const std::string name = path("big.PCX");
    // 811 cels of 200x200 would make a 2000 x 16400 sheet, which is over 16384, so it is refused
    // before any file exists.
    const TIoResult result = ExportSheet(sprite, pcx(), name);
    EXPECT_EQ(result.Code, TIoCode::TooLarge);
    EXPECT_EQ(result.Reason, "The sheet would be 2000 x 16400 pixels; sheets of up to 16384 pixels per side are written.");
    EXPECT_FALSE(std::filesystem::exists(name));
}

TEST_F(SheetExport, AFailedWriteIsReportedWithItsReason)
{
    // The missing folder makes the write fail, and the reason chains the writer's message after
    // the file name.
    const std::string name = path("no-such-folder/hero.PCX");
    const TIoResult result = ExportSheet(pattern_sprite(8, 8, 24, 2), pcx(), name);
    EXPECT_EQ(result.Code, TIoCode::WriteFailed);
    EXPECT_EQ(result.Reason, "Cannot write " + name +
                                 ": The file cannot be saved: the file cannot be created: the folder does not exist.");
    // JPG is a known picture format, but exporting to it is BadRequest.
    EXPECT_NE(FindPictureFormat("x.jpg"), nullptr);
    EXPECT_EQ(ExportSheet(pattern_sprite(8, 8, 24, 2), *FindPictureFormat("x.jpg"), path("x.JPG")).Code,
              TIoCode::BadRequest);
}

// Needs writers that write beside the target and rename over it; a writer that truncates the
// old file first fails here.
TEST_F(SheetExport, AFailedWriteKeepsTheOldFileWhole)
{
    const bytes old_sheet(1000, 0x5A);
    for (const TPictureFormat* format : ExportFormats()) {
        const std::string name = write_file(std::string("hero") + format->Extension, old_sheet);
        TIoResult result;
        {
            // The limit lives in an inner scope so that it is lifted before the old file is read
            // back. The sheet is 160 x 32 at 3 bytes a pixel, which is 15360 bytes of raw pixels
            // against a 4096-byte limit.
            const TFileSizeLimit limit(4096);
            result = ExportSheet(pattern_sprite(16, 16, 24, 20), *format, name);
        }
        EXPECT_EQ(result.Code, TIoCode::WriteFailed) << format->Name;
        EXPECT_EQ(read_file(name), old_sheet) << format->Name << ": the old file must stay whole";
    }
}

// Cancel while the sheet is being written, at the first look at the progress or partway: no
// sheet is written and a file of that name stays as it was.
TEST_F(SheetExport, CancelKeepsTheOldFile)
{
    const bytes old_sheet(1000, 0x5A);
    const TSpriteUnit sprite = pattern_sprite(16, 16, 24, 200);  // 20 rows of cels, 320 pixel rows
    for (const TPictureFormat* format : ExportFormats()) {
        // Cancelling at look 1 or 2 must stop the export right there, as cancel.looks shows, and
        // the old 1000-byte file must stay as it was.
        for (int32_t look : {1, 2}) {
            const std::string name = write_file(std::string("hero") + format->Extension, old_sheet);
            cancel_at_look cancel(look);
            EXPECT_EQ(ExportSheet(sprite, *format, name, cancel).Code, TIoCode::Cancelled) << format->Name;
            EXPECT_EQ(cancel.looks, look) << format->Name;
            EXPECT_EQ(read_file(name), old_sheet) << format->Name << " cancelled at look " << look;
        }
    }
}

} // namespace
