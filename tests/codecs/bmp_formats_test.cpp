// Reading the BMP forms that today's programs write besides plain rows: run-length coded 8- and
// 4-bit pictures (runs, stored stretches, the end-of-row, end-of-picture and move escapes, and
// codes that reach past a row or the picture), and 16- and 32-bit pictures with and without
// colour masks of any width.

#include "CodecTestSupport.h"

#include "raster/ActiveBufferGuard.h"
#include "raster/codecs/bmp.h"

namespace {

using rows = std::vector<std::vector<int32_t>>;

constexpr uint32_t kRle8 = 1;
constexpr uint32_t kRle4 = 2;
constexpr uint32_t kBitfields = 3;
constexpr uint32_t kAlphaBitfields = 6;

// Run-length coded pictures read into an 8-bit buffer with the palette kept, so that the indices
// arrive as they are coded (4-bit ones moved up by 10). The buffer is 3 columns wider than the
// picture and starts as 99: what lies beyond the picture must stay.
struct rle_case {
    const char* name;
    uint32_t compression;
    int32_t width;
    int32_t height;
    bytes data;
    rows expected; // top row first
};

const rle_case kRleCases[] = {
    {"runs-and-a-stored-stretch", kRle8, 4, 2,
     {2, 5, 2, 6, 0, 0, /* row 0 */ 0, 3, 1, 2, 3, 0, /* padded to even */ 1, 9, 0, 1},
     {{1, 2, 3, 9}, {5, 5, 6, 6}}},
    {"move-right-and-up", kRle8, 4, 3,
     {1, 4, 0, 2, 2, 1, /* to (3, row 1) */ 1, 8, 0, 0, 4, 1, 0, 1},
     {{1, 1, 1, 1}, {0, 0, 0, 8}, {4, 0, 0, 0}}},
    {"picture-ends-early", kRle8, 3, 3, {3, 2, 0, 1}, {{0, 0, 0}, {0, 0, 0}, {2, 2, 2}}},
    {"runs-past-the-row-end", kRle8, 3, 2,
     {6, 7, 0, 0, /* row 1 */ 0, 5, 1, 2, 3, 4, 5, 0, 0, 0},
     {{1, 2, 3}, {7, 7, 7}}},
    {"move-past-the-row-end", kRle8, 3, 1, {1, 6, 0, 2, 250, 0, 2, 9, 0, 1}, {{6, 0, 0}}},
    {"codes-past-the-last-row", kRle8, 2, 1, {2, 3, 0, 0, 2, 4, 0, 0, 0, 1}, {{3, 3}}},
    {"move-past-the-last-row", kRle8, 2, 2, {1, 5, 0, 2, 0, 200, 2, 6}, {{0, 0}, {5, 0}}},
    {"four-bit-runs-alternate", kRle4, 5, 1, {5, 0x12, 0, 1}, {{11, 12, 11, 12, 11}}},
    {"four-bit-stretch-and-move", kRle4, 5, 2,
     {0, 5, 0x12, 0x34, 0x50, 0, /* 3 bytes padded */ 0, 0, 3, 0xAB, 0, 2, 1, 0, 1, 0xC0, 0, 1},
     {{20, 21, 20, 10, 22}, {11, 12, 13, 14, 15}}},
    {"four-bit-stretch-past-the-row-end", kRle4, 3, 1, {0, 6, 0x12, 0x34, 0x56, 0, 0, 1}, {{11, 12, 13}}},
};

class BmpRle : public CodecTest {};

TEST_F(BmpRle, CodesBecomeTheExpectedIndices)
{
    for (const rle_case& c : kRleCases) {
        const int32_t handle = open_new_buffer(8, c.width + 3, c.height);
        fill(99);
        const std::string file = write_file(std::string(c.name) + ".bmp",
                                            bmp_file({.width = c.width, .height = c.height, .bits = c.compression == kRle8 ? 8 : 4,
                                                      .palette = distinct_colours(16), .compression = c.compression, .data = c.data}));
        ASSERT_EQ(ras_load_bmp(file.c_str(), RAS_BMP_KEEP_PALETTE), 0) << c.name << ": " << ras_codec_failure_reason();
        rows expected = c.expected;
        for (auto& row : expected)
            row.insert(row.end(), {99, 99, 99});
        EXPECT_EQ(pixels(c.width + 3, c.height), expected) << c.name;
        ReleaseBuffer(handle);
    }
}

TEST_F(BmpRle, FileEndingInsideTheCodesKeepsTheRowsItFinished)
{
    open_new_buffer(8, 2, 2);
    fill(99);
    const std::string file = write_file("cut.bmp", bmp_file({.width = 2, .height = 2, .bits = 8, .palette = distinct_colours(8),
                                                             .compression = kRle8, .data = {2, 3, 0, 0, 1}}));
    EXPECT_EQ(ras_load_bmp(file.c_str(), RAS_BMP_KEEP_PALETTE), RAS_CODEC_TRUNCATED);
    EXPECT_STRNE(ras_codec_failure_reason(), "");
    EXPECT_EQ(pixels(2, 2), (rows{{99, 99}, {3, 3}}));
}

TEST_F(BmpRle, AMillionRowsEndedAtOnceCostOnlyTheRowsThatFit)
{
    // The end-of-picture code blanks every row after it, but only the two the buffer holds are
    // written: bottom-up, the picture's top rows; top-down, its first rows.
    for (const int32_t height : {1000000, -1000000}) {
        const int32_t handle = open_new_buffer(8, 2, 2);
        fill(99);
        const std::string file = write_file("tall.bmp", bmp_file({.width = 2, .height = height, .bits = 8, .palette = distinct_colours(8),
                                                                  .compression = kRle8, .data = {2, 5, 0, 1}}));
        ASSERT_EQ(ras_load_bmp(file.c_str(), RAS_BMP_KEEP_PALETTE), 0) << height;
        EXPECT_EQ(pixels(2, 2), height > 0 ? (rows{{0, 0}, {0, 0}}) : (rows{{5, 5}, {0, 0}})) << height;
        ReleaseBuffer(handle);
    }
}

TEST_F(BmpRle, EightBitBufferFitsTheColoursOfACodedPicture)
{
    // Like a plain 8-bit picture: the colours in use move to 10.. in the order of their indices.
    open_new_buffer(8, 4, 1);
    const std::vector<colour> colours = distinct_colours(8);
    const std::string file = write_file("fit.bmp", bmp_file({.width = 4, .height = 1, .bits = 8, .palette = colours,
                                                             .compression = kRle8, .data = {1, 7, 3, 3, 0, 1}}));
    ASSERT_EQ(ras_load_bmp(file.c_str(), 0), 0);
    EXPECT_EQ(pixels(4, 1), (rows{{11, 10, 10, 10}}));
    EXPECT_EQ(entry(10), colours[3]);
    EXPECT_EQ(entry(11), colours[7]);
}

class BmpFormatDepth : public CodecTest, public ::testing::WithParamInterface<int32_t> {
protected:
    int32_t depth() const { return GetParam(); }
    // The colour a 16-bit buffer keeps of c: its top 5, 6 and 5 bits.
    colour kept(colour c) const { return depth() == 16 ? colour{c.red & 0xF8, c.green & 0xFC, c.blue & 0xF8} : c; }
};

TEST_P(BmpFormatDepth, CodedPicturesConvertThroughTheirColours)
{
    const std::vector<colour> colours = distinct_colours(16);
    struct coded {
        const char* name;
        uint32_t compression;
        bytes data;
        std::vector<int32_t> entries; // the colour table entries of the row, left to right
    };
    const coded cases[] = {
        {"rle8", kRle8, {2, 9, 1, 15, 0, 1}, {9, 9, 15}},
        {"rle4", kRle4, {3, 0x4E, 0, 1}, {4, 14, 4}},
    };
    for (const coded& c : cases) {
        const int32_t handle = open_new_buffer(depth(), 3, 1);
        const std::string file = write_file(std::string(c.name) + ".bmp",
                                            bmp_file({.width = 3, .height = 1, .bits = c.compression == kRle8 ? 8 : 4,
                                                      .palette = colours, .compression = c.compression, .data = c.data}));
        ASSERT_EQ(ras_load_bmp(file.c_str(), 0), 0) << c.name;
        for (int32_t x = 0; x < 3; ++x)
            EXPECT_EQ(colour_at(depth(), x, 0), kept(colours[static_cast<std::size_t>(c.entries[static_cast<std::size_t>(x)])]))
                << c.name << " " << x;
        ReleaseBuffer(handle);
    }
}

// 16- and 32-bit pictures: one row of pixels as stored and the colours they stand for.
struct packed_case {
    const char* name;
    int32_t bits;
    uint32_t compression;
    uint32_t header_size;
    std::vector<uint32_t> masks;
    std::vector<uint32_t> pixels;
    std::vector<colour> expected;
};

const colour kWhite{255, 255, 255};
const colour kBlack{0, 0, 0};

const packed_case kPackedCases[] = {
    {"16-bit 5-5-5 without masks", 16, 0, 40, {},
     {0x7FFF, 0x7C00, 0x03E0, 0x001F, 0x0421, 0x8000},
     {kWhite, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {8, 8, 8}, kBlack}},
    {"16-bit 5-6-5 masks after the header", 16, kBitfields, 40, {0xF800, 0x07E0, 0x001F},
     {0xFFFF, 0xF800, 0x0020, 0x001F, 0x8410},
     {kWhite, {255, 0, 0}, {0, 4, 0}, {0, 0, 255}, {132, 130, 132}}},
    {"16-bit 5-5-5 masks in a version 4 header", 16, kBitfields, 108, {0x7C00, 0x03E0, 0x001F},
     {0x7FFF, 0x0421}, {kWhite, {8, 8, 8}}},
    {"16-bit 2-3-1", 16, kBitfields, 40, {0x0030, 0x000E, 0x0001},
     {0x0017, 0x003F, 0x0000, 0x0012}, {{85, 109, 255}, kWhite, kBlack, {85, 36, 0}}},
    {"16-bit 4-4-4 with alpha", 16, kAlphaBitfields, 40, {0x0F00, 0x00F0, 0x000F, 0xF000},
     {0xF8C3, 0x0FFF}, {{136, 204, 51}, kWhite}},
    {"16-bit masks ignored without the bitfields compression", 16, 0, 108, {0xF800, 0x07E0, 0x001F},
     {0x7C00}, {{255, 0, 0}}},
    {"32-bit without masks, alpha ignored", 32, 0, 40, {}, {0x80123456, 0xFFFFFFFF}, {{0x12, 0x34, 0x56}, kWhite}},
    {"32-bit masks in another order", 32, kBitfields, 40, {0x000000FF, 0x0000FF00, 0x00FF0000},
     {0x00563412}, {{0x12, 0x34, 0x56}}},
    {"32-bit 11-11-10", 32, kBitfields, 40, {0xFFE00000, 0x001FFC00, 0x000003FF},
     {(0x7FFu << 21) | (0x400u << 10) | 0x001u, 0x000003FF}, {{255, 128, 0}, {0, 0, 255}}},
    {"32-bit masks in a version 5 header", 32, kBitfields, 124, {0x00FF0000, 0x0000FF00, 0x000000FF},
     {0x00ABCDEF}, {{0xAB, 0xCD, 0xEF}}},
};

TEST_P(BmpFormatDepth, PackedPixelsBecomeTheirColours)
{
    for (const packed_case& c : kPackedCases) {
        const int32_t width = static_cast<int32_t>(c.pixels.size());
        const int32_t handle = open_new_buffer(depth(), width, 2);
        fill(0);
        const auto before = palette();
        // Two rows, so that the second shows the row padding is passed over.
        const std::string file = write_file("packed.bmp", bmp_file({.width = width, .height = 2, .bits = c.bits,
                                                                    .rows = {c.pixels, c.pixels}, .header_size = c.header_size,
                                                                    .compression = c.compression, .masks = c.masks}));
        ASSERT_EQ(ras_load_bmp(file.c_str(), 0), 0) << c.name << ": " << ras_codec_failure_reason();
        for (int32_t y = 0; y < 2; ++y)
            for (int32_t x = 0; x < width; ++x)
                EXPECT_EQ(colour_at(depth(), x, y), kept(c.expected[static_cast<std::size_t>(x)])) << c.name << " " << x << "," << y;
        EXPECT_EQ(palette(), before) << c.name;
        ReleaseBuffer(handle);
    }
}

INSTANTIATE_TEST_SUITE_P(DirectDepths, BmpFormatDepth, ::testing::Values(16, 24, 32), depth_name);

class BmpPacked : public CodecTest {};

TEST_F(BmpPacked, ThirtyTwoBitBufferKeepsItsFourthByte)
{
    open_new_buffer(32, 1, 1);
    fill(static_cast<int32_t>(0x7F000000));
    const std::string file = write_file("alpha.bmp", bmp_file({.width = 1, .height = 1, .bits = 32, .rows = {{0x01020304}}}));
    ASSERT_EQ(ras_load_bmp(file.c_str(), 0), 0);
    EXPECT_EQ(static_cast<uint32_t>(ras_get_pixel(0, 0)), 0x7F020304u);
}

} // namespace
