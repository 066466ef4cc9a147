// Writing BMP files: the header and colour table as stored, the pixels of every bit count, the
// arguments refused before a file is made, and round trips through the reader at every depth.

#include "CodecTestSupport.h"

#include "raster/ActiveBufferGuard.h"
#include "raster/codecs/bmp.h"

#include <filesystem>

namespace {

class BmpSave : public CodecTest {};

// Traces the header for columns 0 to 32 and rows 0 to 9, a rectangle smaller than the 40 by 12
// buffer. Each 33-byte row pads to 36 bytes, so the pixels take 360 bytes. The pixels start at 14
// + 40 + 256 * 4 = 1078, and the file is 1078 + 360 = 1438 bytes.
TEST_F(BmpSave, HeaderOfAThirtyThreeByTenEightBitPicture)
{
    open_new_buffer(8, 40, 12);
    const std::string name = path("sheet.bmp");
    ASSERT_EQ(ras_save_bmp(0, 32, 0, 9, 8, name.c_str()), 0);
    const bytes file = read_file(name);
    ASSERT_EQ(file.size(), 1438u);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    struct field {
        std::size_t at;
        uint32_t value;
        bool wide;
    };
    // Checks the 32-bit fields with u32_at and the two 16-bit fields, planes and bit count, with
    // u16_at. The compression, colours used and the remaining info-header fields are written as
    // zero.
    const field fields[] = {{2, 1438, true}, {6, 0, true},  {10, 1078, true}, {14, 40, true}, {18, 33, true},
                            {22, 10, true},  {26, 1, false}, {28, 8, false},  {30, 0, true},  {34, 360, true},
                            {38, 0, true},   {42, 0, true},  {46, 0, true},   {50, 0, true}};
    for (const field& f : fields)
        EXPECT_EQ(f.wide ? u32_at(file, f.at) : u16_at(file, f.at), f.value) << "offset " << f.at;
}

TEST_F(BmpSave, PixelDataOffsetAndColourTableByBitCount)
{
    struct row {
        int32_t depth;
        int32_t bits;
        uint32_t offset;
        int32_t first_entry;
    };
    // Each offset is 54 plus the colour table: 1 bit gives 54 + 2 * 4 = 62 and 4 bits gives 54 +
    // 16 * 4 = 118. 24 bits has no table. The 1- and 4-bit tables start at entry 10.
    const row cases[] = {{8, 1, 62, 10}, {8, 4, 118, 10}, {8, 8, 1078, 0}, {24, 24, 54, 0}};
    for (const row& c : cases) {
        const int32_t handle = open_new_buffer(c.depth, 8, 2);
        const std::string name = path("bits" + std::to_string(c.bits) + ".bmp");
        ASSERT_EQ(ras_save_bmp(0, 7, 0, 1, c.bits, name.c_str()), 0);
        const bytes file = read_file(name);
        EXPECT_EQ(u32_at(file, 10), c.offset) << c.bits;
        // For 8 pixels, 1 bit gives 4 * ((8 + 31) / 32) = 4 bytes and 8 bits gives 8. 24 bits
        // takes 8 * 3 = 24 bytes, already a multiple of 4.
        const uint32_t row_bytes = c.bits == 24 ? 24 : 4 * ((static_cast<uint32_t>(8 * c.bits) + 31) / 32);
        EXPECT_EQ(file.size(), c.offset + 2 * row_bytes) << c.bits;
        // Walks the table entries lying between the end of the 54-byte header and the pixel
        // offset, so the 24-bit case checks none. Each entry is stored as blue, green, red, then a
        // zero byte.
        for (uint32_t i = 0; 54 + 4 * i < c.offset; ++i) {
            const colour expected = entry(c.first_entry + static_cast<int32_t>(i));
            const std::size_t at = 54 + 4 * i;
            EXPECT_EQ((colour{file[at + 2], file[at + 1], file[at]}), expected) << c.bits << " entry " << i;
            EXPECT_EQ(file[at + 3], 0);
        }
        ReleaseBuffer(handle);
    }
}

TEST_F(BmpSave, PixelsOfEachBitCount)
{
    // One 9-pixel row, so that 1 and 4 bits end inside a byte and every row needs padding.
    struct row {
        int32_t bits;
        bytes stored; // the row as the file holds it, padding excluded
    };
    const int32_t indices[9] = {10, 11, 25, 26, 9, 0, 255, 12, 13};
    // Tracing the 4-bit row: 10 and 11 give 0x01, 25 and 26 give 0xF0, 9 and 0 give 0xF6, 255 and
    // 12 give 0x52, and 13 gives 0x30 with a zero low nibble.
    const row cases[] = {
        // Lowest bit of each index, the first pixel in the most significant bit.
        {1, {0b01101010, 0b10000000}},
        // (index - 10) mod 16 per nibble, the first pixel in the high nibble.
        {4, {0x01, 0xF0, 0xF6, 0x52, 0x30}},
        {8, {10, 11, 25, 26, 9, 0, 255, 12, 13}},
    };
    open_new_buffer(8, 9, 1);
    for (int32_t x = 0; x < 9; ++x) {
        ras_set_color(indices[x]);
        ras_point(x, 0);
    }
    for (const row& c : cases) {
        const std::string name = path("row.bmp");
        ASSERT_EQ(ras_save_bmp(0, 8, 0, 0, c.bits, name.c_str()), 0);
        const bytes file = read_file(name);
        const std::size_t offset = u32_at(file, 10);
        EXPECT_EQ(bytes(file.begin() + static_cast<std::ptrdiff_t>(offset), file.begin() + static_cast<std::ptrdiff_t>(offset + c.stored.size())), c.stored) << c.bits;
        // Every written row is padded, so the bytes after the offset form whole 4-byte groups.
        EXPECT_EQ((file.size() - offset) % 4, 0u) << c.bits;
    }
}

TEST_F(BmpSave, FiveSixFivePixelsWidenToEightBits)
{
    struct row {
        int32_t native;
        bytes stored; // blue, green, red
    };
    // Widening scales each channel by 255 over its maximum and truncates. Red 16 gives 16 * 255 /
    // 31 = 131 and green 32 gives 32 * 255 / 63 = 129, matching the 16-bit formula in the oracle
    // test.
    const row cases[] = {
        {(1 << 11) | (2 << 5) | 1, {8, 8, 8}},
        {0xFFFF, {255, 255, 255}},
        {(31 << 11), {0, 0, 255}},
        {(63 << 5), {0, 255, 0}},
        {(16 << 11) | (32 << 5) | 16, {131, 129, 131}},
    };
    open_new_buffer(16, 5, 1);
    for (int32_t x = 0; x < 5; ++x) {
        ras_set_color(cases[x].native);
        ras_point(x, 0);
    }
    const std::string name = path("wide.bmp");
    ASSERT_EQ(ras_save_bmp(0, 4, 0, 0, 24, name.c_str()), 0);
    const bytes file = read_file(name);
    // A 24-bit file has no colour table, so pixel x starts at 54 + 3 * x.
    for (std::size_t x = 0; x < 5; ++x)
        EXPECT_EQ(bytes(file.begin() + 54 + 3 * static_cast<std::ptrdiff_t>(x), file.begin() + 57 + 3 * static_cast<std::ptrdiff_t>(x)), cases[x].stored) << x;
}

TEST_F(BmpSave, RefusedArgumentsCreateNoFile)
{
    const std::string name = path("refused.bmp");
    // With no active buffer the call reports RAS_BMP_CANNOT_OPEN rather than a rectangle error.
    EXPECT_EQ(ras_save_bmp(0, 1, 0, 1, 8, name.c_str()), RAS_BMP_CANNOT_OPEN) << "no active buffer";
    open_new_buffer(8, 10, 4);
    struct row {
        const char* what;
        int32_t x1, x2, y1, y2, bits;
        int32_t result;
    };
    // A bit count outside 1, 4, 8 and 24 gives RAS_BMP_CANNOT_OPEN. A bit count the buffer's depth
    // cannot be written with counts as a bad rectangle. Coordinates are inclusive, so x2 = 12
    // against width 10, and y2 = 4 against height 4, both fall outside.
    const row cases[] = {
        {"bit count 16", 0, 3, 0, 3, 16, RAS_BMP_CANNOT_OPEN},
        {"bit count 2", 0, 3, 0, 3, 2, RAS_BMP_CANNOT_OPEN},
        {"24 bits from an 8-bit buffer", 0, 3, 0, 3, 24, RAS_CODEC_BAD_RECTANGLE},
        {"reversed columns", 3, 0, 0, 3, 8, RAS_CODEC_BAD_RECTANGLE},
        {"reversed rows", 0, 3, 3, 0, 8, RAS_CODEC_BAD_RECTANGLE},
        {"right of the buffer", 0, 12, 0, 3, 8, RAS_CODEC_BAD_RECTANGLE},
        {"below the buffer", 0, 3, 0, 4, 8, RAS_CODEC_BAD_RECTANGLE},
        {"left of the buffer", -1, 3, 0, 3, 8, RAS_CODEC_BAD_RECTANGLE},
    };
    for (const row& c : cases) {
        EXPECT_EQ(ras_save_bmp(c.x1, c.x2, c.y1, c.y2, c.bits, name.c_str()), c.result) << c.what;
        // Refusals happen before any file is made, so no file of that name appears.
        EXPECT_FALSE(std::filesystem::exists(name)) << c.what;
    }
    ras_close_buffer();
    open_new_buffer(24, 4, 4);
    EXPECT_EQ(ras_save_bmp(0, 3, 0, 3, 8, name.c_str()), RAS_CODEC_BAD_RECTANGLE);
    EXPECT_FALSE(std::filesystem::exists(name));
    // A missing folder is the one refusal here that comes from failing to open the file.
    EXPECT_EQ(ras_save_bmp(0, 3, 0, 3, 24, path("no/such/folder.bmp").c_str()), RAS_BMP_CANNOT_OPEN);
}

TEST_F(BmpSave, ExistingFileIsReplaced)
{
    const std::string name = write_file("old.bmp", bytes(5000, 0x55));
    open_new_buffer(24, 2, 1);
    ASSERT_EQ(ras_save_bmp(0, 1, 0, 0, 24, name.c_str()), 0);
    // Two 24-bit pixels make one 6-byte row padded to 8, so the file is 54 + 8 = 62 bytes. That it
    // is smaller than the old 5000 bytes shows the file was truncated, not overwritten in place.
    EXPECT_EQ(read_file(name).size(), 62u);
}

// Round trips through the writer and the reader, one body per buffer depth: what is written and
// read back (palette kept) is what was there, for every bit count the depth is written with.
class BmpRoundTrip : public CodecTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(BmpRoundTrip, PixelsComeBackUnchanged)
{
    const int32_t depth = GetParam();
    struct pass {
        int32_t bits;
        int32_t lowest; // the index values that survive this bit count
        int32_t count;
    };
    // An 8-bit pass only draws indices its bit count maps back unchanged: 10 and 11 for 1 bit, 10
    // to 25 for 4 bits, and all 256 for 8 bits. Deeper buffers are written at 24 bits only.
    const std::vector<pass> passes = depth == 8 ? std::vector<pass>{{1, 10, 2}, {4, 10, 16}, {8, 0, 256}}
                                                : std::vector<pass>{{24, 0, 0}};
    const int32_t width = 13;
    const int32_t height = 3;
    for (const pass& p : passes) {
        const int32_t source = open_new_buffer(depth, width, height);
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) {
                const int32_t n = 37 * x + 101 * y + 5;
                int32_t v = 0;
                switch (depth) {
                case 8: v = p.lowest + n % p.count; break;
                // For 16-bit buffers the test requires 5-6-5 values to survive widening to 24 bits
                // and being cut back to their top bits.
                case 16: v = (n * 2654435761u) & 0xFFFF; break;
                default: v = static_cast<int32_t>((n * 2654435761u) & 0xFFFFFF); break;
                }
                ras_set_color(v);
                ras_point(x, y);
            }
        // Captures the pixels before saving, so the comparison after loading does not depend on
        // the writer.
        const auto written = pixels(width, height);
        const std::string name = path("trip" + std::to_string(p.bits) + ".bmp");
        ASSERT_EQ(ras_save_bmp(0, width - 1, 0, height - 1, p.bits, name.c_str()), 0);
        const int32_t target = open_new_buffer(depth, width, height);
        ASSERT_EQ(ras_load_bmp(name.c_str(), RAS_BMP_KEEP_PALETTE), 0);
        EXPECT_EQ(pixels(width, height), written) << p.bits << " bits";
        // Both buffers of a pass are released before the next pass opens two new ones.
        ReleaseBuffer(source);
        ras_free_buffer(target);
    }
}

TEST_P(BmpRoundTrip, InnerRectangleLandsAtTheOrigin)
{
    const int32_t depth = GetParam();
    open_new_buffer(depth, 6, 5);
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 6; ++x) {
            // The 8-bit index is 10 * y + x, so (2, 1) holds 12 and (4, 3) holds 34. Other depths
            // repeat that number in each byte, masked to the buffer's width.
            ras_set_color(depth == 8 ? 10 * y + x : 0x010101 * (10 * y + x) & (depth == 16 ? 0xFFFF : 0xFFFFFF));
            ras_point(x, y);
        }
    const int32_t expected_first = ras_get_pixel(2, 1);
    const int32_t expected_last = ras_get_pixel(4, 3);
    const std::string name = path("inner.bmp");
    // Columns 2 to 4 and rows 1 to 3 make a 3 by 3 file, which must load with (2, 1) at the origin
    // and (4, 3) at (2, 2).
    ASSERT_EQ(ras_save_bmp(2, 4, 1, 3, depth == 8 ? 8 : 24, name.c_str()), 0);
    open_new_buffer(depth, 3, 3);
    ASSERT_EQ(ras_load_bmp(name.c_str(), RAS_BMP_KEEP_PALETTE), 0);
    EXPECT_EQ(ras_get_pixel(0, 0), expected_first);
    EXPECT_EQ(ras_get_pixel(2, 2), expected_last);
}

INSTANTIATE_TEST_SUITE_P(AllDepths, BmpRoundTrip, ::testing::Values(8, 16, 24, 32), depth_name);

} // namespace
