// Reading PCX files built byte by byte: every layout, odd widths, runs that cross rows, the
// palette queries, placement at the window origin, and files that must be refused or end early.

#include "CodecTestSupport.h"

#include "raster/ActiveBufferGuard.h"
#include "raster/codecs/pcx.h"

namespace {

using rows = std::vector<std::vector<int32_t>>;

// Sixteen distinct triples used as the header palette. Because entry 0 is black and entry 1 is
// white, a two-colour picture loaded with this header shows black and white in the direct-colour
// depths.
const std::vector<colour> kHeader16 = {{0, 0, 0},     {255, 255, 255}, {255, 0, 0},   {0, 255, 0},
                                       {0, 0, 255},   {255, 255, 0},   {0, 255, 255}, {255, 0, 255},
                                       {128, 0, 0},   {0, 128, 0},     {0, 0, 128},   {128, 128, 0},
                                       {0, 128, 128}, {128, 0, 128},   {64, 64, 64},  {200, 100, 50}};

// 2 colours, 10 x 2, 2 bytes per line, with the given header triples. Rows 1010101011 and
// 0101010100; the byte 0xC0 must be coded as a run of one.
bytes two_colour_file(const std::vector<colour>& header_palette = kHeader16, int32_t version = 5)
{
    // Row 0 is 0xAA (10101010) followed by 0xC0 (11000000), which gives the pixels 1010101011. The
    // two pad bits of 0xC0 are ignored. Row 1 is 0x55 then 0x00, which gives 0101010100. Since
    // 0xC0 has both top bits set, it is written as the run 0xC1 0xC0 so it is not read as a count.
    return concat({pcx_header({.version = version, .bits = 1, .xmax = 9, .ymax = 1, .header_palette = header_palette,
                               .planes = 1, .bytes_per_line = 2}),
                   {0xAA, 0xC1, 0xC0, 0x55, 0x00}});
}

// 16 colours in 4 planes, 8 x 1: values 0, 1, 2, 3, 4, 5, 6, 15.
bytes sixteen_colour_file(int32_t version = 5)
{
    // Plane 0 is the least significant bit of each value. Pixel 0 takes the top bit of each byte
    // (0,0,0,0 gives 0). Pixel 4 takes bit 3 (0x55:0, 0x33:0, 0x0F:1, 0x01:0), which gives 4.
    // Pixel 7 takes bit 0 of all four bytes, which gives 15.
    return concat({pcx_header({.version = version, .bits = 1, .xmax = 7, .ymax = 0, .header_palette = kHeader16, .planes = 4,
                               .bytes_per_line = 1}),
                   {0x55, 0x33, 0x0F, 0x01}});
}

// 24 bits in 3 planes, 3 x 2 (odd bytes per line). Row 0: red, green, blue (each 0xFF coded as a
// run of one); row 1: one colour, each plane a run of 3.
bytes rgb_file()
{
    // Each row holds three planes of 3 bytes, in the order red, green, blue. Row 1's runs 0xC3
    // 0x40, 0xC3 0x80 and 0xC3 0x20 give every pixel the colour (64, 128, 32).
    return concat({pcx_header({.bits = 8, .xmax = 2, .ymax = 1, .planes = 3, .bytes_per_line = 3}),
                   {0xC1, 0xFF, 0x00, 0x00, /**/ 0x00, 0xC1, 0xFF, 0x00, /**/ 0x00, 0x00, 0xC1, 0xFF},
                   {0xC3, 0x40, /**/ 0xC3, 0x80, /**/ 0xC3, 0x20}});
}

// 256 colours, 5 x 2 with a pad byte per row (6 bytes per line), and the palette block.
bytes odd_width_file(const std::vector<colour>& block_colours, uint8_t marker = 12)
{
    // Row 0 holds the raw indices 1..5, then the pad byte 0xEE written as a run of one. Row 1 is
    // 0xC5 0xC8, which gives five pixels of index 200, then a pad of 0. The palette block and its
    // marker come after the pixel data.
    return concat({pcx_header({.bits = 8, .xmax = 4, .ymax = 1, .header_palette = kHeader16, .planes = 1, .bytes_per_line = 6}),
                   {1, 2, 3, 4, 5, 0xC1, 0xEE}, {0xC5, 0xC8, 0x00}, pcx_palette_block(block_colours, marker)});
}

// Fixture for the calls that inspect a file without drawing it: the header, the window and the
// palette.
class PcxQueries : public CodecTest {};

TEST_F(PcxQueries, ManufacturerByteElevenIsNotAPcx)
{
    bytes file = odd_width_file(distinct_colours(256));
    // Replacing the manufacturer byte with 11 makes every query refuse the file, each with its own
    // code.
    file[0] = 11;
    const std::string name = write_file("eleven.pcx", file);
    uint8_t header[128];
    EXPECT_EQ(ras_pcx_header(name.c_str(), header), -2);
    // The window is preset to zeros so the expected -1s show that the call wrote all four fields,
    // even though it returns 0.
    int32_t w[4] = {0, 0, 0, 0};
    EXPECT_EQ(ras_pcx_window(file.data(), &w[0], &w[1], &w[2], &w[3]), 0);
    EXPECT_EQ((std::vector<int32_t>(w, w + 4)), (std::vector<int32_t>{-1, -1, -1, -1}));
    // A buffer is opened so that the loader actually reaches the file. Without an active buffer it
    // returns 0 and reads nothing.
    open_new_buffer(8, 8, 2);
    EXPECT_EQ(ras_load_pcx(name.c_str(), 1), RAS_PCX_NOT_PCX);
    uint8_t rgb[768];
    EXPECT_EQ(ras_pcx_palette(name.c_str(), rgb), -2);
}

TEST_F(PcxQueries, HeaderAndWindow)
{
    // The window uses large values, and ymax is set to 0xFFFF to show the fields are read unsigned
    // rather than as -1.
    const bytes file = concat({pcx_header({.xmin = 3, .ymin = 4, .xmax = 0x1234, .ymax = 0xFFFF, .bytes_per_line = 2}), {1}});
    const std::string name = write_file("window.pcx", file);
    uint8_t header[128];
    ASSERT_EQ(ras_pcx_header(name.c_str(), header), 0);
    int32_t xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    EXPECT_EQ(ras_pcx_window(header, &xmin, &xmax, &ymin, &ymax), 0);
    EXPECT_EQ(xmin, 3);
    EXPECT_EQ(ymin, 4);
    EXPECT_EQ(xmax, 0x1234);
    EXPECT_EQ(ymax, 0xFFFF) << "window fields are unsigned";
    // A file one byte shorter than the 128-byte header gets the same -2 as a wrong manufacturer. A
    // file that cannot be opened gets -1 instead.
    EXPECT_EQ(ras_pcx_header(write_file("short.pcx", bytes(file.begin(), file.begin() + 127)).c_str(), header), -2);
    EXPECT_EQ(ras_pcx_header(path("missing.pcx").c_str(), header), -1);
}

TEST_F(PcxQueries, PaletteComesFromTheBlockOrTheHeader)
{
    const std::vector<colour> block = distinct_colours(256);
    bytes version3 = odd_width_file(block);
    // With the version byte set to 3, the header palette is used even though a marked block
    // follows.
    version3[1] = 3;
    struct row {
        const char* name;
        bytes file;
        int32_t count;
        std::vector<colour> first; // the first triples expected
    };
    // The block's 256 triples are used only when the marker is 12 and the version is 5. Marker 11,
    // version 3 and a 4-plane picture all fall back to the 16 header triples. A 3-plane picture
    // reports 0 colours. A 1 x 1 picture with only 2 data bytes cannot hold the 769-byte block, so
    // it also reports 16.
    const row cases[] = {
        {"marked.pcx", odd_width_file(block), 256, {block[0], block[1], block[255]}},
        {"unmarked.pcx", odd_width_file(block, 11), 16, {kHeader16[0], kHeader16[1], kHeader16[15]}},
        {"version3.pcx", version3, 16, {kHeader16[0], kHeader16[1], kHeader16[15]}},
        {"planes4.pcx", sixteen_colour_file(), 16, {kHeader16[0], kHeader16[1], kHeader16[15]}},
        {"rgb.pcx", rgb_file(), 0, {}},
        {"tiny.pcx", concat({pcx_header({.xmax = 0, .ymax = 0, .header_palette = kHeader16, .bytes_per_line = 2}), {1, 2}}), 16,
         {kHeader16[0], kHeader16[1], kHeader16[15]}},
    };
    for (const row& c : cases) {
        uint8_t rgb[768];
        ASSERT_EQ(ras_pcx_palette(write_file(c.name, c.file).c_str(), rgb), c.count) << c.name;
        for (std::size_t i = 0; i < c.first.size(); ++i) {
            // The first expected triples are checked at entries 0, 1, ..., and the last one is
            // checked at entry count - 1. For "marked.pcx", i = 2 is checked at entry 255. For
            // "rgb.pcx" the list is empty, so nothing is compared.
            const std::size_t at = i + 1 == c.first.size() ? static_cast<std::size_t>(c.count - 1) : i;
            EXPECT_EQ((colour{rgb[3 * at], rgb[3 * at + 1], rgb[3 * at + 2]}), c.first[i]) << c.name << " " << at;
        }
    }
    uint8_t rgb[768];
    EXPECT_EQ(ras_pcx_palette(path("missing.pcx").c_str(), rgb), -1);
}

const colour kBlack{0, 0, 0};
const colour kWhite{255, 255, 255};

// When a two-colour file's first two triples are equal, the palette query reports black and white
// for them. Only entries 0 and 1 are replaced; entry 2 stays as the file has it. Every case
// reports 16 colours.
TEST_F(PcxQueries, TwoColourPictureWithTwoEqualColoursIsBlackAndWhite)
{
    struct row {
        const char* name;
        bytes file;
        colour first;
        colour second;
        colour third; // left as the file has it
    };
    const colour grey_entry{90, 90, 90};
    const std::vector<colour> zeros(16, kBlack);
    const std::vector<colour> grey(16, grey_entry);
    const std::vector<colour> red_blue = {{200, 0, 0}, {0, 0, 200}};
    const row cases[] = {
        {"zeros.pcx", two_colour_file(zeros), kBlack, kWhite, kBlack},
        {"zeros-version2.pcx", two_colour_file(zeros, 2), kBlack, kWhite, kBlack},
        {"grey.pcx", two_colour_file(grey), kBlack, kWhite, grey_entry},
        {"red-blue.pcx", two_colour_file(red_blue), red_blue[0], red_blue[1], kBlack},
        // A 16-colour picture's palette is taken as it stands, even all black.
        {"sixteen-zeros.pcx", concat({pcx_header({.bits = 1, .xmax = 7, .ymax = 0, .header_palette = zeros, .planes = 4,
                                                  .bytes_per_line = 1}),
                                      {0x55, 0x33, 0x0F, 0x01}}),
         kBlack, kBlack, kBlack},
    };
    for (const row& c : cases) {
        uint8_t rgb[768];
        ASSERT_EQ(ras_pcx_palette(write_file(c.name, c.file).c_str(), rgb), 16) << c.name;
        EXPECT_EQ((colour{rgb[0], rgb[1], rgb[2]}), c.first) << c.name;
        EXPECT_EQ((colour{rgb[3], rgb[4], rgb[5]}), c.second) << c.name;
        EXPECT_EQ((colour{rgb[6], rgb[7], rgb[8]}), c.third) << c.name;
    }
}

// Fixture for loading into the active buffer.
class PcxLoad : public CodecTest {};

TEST_F(PcxLoad, TwoHundredFiftySixColoursAreCopiedWithThePaletteKept)
{
    // Window (0, 0)-(31, 19): 32 x 20, one raw byte per pixel (all below 0xC0).
    bytes data;
    for (int32_t i = 0; i < 32 * 20; ++i)
        data.push_back(static_cast<uint8_t>(i % 0xC0));
    const std::string name = write_file("copy.pcx", concat({pcx_header({.xmax = 31, .ymax = 19, .bytes_per_line = 32}), data,
                                                             pcx_palette_block(distinct_colours(256))}));
    // The buffer has exactly the picture's size. The window (0, 0)-(31, 19) covers it.
    open_new_buffer(8, 32, 20);
    const auto before = palette();
    // With the palette kept, pixels are the file's indices unchanged and the buffer's palette is
    // left alone.
    ASSERT_EQ(ras_load_pcx(name.c_str(), RAS_PCX_KEEP_PALETTE), 0);
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 32; ++x)
            ASSERT_EQ(ras_get_pixel(x, y), (32 * y + x) % 0xC0) << x << "," << y;
    EXPECT_EQ(palette(), before);
}

TEST_F(PcxLoad, TwoHundredFiftySixColoursAreFittedWhenThePaletteIsTaken)
{
    const std::vector<colour> block = distinct_colours(256);
    open_new_buffer(8, 5, 2);
    // The pad bytes 0xEE and 0 do not count as used. Only the six indices 1..5 and 200 map onto
    // entries 10..15.
    fill(1); // the buffer's three columns beyond the picture take part too
    ASSERT_EQ(ras_load_pcx(write_file("fit.pcx", odd_width_file(block)).c_str(), 0), 0);
    // Indices 1..5 and 200 in use: renumbered 10..15 in the order of the old indices.
    EXPECT_EQ(pixels(5, 2), (rows{{10, 11, 12, 13, 14}, {15, 15, 15, 15, 15}}));
    EXPECT_EQ(entry(10), block[1]);
    EXPECT_EQ(entry(15), block[200]);
}

TEST_F(PcxLoad, TwoColourPictureTakesItsColoursAtEntryTen)
{
    // Even with a 256-colour block at the end, a 2-colour picture's pixels name the first triples.
    const std::vector<colour> block = distinct_colours(256);
    open_new_buffer(8, 12, 2);
    // The palette comes from the block's first two triples, not the header's. Pixel bits 0 and 1
    // become entries 10 and 11.
    ASSERT_EQ(ras_load_pcx(write_file("two.pcx", concat({two_colour_file(), pcx_palette_block(block)})).c_str(), 0), 0);
    // Only the picture's 10 columns are checked; the buffer is 12 wide.
    EXPECT_EQ(pixels(10, 2), (rows{{11, 10, 11, 10, 11, 10, 11, 10, 11, 11}, {10, 11, 10, 11, 10, 11, 10, 11, 10, 10}}));
    EXPECT_EQ(entry(10), block[0]);
    EXPECT_EQ(entry(11), block[1]);
}

TEST_F(PcxLoad, RunsCarryOnAcrossRows)
{
    // 10 x 3 with 10 bytes per line: a run of 15 fills row 0 and half of row 1, a run 0xC5 0x07
    // gives five 7s, and a run of 13 covers row 2 and passes its end.
    const std::string name = write_file("runs.pcx", concat({pcx_header({.xmax = 9, .ymax = 2, .bytes_per_line = 10}),
                                                             {0xCF, 0x21, 0xC5, 0x07, 0xCD, 0x09}}));
    // The last run overshoots row 2 by 3 bytes. The load still returns 0, so those surplus bytes
    // are dropped without error.
    open_new_buffer(8, 12, 3);
    ASSERT_EQ(ras_load_pcx(name.c_str(), RAS_PCX_KEEP_PALETTE), 0);
    EXPECT_EQ(pixels(10, 3), (rows{{33, 33, 33, 33, 33, 33, 33, 33, 33, 33},
                                   {33, 33, 33, 33, 33, 7, 7, 7, 7, 7},
                                   {9, 9, 9, 9, 9, 9, 9, 9, 9, 9}}));
}

TEST_F(PcxLoad, OriginPlacesThePictureAndCutsWhatPassesTheBuffer)
{
    // An 8 x 1 picture with window (5, 0)-(12, 0) into a buffer 8 wide: it lands at x = 5 and
    // only its first 3 columns fit.
    const std::string name = write_file("origin.pcx", concat({pcx_header({.xmin = 5, .xmax = 12, .ymax = 0, .bytes_per_line = 8}),
                                                               {1, 2, 3, 4, 5, 6, 7, 8}}));
    open_new_buffer(8, 8, 1);
    fill(99);
    // Column 5 lies inside the 8-wide buffer, so the picture is clipped rather than refused. The
    // refusal cases below start at column 8, which is refused.
    ASSERT_EQ(ras_load_pcx(name.c_str(), RAS_PCX_KEEP_PALETTE), 0);
    EXPECT_EQ(pixels(8, 1), (rows{{99, 99, 99, 99, 99, 1, 2, 3}}));
}

TEST_F(PcxLoad, AtOriginPlacesTheWindowsTopLeftAtZero)
{
    // A 3 x 2 picture with window (5, 7)-(7, 8) lands at (0, 0) of a 3 x 2 buffer, which its own
    // window origin would lie outside of.
    const std::string name = write_file("at-origin.pcx", concat({pcx_header({.xmin = 5, .ymin = 7, .xmax = 7, .ymax = 8, .bytes_per_line = 4}),
                                                                  {1, 2, 3, 0, 4, 5, 6, 0}}));
    open_new_buffer(8, 3, 2);
    // Each row has 4 bytes for 3 pixels, and the pad byte 0 is dropped. Without RAS_PCX_AT_ORIGIN,
    // ymin 7 would lie below this 2-row buffer.
    ASSERT_EQ(ras_load_pcx(name.c_str(), RAS_PCX_KEEP_PALETTE | RAS_PCX_AT_ORIGIN), 0);
    EXPECT_EQ(pixels(3, 2), (rows{{1, 2, 3}, {4, 5, 6}}));
}

TEST_F(PcxLoad, RowsBelowTheBufferAreNotNeeded)
{
    // A 2 x 4 picture whose data stops after its second row, into a 2-row buffer at ymin 0.
    const std::string name = write_file("tall.pcx", concat({pcx_header({.xmax = 1, .ymax = 3, .bytes_per_line = 2}), {1, 2, 3, 4}}));
    open_new_buffer(8, 2, 2);
    // The file holds only two of its four rows, but the result is 0, not RAS_CODEC_TRUNCATED. Rows
    // past the buffer's bottom are never decoded.
    EXPECT_EQ(ras_load_pcx(name.c_str(), RAS_PCX_KEEP_PALETTE), 0);
    EXPECT_EQ(pixels(2, 2), (rows{{1, 2}, {3, 4}}));
}

// Refusals at every depth: nothing changes, pixels or palette.
struct refusal {
    // File name for write_file and the diagnostics.
    const char* name;
    bytes file;
    int32_t result;
};

std::vector<refusal> refusals()
{
    // Sixty-four bytes of data follow the header, so each refusal comes from the header and not
    // from missing pixels.
    auto with_header = [](pcx_layout layout) { return concat({pcx_header(layout), bytes(64, 1)}); };
    bytes short_header = pcx_header({.xmax = 1, .ymax = 0, .bytes_per_line = 2});
    // Cutting the header to 100 bytes makes the file count as not a PCX.
    short_header.resize(100);
    // These cases show the refusals come from the header. xmax 9 needs 10 bytes per line but gets
    // 9. xmax 16 at 1 bit needs 3 bytes per plane but gets 2. A width of 16385 pixels, or 200
    // planes of 60000 bytes, is too wide. Windows starting at column 8 or row 3 lie past the 5 x 3
    // buffer (stored 8 wide) that PcxRefusal opens.
    return {
        {"short-header", short_header, RAS_PCX_NOT_PCX},
        {"bits4-plane1", with_header({.bits = 4, .xmax = 1, .ymax = 0, .planes = 1, .bytes_per_line = 2}), RAS_PCX_UNSUPPORTED},
        {"bits2-plane2", with_header({.bits = 2, .xmax = 1, .ymax = 0, .planes = 2, .bytes_per_line = 2}), RAS_PCX_UNSUPPORTED},
        {"xmax-below-xmin", with_header({.xmin = 5, .xmax = 4, .ymax = 0, .bytes_per_line = 2}), RAS_CODEC_BAD_HEADER},
        {"ymax-below-ymin", with_header({.ymin = 2, .xmax = 1, .ymax = 1, .bytes_per_line = 2}), RAS_CODEC_BAD_HEADER},
        {"no-planes", with_header({.xmax = 1, .ymax = 0, .planes = 0, .bytes_per_line = 2}), RAS_CODEC_BAD_HEADER},
        {"encoding2", with_header({.encoding = 2, .xmax = 1, .ymax = 0, .bytes_per_line = 2}), RAS_CODEC_BAD_HEADER},
        {"encoding255", with_header({.encoding = 255, .xmax = 1, .ymax = 0, .bytes_per_line = 2}), RAS_CODEC_BAD_HEADER},
        {"lines-too-short", with_header({.xmax = 9, .ymax = 0, .bytes_per_line = 9}), RAS_CODEC_BAD_HEADER},
        {"planes-lines-too-short", with_header({.bits = 1, .xmax = 16, .ymax = 0, .planes = 4, .bytes_per_line = 2}), RAS_CODEC_BAD_HEADER},
        {"too-wide", with_header({.xmax = 16384, .ymax = 0, .bytes_per_line = 16386}), RAS_CODEC_TOO_WIDE},
        {"rows-too-long", with_header({.xmax = 1, .ymax = 0, .planes = 200, .bytes_per_line = 60000}), RAS_CODEC_TOO_WIDE},
        {"right-of-buffer", with_header({.xmin = 8, .xmax = 9, .ymax = 0, .bytes_per_line = 2}), RAS_CODEC_OUTSIDE_BUFFER},
        {"below-buffer", with_header({.ymin = 3, .xmax = 1, .ymax = 3, .bytes_per_line = 2}), RAS_CODEC_OUTSIDE_BUFFER},
    };
}

class PcxRefusal : public CodecTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(PcxRefusal, ChangesNothing)
{
    const int32_t depth = GetParam();
    open_new_buffer(depth, 5, 3); // stored 8 wide
    // The fill value 0x1234 fits even a 16-bit pixel, so a change to any stored column would show.
    fill(depth == 8 ? 77 : 0x1234);
    // Reading 8 columns covers the storage beyond width 5 as well, so writes past the visible
    // width are caught too.
    const auto before_pixels = pixels(8, 3);
    const auto before_palette = palette();
    for (const refusal& r : refusals()) {
        EXPECT_EQ(ras_load_pcx(write_file(r.name, r.file).c_str(), 0), r.result) << r.name;
        // Each refusal also leaves a non-empty reason behind.
        EXPECT_STRNE(ras_codec_failure_reason(), "") << r.name;
        EXPECT_EQ(pixels(8, 3), before_pixels) << r.name;
        EXPECT_EQ(palette(), before_palette) << r.name;
    }
    // With an active buffer, a missing file reports RAS_PCX_CANNOT_OPEN.
    EXPECT_EQ(ras_load_pcx(path("missing.pcx").c_str(), 0), RAS_PCX_CANNOT_OPEN);
}

INSTANTIATE_TEST_SUITE_P(AllDepths, PcxRefusal, ::testing::Values(8, 16, 24, 32), depth_name);

TEST_F(PcxLoad, TwentyFourBitPictureIsRefusedByAnEightBitBuffer)
{
    open_new_buffer(8, 4, 2);
    fill(21);
    const auto before = palette();
    // A 3-plane picture needs a direct-colour buffer. The 8-bit buffer refuses it without touching
    // pixels or palette.
    EXPECT_EQ(ras_load_pcx(write_file("rgb.pcx", rgb_file()).c_str(), 0), RAS_PCX_UNSUPPORTED);
    EXPECT_EQ(pixels(4, 2), (rows{{21, 21, 21, 21}, {21, 21, 21, 21}}));
    EXPECT_EQ(palette(), before);
}

TEST_F(PcxLoad, NoActiveBufferReadsNothing)
{
    // Without an active buffer the loader returns 0 even for a file that does not exist.
    EXPECT_EQ(ras_load_pcx(path("missing.pcx").c_str(), 0), 0);
}

// Conversions, one body per buffer depth.
class PcxLoadDepth : public CodecTest, public ::testing::WithParamInterface<int32_t> {
protected:
    int32_t depth() const { return GetParam(); }
    // Converts a triple to the active buffer's pixel value, so expectations follow each depth's
    // packing.
    int32_t native(colour c) const { return ras_make_color(c.red, c.green, c.blue); }
    // What an index picture's value v becomes: index v + 10 in an 8-bit buffer, otherwise the
    // colour the palette taken from entry 0 gives it.
    int32_t indexed(int32_t v) const { return depth() == 8 ? v + 10 : native(kHeader16[static_cast<std::size_t>(v)]); }
};

TEST_P(PcxLoadDepth, TwoColours)
{
    open_new_buffer(depth(), 10, 2);
    // With kHeader16, value 1 is white and value 0 is black in the direct depths, or entries 11
    // and 10 in an 8-bit buffer.
    ASSERT_EQ(ras_load_pcx(write_file("two.pcx", two_colour_file()).c_str(), 0), 0);
    const int32_t a = indexed(0);
    const int32_t b = indexed(1);
    EXPECT_EQ(pixels(10, 2), (rows{{b, a, b, a, b, a, b, a, b, b}, {a, b, a, b, a, b, a, b, a, a}}));
}

TEST_P(PcxLoadDepth, TwoColoursThatAreEqualShowAsBlackAndWhite)
{
    open_new_buffer(depth(), 10, 2);
    ASSERT_EQ(ras_load_pcx(write_file("zeros.pcx", two_colour_file(std::vector<colour>(16, kBlack))).c_str(), 0), 0);
    const int32_t a = depth() == 8 ? 10 : native(kBlack);
    const int32_t b = depth() == 8 ? 11 : native(kWhite);
    EXPECT_EQ(pixels(10, 2), (rows{{b, a, b, a, b, a, b, a, b, b}, {a, b, a, b, a, b, a, b, a, a}}));
    // The black and white substitutes are stored in the palette too. In the direct depths they go
    // at entries 0 and 1, and in an 8-bit buffer at entries 10 and 11.
    EXPECT_EQ(entry(depth() == 8 ? 10 : 0), kBlack);
    EXPECT_EQ(entry(depth() == 8 ? 11 : 1), kWhite);
}

TEST_P(PcxLoadDepth, TwoDifferentColoursAreKept)
{
    const std::vector<colour> red_blue = {{200, 0, 0}, {0, 0, 200}};
    open_new_buffer(depth(), 10, 2);
    ASSERT_EQ(ras_load_pcx(write_file("red-blue.pcx", two_colour_file(red_blue)).c_str(), 0), 0);
    const int32_t a = depth() == 8 ? 10 : native(red_blue[0]);
    const int32_t b = depth() == 8 ? 11 : native(red_blue[1]);
    EXPECT_EQ(pixels(10, 2), (rows{{b, a, b, a, b, a, b, a, b, b}, {a, b, a, b, a, b, a, b, a, a}}));
    EXPECT_EQ(entry(depth() == 8 ? 10 : 0), red_blue[0]);
    EXPECT_EQ(entry(depth() == 8 ? 11 : 1), red_blue[1]);
}

TEST_P(PcxLoadDepth, UncompressedRowsAreReadAsTheyAre)
{
    // Encoding 0: every byte stands for itself, 0xC0 and up included. 256 colours, 5 x 2 with a
    // pad byte per row.
    const bytes data = {0xC0, 0xC5, 0xFF, 0x07, 0xC1, 0xEE, /**/ 0x01, 0xFE, 0xC3, 0x10, 0x00, 0xEE};
    const std::string name = write_file("raw.pcx", concat({pcx_header({.encoding = 0, .bits = 8, .xmax = 4, .ymax = 1,
                                                                        .planes = 1, .bytes_per_line = 6}),
                                                            data, pcx_palette_block(distinct_colours(256))}));
    open_new_buffer(depth(), 5, 2);
    const auto before = palette();
    ASSERT_EQ(ras_load_pcx(name.c_str(), RAS_PCX_KEEP_PALETTE), 0);
    // Both 8-bit and direct pixels are expected from the palette the buffer had, since
    // RAS_PCX_KEEP_PALETTE leaves it as it was.
    auto conv = [&](int32_t i) { return depth() == 8 ? i : native(before[static_cast<std::size_t>(i)]); };
    EXPECT_EQ(pixels(5, 2), (rows{{conv(0xC0), conv(0xC5), conv(0xFF), conv(0x07), conv(0xC1)},
                                  {conv(0x01), conv(0xFE), conv(0xC3), conv(0x10), conv(0x00)}}));
}

TEST_P(PcxLoadDepth, SixteenColoursInFourPlanes)
{
    // Versions 3 and 5 must decode alike, and both take the header palette. Each pass opens and
    // releases its own buffer.
    for (const int32_t version : {3, 5}) {
        const int32_t handle = open_new_buffer(depth(), 8, 1);
        ASSERT_EQ(ras_load_pcx(write_file("sixteen.pcx", sixteen_colour_file(version)).c_str(), 0), 0);
        EXPECT_EQ(pixels(8, 1), (rows{{indexed(0), indexed(1), indexed(2), indexed(3), indexed(4), indexed(5), indexed(6), indexed(15)}}))
            << "version " << version;
        for (int32_t i = 0; i < 16; ++i)
            EXPECT_EQ(entry(depth() == 8 ? 10 + i : i), kHeader16[static_cast<std::size_t>(i)]) << i;
        ReleaseBuffer(handle);
    }
}

TEST_P(PcxLoadDepth, OddWidthTwoHundredFiftySixColoursKeepingThePalette)
{
    open_new_buffer(depth(), 5, 2);
    const auto before = palette();
    ASSERT_EQ(ras_load_pcx(write_file("odd.pcx", odd_width_file(distinct_colours(256))).c_str(), RAS_PCX_KEEP_PALETTE), 0);
    auto conv = [&](int32_t i) { return depth() == 8 ? i : native(before[static_cast<std::size_t>(i)]); };
    // Pad bytes are dropped, and row 1's run of five 200s fills the row exactly.
    EXPECT_EQ(pixels(5, 2), (rows{{conv(1), conv(2), conv(3), conv(4), conv(5)}, {conv(200), conv(200), conv(200), conv(200), conv(200)}}));
    EXPECT_EQ(palette(), before);
}

// A 24-bit picture, for the depths that read it (an 8-bit buffer refuses it, tested above).
class PcxLoadDirectDepth : public PcxLoadDepth {};

// Only the direct depths are instantiated for this test.
TEST_P(PcxLoadDirectDepth, TwentyFourBitsInThreePlanes)
{
    open_new_buffer(depth(), 3, 2);
    // The 32-bit fill sets the fourth byte first, so a load that left it untouched would not
    // match.
    fill(depth() == 32 ? static_cast<int32_t>(0x7F000000) : 0);
    const auto before = palette();
    ASSERT_EQ(ras_load_pcx(write_file("rgb.pcx", rgb_file()).c_str(), 0), 0);
    // A 32-bit pixel's fourth byte becomes 0.
    EXPECT_EQ(pixels(3, 2), (rows{{native({255, 0, 0}), native({0, 255, 0}), native({0, 0, 255})},
                                  {native({64, 128, 32}), native({64, 128, 32}), native({64, 128, 32})}}));
    EXPECT_EQ(palette(), before) << "a 3-plane picture has no palette";
}

// With encoding 0, 0xC0, 0xC8 and 0xD0 are plain values. Pixel 0 takes the first byte of each
// plane, which gives (0xFF, 0xC8, 0xD0).
TEST_P(PcxLoadDirectDepth, UncompressedTwentyFourBits)
{
    // Planes red, green, blue of 3 bytes each, stored as they are.
    const std::string name = write_file("raw-rgb.pcx", concat({pcx_header({.encoding = 0, .bits = 8, .xmax = 2, .ymax = 0,
                                                                            .planes = 3, .bytes_per_line = 3}),
                                                                {0xFF, 0xC0, 0x00, /**/ 0xC8, 0xFF, 0x00, /**/ 0xD0, 0x00, 0xFF}}));
    open_new_buffer(depth(), 3, 1);
    ASSERT_EQ(ras_load_pcx(name.c_str(), 0), 0);
    EXPECT_EQ(pixels(3, 1), (rows{{native({0xFF, 0xC8, 0xD0}), native({0xC0, 0xFF, 0x00}), native({0x00, 0x00, 0xFF})}}));
}

// 4 x 3 pictures whose data ends inside their second row, raw and run-length coded: the rows
// the file holds arrive, the others keep what the buffer had, and the palette stays.
TEST_P(PcxLoadDepth, FileEndingEarlyKeepsTheRowsItHolds)
{
    // raw-cut holds row 0 and one byte of row 1. cut holds row 0 and a run byte 0xC2 with no value
    // after it.
    const struct {
        const char* name;
        bytes file;
        std::vector<int32_t> first_row;
    } cases[] = {
        {"raw-cut.pcx",
         concat({pcx_header({.encoding = 0, .xmax = 3, .ymax = 2, .bytes_per_line = 4}), {0xC1, 0xC2, 0xC3, 0xC4, 0xC5}}),
         {0xC1, 0xC2, 0xC3, 0xC4}},
        {"cut.pcx",
         concat({pcx_header({.xmax = 3, .ymax = 2, .header_palette = kHeader16, .bytes_per_line = 4}), {1, 2, 3, 0, 0xC2}}),
         {1, 2, 3, 0}},
    };
    for (const auto& c : cases) {
        const std::string name = write_file(c.name, c.file);
        const int32_t handle = open_new_buffer(depth(), 4, 3);
        // Each depth gets a fill value it can store, so untouched rows are easy to tell apart.
        const int32_t old = depth() == 8 ? 50 : 0x0842;
        fill(old);
        const auto before = palette();
        EXPECT_EQ(ras_load_pcx(name.c_str(), RAS_PCX_KEEP_PALETTE), RAS_CODEC_TRUNCATED) << c.name;
        auto conv = [&](int32_t i) { return depth() == 8 ? i : native(before[static_cast<std::size_t>(i)]); };
        const std::vector<int32_t>& first = c.first_row;
        // Even the partly read second row is not written, so its first pixel keeps the old value
        // too. Only rows decoded in full reach the buffer.
        EXPECT_EQ(pixels(4, 3), (rows{{conv(first[0]), conv(first[1]), conv(first[2]), conv(first[3])},
                                      {old, old, old, old},
                                      {old, old, old, old}}))
            << c.name;
        EXPECT_EQ(palette(), before) << c.name;
        ReleaseBuffer(handle);
    }
}

// depth_name gives each depth its own test name.
INSTANTIATE_TEST_SUITE_P(AllDepths, PcxLoadDepth, ::testing::Values(8, 16, 24, 32), depth_name);
// 8-bit is left out because that buffer refuses 3-plane pictures.
INSTANTIATE_TEST_SUITE_P(DirectDepths, PcxLoadDirectDepth, ::testing::Values(16, 24, 32), depth_name);

} // namespace
