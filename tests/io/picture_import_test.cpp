// Picture import as the window runs it, without the window: opening and checking a picture,
// loading it at the sprite's depth, the sheet grid, cutting cells into cels and the palette step.

#include "io/EnginePalette.h"
#include "io/PictureImport.h"
#include "tests/io/IoTestSupport.h"

#include <algorithm>
#include <climits>
#include <span>

namespace {

// ---- The grid and the cells a request takes ----

struct grid_case {
    // Picture size, cel size, and the whole cells expected across and down.
    int32_t width, height, cel_width, cel_height;
    int32_t columns, rows;
};

// Columns and rows are the picture's size divided by the cel's and rounded down: 16384 / 6 = 2730
// and 16384 / 200 = 81, and the leftover 4 and 184 pixels are dropped.
TEST(SheetGrid, WholeCellsOnly)
{
    const grid_case cases[] = {
        {100, 50, 16, 16, 6, 3},  // the right 4 columns and bottom 2 rows are not cells
        {15, 50, 16, 16, 0, 3},   // narrower than a cel: no cells
        {15, 15, 16, 16, 0, 0},
        {16, 16, 16, 16, 1, 1},
        {16384, 16384, 6, 200, 2730, 81},
        {100, 50, 0, 16, 0, 0},   // no cel size: no cells rather than a division by zero
    };
    for (const grid_case& c : cases) {
        const TSheetGrid grid = SheetGridOf(c.width, c.height, c.cel_width, c.cel_height);
        EXPECT_EQ(grid.Columns, c.columns) << c.width << " x " << c.height;
        EXPECT_EQ(grid.Rows, c.rows) << c.width << " x " << c.height;
    }
}

// A request on a columns x rows grid and the half-open range of cell indices it should give,
// counted row by row from 0.
struct range_case {
    const char* name;
    int32_t columns, rows;
    TCutRequest request;
    TIoCode code;
    int64_t first, end;
};

// A 1-based start row and column map to cell (row - 1) * columns + (column - 1), and the range
// ends at that plus Number but never past the last cell. Row 2 column 5 is 6 + 4 = 10, so 4 cells
// give 10..14; row 3 column 6 is 17, so 10 cells stop at 18. A column past the row's end runs on
// into the next row, a start beyond the grid or a Number of 0 or less gives an empty range, and a
// row or column below 1 is refused.
TEST(CellRange, RequestsOnASixByThreeGrid)
{
    const range_case cases[] = {
        {"row 2 column 5 number 4", 6, 3, {2, 5, 4}, TIoCode::Done, 10, 14},
        {"only the last cell is left", 6, 3, {3, 6, 10}, TIoCode::Done, 17, 18},
        {"column past the row carries on", 6, 3, {1, 8, 2}, TIoCode::Done, 7, 9},
        {"start row past the grid", 6, 3, {4, 1, 1}, TIoCode::Done, 18, 18},
        {"number 0", 6, 3, {1, 1, 0}, TIoCode::Done, 0, 0},
        {"negative number", 6, 3, {1, 1, -5}, TIoCode::Done, 0, 0},
        {"largest values do not overflow", 6, 3, {INT_MAX, INT_MAX, INT_MAX}, TIoCode::Done, 18, 18},
        {"no cells at all", 0, 0, {1, 1, 1}, TIoCode::Done, 0, 0},
        {"start row 0", 6, 3, {0, 1, 1}, TIoCode::BadRequest, 0, 0},
        {"start column 0", 6, 3, {1, 0, 1}, TIoCode::BadRequest, 0, 0},
        {"most negative row", 6, 3, {INT_MIN, 1, INT_MAX}, TIoCode::BadRequest, 0, 0},
        {"most negative column", 6, 3, {2, INT_MIN, 4}, TIoCode::BadRequest, 0, 0},
    };
    for (const range_case& c : cases) {
        TCellRange range;
        const TIoResult result = CellRangeOf({c.columns, c.rows}, c.request, range);
        EXPECT_EQ(result.Code, c.code) << c.name;
        if (result) {
            EXPECT_EQ(range.First, c.first) << c.name;
            EXPECT_EQ(range.End, c.end) << c.name;
        } else {
            EXPECT_FALSE(result.Reason.empty()) << c.name;
        }
    }
}

// A whole number is accepted with blanks around it and an optional sign, within int32_t; an empty
// field, a fraction, trailing letters or 99999999999 is refused with a reason that begins with the
// field's name and a space.
TEST(CutField, WholeNumbersOnly)
{
    struct field_case {
        const char* text;
        bool ok;
        int32_t value;
    };
    const field_case cases[] = {
        {"4", true, 4},           {" 12 ", true, 12},      {"+3", true, 3},
        {"-2", true, -2},         {"2147483647", true, INT_MAX},
        {"", false, 0},           {"abc", false, 0},       {"3x", false, 0},
        {"1.5", false, 0},        {"99999999999", false, 0}, {"-", false, 0},
    };
    for (const field_case& c : cases) {
        // Preset to a value that no case expects, so a successful parse must have written it.
        int32_t value = -999;
        const TIoResult result = ParseCutField(c.text, "Number", value);
        EXPECT_EQ(static_cast<bool>(result), c.ok) << '"' << c.text << '"';
        if (c.ok)
            EXPECT_EQ(value, c.value) << '"' << c.text << '"';
        else
            EXPECT_EQ(result.Reason.rfind("Number ", 0), 0u) << result.Reason;
    }
}

// ---- Opening and loading ----

// A 256-colour PCX of width x height whose pixel (x, y) is sheet_index(x, y), with a palette
// block that gives entry i the colour (i, 255 - i, i / 2).
uint8_t sheet_index(int32_t x, int32_t y) { return static_cast<uint8_t>(10 + (x * 7 + y * 13) % 181); }

// The pixels are stored uncompressed, one byte each, with bytes_per_line equal to the width, after
// a header whose window runs from (xmin, ymin) for width x height pixels; the 256-colour palette
// block follows. sheet_index stays within 10..190, since 10 plus at most 180 is 190.
bytes indexed_pcx(int32_t width, int32_t height, int32_t xmin = 0, int32_t ymin = 0)
{
    bytes pixels;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            pixels.push_back(sheet_index(x, y));  // below 0xC0: each byte stands for itself
    std::vector<colour> palette;
    for (int32_t i = 0; i < 256; ++i)
        palette.push_back({i, 255 - i, i / 2});
    return concat({pcx_header({.xmin = xmin, .ymin = ymin, .xmax = xmin + width - 1, .ymax = ymin + height - 1,
                               .bytes_per_line = width}),
                   pixels, pcx_palette_block(palette)});
}

class PictureImport : public IoTest {
protected:
    // Opens and loads the file for the sprite, expecting both to succeed.
    TLoadedPicture load(const std::string& name, const TSpriteUnit& sprite)
    {
        TPictureInfo info;
        const TIoResult opened = OpenPicture(name, info);
        // EXPECT rather than ASSERT, so a failure is reported and the test goes on with whatever
        // picture came back.
        EXPECT_TRUE(opened) << opened.Reason;
        TLoadedPicture picture;
        const TIoResult loaded = LoadPicture(info, sprite, picture);
        EXPECT_TRUE(loaded) << loaded.Reason;
        return picture;
    }
};

// A 100 x 50 sheet gives 6 x 3 whole 16 x 16 cells, and cells 10..13 are appended after the
// sprite's one cel as cels 1..4.
TEST_F(PictureImport, CutsTheChosenCellsOfA100By50Sheet)
{
    const std::string name = write_file("sheet.pcx", indexed_pcx(100, 50));
    TSpriteUnit sprite = pattern_sprite(16, 16, 8, 1);
    TLoadedPicture picture = load(name, sprite);
    const TSheetGrid grid = SheetGridOf(picture.Info.Header.Width, picture.Info.Header.Height, 16, 16);
    EXPECT_EQ(grid.Columns, 6);
    EXPECT_EQ(grid.Rows, 3);

    int32_t added = 0;
    ASSERT_TRUE(CutCels(picture, {2, 5, 4}, sprite, added));
    ASSERT_EQ(added, 4);
    ASSERT_EQ(sprite.CelCount(), 5);
    EXPECT_EQ(sprite.FCurrent, 0) << "the current cel stays where it was";
    // Cells 10..13: (1, 4), (1, 5), (2, 0), (2, 1).
    const int32_t cells[4][2] = {{1, 4}, {1, 5}, {2, 0}, {2, 1}};
    // Cell (row, column) starts at picture pixel (column * 16, row * 16), so each cel pixel must
    // equal sheet_index at that offset.
    for (int32_t k = 0; k < 4; ++k)
        for (int32_t y = 0; y < 16; ++y)
            for (int32_t x = 0; x < 16; ++x)
                ASSERT_EQ(cel_pixel(sprite, 1 + k, x, y),
                          (std::vector<uint8_t>{sheet_index(cells[k][1] * 16 + x, cells[k][0] * 16 + y)}))
                    << "cel " << 1 + k << " pixel " << x << "," << y;
}

// The new cels follow the sprite's own, which keep their pixels, whether the sprite has gained or
// lost cels since the picture was loaded and however much of the picture is taken.
TEST_F(PictureImport, TheSpritesCelsStayInFrontOfTheNewOnes)
{
    // 96 x 48 divides exactly into 6 x 3 cells of 16 x 16.
    const std::string name = write_file("sheet.pcx", indexed_pcx(96, 48));  // 6 x 3 cells
    enum class change { none, added, deleted };
    // The whole grid, cells 2..17, and the last two cells 16 and 17; each fits, so added must
    // equal Number.
    const TCutRequest requests[] = {{1, 1, 18}, {1, 3, 16}, {3, 5, 2}};
    const TSpriteUnit others = pattern_sprite(16, 16, 8, 4);
    // A cel of the same size and depth taken from another sprite, to be added after loading.
    const std::span<const uint8_t> extra(others.GetCel(3), static_cast<std::size_t>(others.FCelBytes));
    for (const change what : {change::none, change::added, change::deleted}) {
        for (const TCutRequest& request : requests) {
            SCOPED_TRACE(std::to_string(static_cast<int>(what)) + ": from row " + std::to_string(request.StartRow) +
                         ", column " + std::to_string(request.StartColumn));
            TSpriteUnit sprite = pattern_sprite(16, 16, 8, 3);
            TLoadedPicture picture = load(name, sprite);
            // The sprite gains or loses a cel after the picture is loaded and before the cut.
            if (what == change::added)
                sprite.AddCel(extra);
            if (what == change::deleted)
                sprite.DeleteCel(1);
            // A copy taken just before the cut, to check that every older cel keeps its bytes and
            // position.
            const TSpriteUnit before = sprite;
            int32_t added = 0;
            ASSERT_TRUE(CutCels(picture, request, sprite, added));
            ASSERT_EQ(added, request.Number);
            ASSERT_EQ(sprite.CelCount(), before.CelCount() + added);
            for (int32_t i = 0; i < before.CelCount(); ++i)
                ASSERT_TRUE(std::equal(before.GetCel(i), before.GetCel(i) + before.FCelBytes, sprite.GetCel(i))) << "cel " << i;
            // The same index rule as CellRangeOf; new cel k shows cell first + k, at column (first
            // + k) % 6 and row (first + k) / 6.
            const int32_t first = (request.StartRow - 1) * 6 + request.StartColumn - 1;
            for (int32_t k = 0; k < added; ++k)
                for (int32_t y = 0; y < 16; ++y)
                    for (int32_t x = 0; x < 16; ++x)
                        ASSERT_EQ(cel_pixel(sprite, before.CelCount() + k, x, y),
                                  (std::vector<uint8_t>{sheet_index((first + k) % 6 * 16 + x, (first + k) / 6 * 16 + y)}))
                            << "new cel " << k << " pixel " << x << "," << y;
        }
    }
}

// The BMP layouts today's programs write are imported like the plain ones: a 4 x 2 sheet whose
// bottom row is red, red, green, green and top row blue, blue, red, red, cut into two 2 x 2 cels.
TEST_F(PictureImport, RunLengthAndMaskedBmpsAreImported)
{
    // Index 0 is black, 1 red, 2 green, 3 blue.
    const std::vector<colour> palette = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    // 5-6-5 values for red, green and blue in a 16-bit pixel, matching the masks given to
    // masked16.bmp.
    const uint32_t red16 = 0xF800, green16 = 0x07E0, blue16 = 0x001F;
    // Alpha bytes set to 0xFF, which the import ignores.
    const uint32_t red32 = 0xFFFF0000, green32 = 0xFF00FF00, blue32 = 0xFF0000FF;
    // BMP rows run bottom-up, so each case lists the bottom row first; compression 1, 2 and 3
    // select RLE8, RLE4 and bit masks. In the RLE data a count and an index paint that many
    // pixels, 0 0 ends a row and 0 1 ends the picture, and the RLE4 bytes 0x11, 0x22 and 0x33
    // repeat one index in both nibbles.
    const struct {
        const char* name;
        bytes file;
    } cases[] = {
        {"rle8.bmp", bmp_file({.width = 4, .height = 2, .bits = 8, .palette = palette, .compression = 1,
                               .data = {2, 1, 2, 2, 0, 0, 2, 3, 2, 1, 0, 1}})},
        {"rle4.bmp", bmp_file({.width = 4, .height = 2, .bits = 4, .palette = palette, .compression = 2,
                               .data = {2, 0x11, 2, 0x22, 0, 0, 2, 0x33, 2, 0x11, 0, 1}})},
        {"masked16.bmp", bmp_file({.width = 4, .height = 2, .bits = 16,
                                   .rows = {{red16, red16, green16, green16}, {blue16, blue16, red16, red16}},
                                   .compression = 3, .masks = {0xF800, 0x07E0, 0x001F}})},
        {"plain32.bmp", bmp_file({.width = 4, .height = 2, .bits = 32,
                                  .rows = {{red32, red32, green32, green32}, {blue32, blue32, red32, red32}}})},
        {"masked32.bmp", bmp_file({.width = 4, .height = 2, .bits = 32,
                                   .rows = {{red32, red32, green32, green32}, {blue32, blue32, red32, red32}},
                                   .compression = 3, .masks = {0xFF0000, 0xFF00, 0xFF}})},
    };
    // The 24-bit cel stores each pixel as blue, green, red, so red is {0, 0, 255}.
    const std::vector<uint8_t> red = {0, 0, 255}, green = {0, 255, 0}, blue = {255, 0, 0};
    for (const auto& c : cases) {
        TSpriteUnit sprite(2, 2, 24);
        // The sprite is emptied, so the two new cels are 0 and 1.
        sprite.FreeCels();
        TLoadedPicture picture = load(write_file(c.name, c.file), sprite);
        int32_t added = 0;
        ASSERT_TRUE(CutCels(picture, {1, 1, 2}, sprite, added)) << c.name;
        ASSERT_EQ(added, 2) << c.name;
        // Cel 0 is the left 2 x 2 cell, with blue on top and red below; cel 1 is the right cell,
        // with red on top and green below.
        EXPECT_EQ(cel_pixel(sprite, 0, 0, 0), blue) << c.name;
        EXPECT_EQ(cel_pixel(sprite, 0, 1, 1), red) << c.name;
        EXPECT_EQ(cel_pixel(sprite, 1, 0, 0), red) << c.name;
        EXPECT_EQ(cel_pixel(sprite, 1, 1, 1), green) << c.name;
    }
}

// The header's window starts at (8, 3), yet cel k holds sheet_index(k * 16 + x, y): cells are
// counted from the window's own corner.
TEST_F(PictureImport, APcxWindowAwayFromTheOriginIsCutFromItsOwnTopLeft)
{
    const std::string name = write_file("window.pcx", indexed_pcx(64, 16, 8, 3));
    TSpriteUnit sprite(16, 16, 8);
    TLoadedPicture picture = load(name, sprite);
    int32_t added = 0;
    ASSERT_TRUE(CutCels(picture, {1, 1, 4}, sprite, added));
    ASSERT_EQ(added, 4);
    for (int32_t k = 0; k < 4; ++k)
        for (int32_t y = 0; y < 16; ++y)
            for (int32_t x = 0; x < 16; ++x)
                ASSERT_EQ(cel_pixel(sprite, k, x, y), (std::vector<uint8_t>{sheet_index(k * 16 + x, y)}))
                    << "cel " << k << " pixel " << x << "," << y;
}

// A 10 x 10 picture has no whole 16 x 16 cell, so the cut succeeds with added set to 0, and with
// no cels added the palette step asks for no change even when the bitmap palette is asked for.
TEST_F(PictureImport, ASmallerPictureThanOneCelGivesNoCells)
{
    const std::string name = write_file("small.pcx", indexed_pcx(10, 10));
    TSpriteUnit sprite = pattern_sprite(16, 16, 8, 1);
    TLoadedPicture picture = load(name, sprite);
    int32_t added = -1;
    ASSERT_TRUE(CutCels(picture, {1, 1, 5}, sprite, added));
    EXPECT_EQ(added, 0);
    EXPECT_EQ(sprite.CelCount(), 1);
    EXPECT_FALSE(ImportPaletteStep(picture, {1, 1, 5, true}, added, ReadEnginePalette()).Change);
}

TEST_F(PictureImport, HostileStartValuesAreRefusedAndAddNothing)
{
    const std::string name = write_file("sheet.pcx", indexed_pcx(96, 48));
    TSpriteUnit sprite = pattern_sprite(16, 16, 8, 1);
    TLoadedPicture picture = load(name, sprite);
    // A zero row, a zero column, both at INT_MIN with INT_MAX cells, and a negative row; added
    // starts at -1 so the check shows that each refusal resets it to 0.
    const TCutRequest requests[] = {{0, 1, 1}, {1, 0, 1}, {INT_MIN, INT_MIN, INT_MAX}, {-1, 7, 3}};
    for (const TCutRequest& request : requests) {
        int32_t added = -1;
        const TIoResult result = CutCels(picture, request, sprite, added);
        EXPECT_EQ(result.Code, TIoCode::BadRequest) << request.StartRow << "," << request.StartColumn;
        EXPECT_EQ(added, 0);
    }
    EXPECT_EQ(sprite.CelCount(), 1);
}

// The reader is chosen from the extension alone, whatever the bytes: Pic.Bmp opens as BMP, .gif is
// an unknown format, and .JPG is a known kind that is refused as unreadable with its own message.
TEST_F(PictureImport, FilesAreChosenByExtensionIgnoringCase)
{
    const bytes bmp = bmp_file({.width = 2, .height = 1, .bits = 8, .rows = {{1, 2}}, .palette = distinct_colours(4)});
    const std::string mixed = write_file("Pic.Bmp", bmp);
    TPictureInfo info;
    ASSERT_TRUE(OpenPicture(mixed, info));
    EXPECT_STREQ(info.Format->Name, "BMP");
    EXPECT_EQ(info.Header.Width, 2);
    EXPECT_EQ(info.Header.Height, 1);

    const TIoResult gif = OpenPicture(write_file("pic.gif", bmp), info);
    EXPECT_EQ(gif.Code, TIoCode::UnknownFormat);
    EXPECT_EQ(gif.Reason, "pic.gif cannot be imported: pictures are read from PCX and BMP files.");

    const TIoResult jpg = OpenPicture(write_file("photo.JPG", bmp), info);
    EXPECT_EQ(jpg.Code, TIoCode::Unreadable);
    EXPECT_EQ(jpg.Reason, "Cannot read JPG File photo.JPG\nJPG pictures cannot be read.");
}

// Files that must be refused when opened, before any buffer is made.
struct hostile_file {
    const char* name;
    bytes content;
    const char* warning;
};

// Pads with zeros or cuts the file to size bytes, so a header can claim far more pixels than the
// file holds.
bytes with_size(bytes file, std::size_t size)
{
    file.resize(size, 0);
    return file;
}

// Each entry is refused from its header and the file's length alone. The refusals cover a side
// beyond 16384, a window whose end lies before its start, a non-positive BMP size, BMP compression
// 4, a file without the format's signature, and claimed pixels that cannot fit in the file's
// bytes. The 16384 x 16384 cases are within the side limit, so only the length check refuses them.
std::vector<hostile_file> hostile_files()
{
    return {
        {"huge.pcx", with_size(pcx_header({.xmax = 16383, .ymax = 16383, .bytes_per_line = 16384}), 200),
         "Cannot read PCX File huge.pcx\nThe file is too short for a picture of 16384 x 16384 pixels."},
        {"wide.pcx", with_size(pcx_header({.xmax = 20000, .ymax = 0, .bytes_per_line = 20001}), 200),
         "Cannot read PCX File wide.pcx\nThe picture is 20001 x 1 pixels; pictures of up to 16384 pixels per side are read."},
        {"empty-window.pcx", with_size(pcx_header({.xmin = 5, .xmax = 4, .ymax = 0, .bytes_per_line = 2}), 200),
         "Cannot read PCX File empty-window.pcx\nThe picture's window is empty."},
        {"short.pcx", bytes{10, 5, 1, 8},
         "Cannot read PCX File short.pcx\nThe file is not a PCX picture."},
        {"huge.bmp", with_size(bmp_file({.width = 16384, .height = 16384, .bits = 24}), 200),
         "Cannot read BMP File huge.bmp\nThe file is too short for a picture of 16384 x 16384 pixels."},
        {"tall.bmp", with_size(bmp_file({.width = 1, .height = 70000, .bits = 8}), 200),
         "Cannot read BMP File tall.bmp\nThe picture is 1 x 70000 pixels; pictures of up to 16384 pixels per side are read."},
        {"zero.bmp", with_size(bmp_file({.width = 0, .height = 5, .bits = 8}), 200),
         "Cannot read BMP File zero.bmp\nThe picture's width or height is zero or negative."},
        // Run-length codes can cover any size in a few bytes; a coder writes every row.
        {"rle.bmp", with_size(bmp_file({.width = 16384, .height = 16384, .bits = 8, .compression = 1}), 2000),
         "Cannot read BMP File rle.bmp\nThe file is too short for a picture of 16384 x 16384 pixels."},
        {"jpeg.bmp", with_size(bmp_file({.width = 4, .height = 4, .bits = 24, .compression = 4}), 200),
         "Cannot read BMP File jpeg.bmp\nBMP files holding a JPEG or PNG picture cannot be read."},
        {"not.bmp", with_size(bytes{'P', 'K'}, 200),
         "Cannot read BMP File not.bmp\nThe file is not a BMP picture."},
    };
}

TEST_F(PictureImport, HostileHeadersAreRefusedBeforeAnyBufferIsMade)
{
    for (const hostile_file& file : hostile_files()) {
        TPictureInfo info;
        const TIoResult result = OpenPicture(write_file(file.name, file.content), info);
        EXPECT_EQ(result.Code, TIoCode::Unreadable) << file.name;
        EXPECT_EQ(result.Reason, file.warning) << file.name;
        // A refusal leaves info.Format null, and all_slots_free() must still hold after each file.
        EXPECT_EQ(info.Format, nullptr) << file.name;
        EXPECT_TRUE(all_slots_free()) << file.name;
    }
    TPictureInfo info;
    // A missing file with a known extension is Unreadable and named in that format's message; an
    // empty name has no extension and so no format.
    EXPECT_EQ(OpenPicture(path("missing.pcx"), info).Reason, "Cannot read PCX File missing.pcx\nThe file cannot be opened.");
    EXPECT_EQ(OpenPicture(path(""), info).Code, TIoCode::UnknownFormat);
}

TEST_F(PictureImport, ARefusedLoadIsReportedAndChangesNothing)
{
    // A 24-bit BMP cannot go into an 8-bit sprite; a PCX whose data ends early is cut short.
    const std::string deep = write_file("deep.bmp", bmp_file({.width = 2, .height = 2, .bits = 24, .rows = {{1, 2}, {3, 4}}}));
    bytes truncated = indexed_pcx(32, 32);
    // 128 header bytes plus 640 pixel bytes, which is 20 of the 32 rows at one byte a pixel.
    truncated.resize(128 + 32 * 20);
    const std::string cut = write_file("cut.pcx", truncated);

    // The buffer active before the load; each refused load must leave it active and the palette as
    // it was.
    const int32_t zoom = open_new_buffer(8, 4, 4);
    const auto palette_before = palette();
    const TSpriteUnit sprite(4, 4, 8);
    struct refused_case {
        std::string name;
        const char* warning;
    };
    const refused_case cases[] = {
        {deep, "Cannot read BMP File deep.bmp\nA picture of more than 256 colours cannot be read into an 8-bit sprite."},
        {cut, "Cannot read PCX File cut.pcx\nThe file ends before the picture's last row."},
    };
    for (const refused_case& c : cases) {
        TPictureInfo info;
        ASSERT_TRUE(OpenPicture(c.name, info)) << c.name;
        TLoadedPicture picture;
        const TIoResult result = LoadPicture(info, sprite, picture);
        EXPECT_EQ(result.Code, TIoCode::Unreadable);
        EXPECT_EQ(result.Reason, c.warning);
        EXPECT_FALSE(picture.Loaded);
        EXPECT_EQ(ras_get_active_buffer(), zoom);
        EXPECT_EQ(palette(), palette_before);
    }
    // The next allocation gets the slot right after zoom, so no slot is still held after the
    // refused loads.
    EXPECT_EQ(ras_alloc_buffer(1, 1), zoom + 1) << "the temporary buffer was released";
}

TEST_F(PictureImport, LoadingKeepsTheActiveBufferAndThePaletteUntilTheCallerApplies)
{
    // An 8-bit BMP into an 8-bit sprite: the loader fits its colours into 10..245 and renumbers.
    const std::vector<colour> colours = {{250, 0, 0}, {0, 250, 0}, {0, 0, 250}, {7, 7, 7}};
    // The first listed row is the bottom one, so the top row reads 3, 2, 1, 0.
    const std::string name = write_file("four.bmp", bmp_file({.width = 4, .height = 2, .bits = 8,
                                                               .rows = {{0, 1, 2, 3}, {3, 2, 1, 0}}, .palette = colours}));
    const int32_t zoom = open_new_buffer(8, 4, 4);
    const auto palette_before = palette();
    {
        TSpriteUnit sprite(2, 2, 8);
        TLoadedPicture picture = load(name, sprite);
        EXPECT_EQ(ras_get_active_buffer(), zoom);
        EXPECT_EQ(palette(), palette_before) << "Cancel in the cutting dialog keeps the palette";

        int32_t added = 0;
        ASSERT_TRUE(CutCels(picture, {1, 1, 2}, sprite, added));
        EXPECT_EQ(ras_get_active_buffer(), zoom);
        EXPECT_EQ(palette(), palette_before);

        const TPaletteStep step = ImportPaletteStep(picture, {1, 1, 2, false}, added, ReadEnginePalette());
        ASSERT_TRUE(step.Change) << "the renumbered pixels need the loader's entries";
        // Every cut pixel shows its picture colour through the new palette.
        const colour expected[2][4] = {{colours[3], colours[2], colours[1], colours[0]},
                                       {colours[0], colours[1], colours[2], colours[3]}};
        for (int32_t k = 0; k < 2; ++k)
            for (int32_t y = 0; y < 2; ++y)
                for (int32_t x = 0; x < 2; ++x) {
                    const TPaletteColor c = step.Colours[cel_pixel(sprite, k, x, y)[0]];
                    EXPECT_EQ((colour{c.Red, c.Green, c.Blue}), expected[y][2 * k + x]) << k << ":" << x << "," << y;
                }
        // After the step's colours are handed to the engine, the engine's entry for cel 0's
        // top-left pixel is the picture's colour 3.
        ras_delete_palette(MakeSpritePalette(step.Colours));
        EXPECT_EQ(entry(cel_pixel(sprite, 0, 0, 0)[0]), colours[3]);
    }
    EXPECT_EQ(ras_alloc_buffer(1, 1), zoom + 1) << "the temporary buffer was released";
}

TEST_F(PictureImport, APaletteBasedPcxComesInItsOwnColoursAtEveryDirectDepth)
{
    // A 2 x 1 16-colour picture (4 planes) whose header palette makes values 1 and 2 pure colours.
    std::vector<colour> header_palette(16, colour{0, 0, 0});
    header_palette[1] = {248, 0, 0};
    header_palette[2] = {0, 0, 248};
    // Row: plane 0 has bit 1 at x = 0 (value 1), plane 1 has it at x = 1 (value 2).
    const std::string name = write_file("planes.pcx", concat({pcx_header({.version = 2, .bits = 1, .xmax = 1, .ymax = 0,
                                                                             .header_palette = header_palette,
                                                                             .planes = 4, .bytes_per_line = 2}),
                                                               {0x80, 0, 0x40, 0, 0, 0, 0, 0}}));
    // At 16, 24 and 32 bits the pixel values become their header colours directly: red 248 is
    // 0xF800 in 5-6-5, stored low byte first as {0x00, 0xF8}, blue is 0x001F, and the wider depths
    // store blue, green, red bytes. The engine palette is not touched, and no palette change is
    // asked for.
    for (int32_t depth : {16, 24, 32}) {
        const auto palette_before = palette();
        TSpriteUnit sprite(1, 1, depth);
        TLoadedPicture picture = load(name, sprite);
        int32_t added = 0;
        ASSERT_TRUE(CutCels(picture, {1, 1, 2}, sprite, added));
        ASSERT_EQ(added, 2);
        const std::vector<uint8_t> red = depth == 16 ? std::vector<uint8_t>{0x00, 0xF8} : std::vector<uint8_t>{0, 0, 248};
        const std::vector<uint8_t> blue = depth == 16 ? std::vector<uint8_t>{0x1F, 0x00} : std::vector<uint8_t>{248, 0, 0};
        EXPECT_EQ(cel_pixel(sprite, 0, 0, 0), red) << depth;
        EXPECT_EQ(cel_pixel(sprite, 1, 0, 0), blue) << depth;
        EXPECT_EQ(palette(), palette_before) << depth;
        EXPECT_FALSE(ImportPaletteStep(picture, {1, 1, 2, true}, added, ReadEnginePalette()).Change) << depth;
    }
}

// For an 8-bit sprite, the planar PCX and the full 256-colour PCX change the palette only when the
// bitmap palette is asked for, while the 1-bit BMP changes it either way as long as a cel was
// added.
TEST_F(PictureImport, UseBitmapPaletteTakesTheEntriesThePixelsName)
{
    std::vector<colour> header_palette(16, colour{0, 0, 0});
    // Entry i of the header palette is (200 + i, i, 100), distinct for each of the 16.
    for (int32_t i = 0; i < 16; ++i)
        header_palette[static_cast<std::size_t>(i)] = {200 + i, i, 100};
    const std::string sixteen = write_file("sixteen.pcx", concat({pcx_header({.version = 2, .bits = 1, .xmax = 1, .ymax = 0,
                                                                                .header_palette = header_palette,
                                                                                .planes = 4, .bytes_per_line = 2}),
                                                                  {0x80, 0, 0x40, 0, 0, 0, 0, 0}}));
    const std::string full = write_file("full.pcx", indexed_pcx(2, 1));
    const std::string two = write_file("two.bmp", bmp_file({.width = 2, .height = 1, .bits = 1, .rows = {{0, 1}},
                                                            .palette = {{1, 2, 3}, {4, 5, 6}}}));
    const TSpritePalette current = ReadEnginePalette();
    const TSpriteUnit cel(1, 1, 8);
    auto at = [](const TPaletteStep& step, int32_t i) {
        const TPaletteColor& c = step.Colours[static_cast<std::size_t>(i)];
        return colour{c.Red, c.Green, c.Blue};
    };
    auto current_at = [&](int32_t i) {
        const TPaletteColor& c = current[static_cast<std::size_t>(i)];
        return colour{c.Red, c.Green, c.Blue};
    };

    {
        TLoadedPicture picture = load(sixteen, cel);
        EXPECT_FALSE(ImportPaletteStep(picture, {1, 1, 1, false}, 1, current).Change);
        const TPaletteStep step = ImportPaletteStep(picture, {1, 1, 1, true}, 1, current);
        ASSERT_TRUE(step.Change);
        // A 16-colour palette goes from its entry 0 into entries 10..25, and entries from 26 on
        // keep the current colours.
        for (int32_t i = 0; i < 16; ++i)
            EXPECT_EQ(at(step, 10 + i), header_palette[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(at(step, 26), current_at(26)) << "the entries after the picture's are kept";
        EXPECT_EQ(at(step, 245), current_at(245));
    }
    {
        TLoadedPicture picture = load(full, cel);
        EXPECT_FALSE(ImportPaletteStep(picture, {1, 1, 1, false}, 1, current).Change);
        const TPaletteStep step = ImportPaletteStep(picture, {1, 1, 1, true}, 1, current);
        ASSERT_TRUE(step.Change);
        // A 256-colour palette keeps its entries in place: block entry 10 is (10, 255 - 10, 10 /
        // 2) = (10, 245, 5), and entry 245 is (245, 10, 122).
        EXPECT_EQ(at(step, 10), (colour{10, 245, 5}));
        EXPECT_EQ(at(step, 245), (colour{245, 10, 122}));
    }
    {
        // A 256-colour picture whose palette block is missing holds only the header's 16 colours.
        std::vector<colour> sixteen_colours(16, colour{0, 0, 0});
        for (int32_t i = 0; i < 16; ++i)
            sixteen_colours[static_cast<std::size_t>(i)] = {i, 99, 1};
        const std::string blockless = write_file("blockless.pcx", concat({pcx_header({.xmax = 1, .ymax = 0,
                                                                                      .header_palette = sixteen_colours,
                                                                                      .bytes_per_line = 2}),
                                                                          {12, 15}}));
        TLoadedPicture picture = load(blockless, cel);
        const TPaletteStep step = ImportPaletteStep(picture, {1, 1, 1, true}, 1, current);
        ASSERT_TRUE(step.Change);
        // The picture is still 256-colour, so its header entries keep their own numbers: entry 10
        // takes header colour 10, not colour 0.
        EXPECT_EQ(at(step, 10), (colour{10, 99, 1}));
        EXPECT_EQ(at(step, 15), (colour{15, 99, 1}));
        EXPECT_EQ(at(step, 16), current_at(16)) << "entries the file does not hold are kept";
    }
    {
        TLoadedPicture picture = load(two, cel);
        for (bool use : {false, true}) {
            const TPaletteStep step = ImportPaletteStep(picture, {1, 1, 1, use}, 1, current);
            ASSERT_TRUE(step.Change);
            // The BMP's two colours go to entries 10 and 11 whether or not the bitmap palette is
            // asked for.
            EXPECT_EQ(at(step, 10), (colour{1, 2, 3}));
            EXPECT_EQ(at(step, 11), (colour{4, 5, 6}));
            EXPECT_EQ(at(step, 12), current_at(12));
        }
        EXPECT_FALSE(ImportPaletteStep(picture, {1, 1, 1, true}, 0, current).Change) << "no cels, no change";
    }
}

TEST_F(PictureImport, NoPictureAMismatchedSpriteAndCancelAddNothing)
{
    const std::string name = write_file("sheet.pcx", indexed_pcx(64, 16));
    TSpriteUnit sprite = pattern_sprite(16, 16, 8, 1);
    TLoadedPicture picture = load(name, sprite);
    int32_t added = -1;
    TLoadedPicture nothing;
    // A TLoadedPicture that was never loaded is refused.
    EXPECT_EQ(CutCels(nothing, {1, 1, 4}, sprite, added).Code, TIoCode::BadRequest);
    EXPECT_EQ(sprite.CelCount(), 1);

    TSpriteUnit deeper(16, 16, 24);
    TSpriteUnit smaller(8, 16, 8);
    // A sprite of another depth or cel size than the one the picture was loaded for is refused and
    // keeps its cels.
    for (TSpriteUnit* other : {&deeper, &smaller}) {
        const int32_t cels = other->CelCount();
        EXPECT_EQ(CutCels(picture, {1, 1, 4}, *other, added).Code, TIoCode::BadRequest);
        EXPECT_EQ(other->CelCount(), cels);
    }
    ASSERT_TRUE(CutCels(picture, {1, 1, 4}, sprite, added)) << "a refused cut leaves the picture";
    EXPECT_EQ(added, 4);
    EXPECT_EQ(CutCels(picture, {1, 1, 4}, sprite, added).Code, TIoCode::BadRequest) << "the cells were taken";
    EXPECT_EQ(sprite.CelCount(), 5);

    // With this cancel object passed in, LoadPicture stops with Cancelled and leaves the picture
    // unloaded.
    cancel_at_look cancel(1);
    TPictureInfo info;
    ASSERT_TRUE(OpenPicture(name, info));
    TLoadedPicture cancelled;
    EXPECT_EQ(LoadPicture(info, sprite, cancelled, cancel).Code, TIoCode::Cancelled);
    EXPECT_FALSE(cancelled.Loaded);
}

} // namespace
