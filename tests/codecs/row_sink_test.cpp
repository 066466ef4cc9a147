// Loading through a row sink: the rows a sink receives are exactly what a cleared buffer of the
// sink's size receives from the plain loader, for every layout and depth, including the colour
// reduction of an 8-bit picture (counted over the area and renumbered through the sink) and the
// rows and columns a picture leaves uncovered.

#include "raster/codecs/bmp.h"
#include "raster/codecs/pcx.h"
#include "tests/codecs/CodecTestSupport.h"


namespace {

// The index of pixel (x, y) in the 8-bit pictures: every index once, then a skewed pattern, so
// that more than 236 colours are used with unequal counts and the reduction has work to do.
uint8_t pattern_index(int32_t x, int32_t y, int32_t width)
{
    const int32_t i = y * width + x;
    return static_cast<uint8_t>(i < 256 ? i : (x * x + 3 * y) % 97);
}

bytes pattern_bmp8(int32_t width, int32_t height)
{
    std::vector<std::vector<uint32_t>> rows;
    for (int32_t y = 0; y < height; ++y) {
        rows.emplace_back();
        for (int32_t x = 0; x < width; ++x)
            rows.back().push_back(pattern_index(x, y, width));
    }
    return bmp_file({.width = width, .height = height, .bits = 8, .rows = rows, .palette = distinct_colours(256)});
}

bytes pattern_bmp24(int32_t width, int32_t height)
{
    std::vector<std::vector<uint32_t>> rows;
    for (int32_t y = 0; y < height; ++y) {
        rows.emplace_back();
        for (int32_t x = 0; x < width; ++x)
            rows.back().push_back(static_cast<uint32_t>(x * 0x10203 + y * 0x30201 + 0x405060));
    }
    return bmp_file({.width = width, .height = height, .bits = 24, .rows = rows});
}

// Run-length coded PCX bytes: values of 0xC0 and up go as runs of one.
void put_pcx_byte(bytes& out, uint8_t value)
{
    if (value >= 0xC0)
        out.push_back(0xC1);
    out.push_back(value);
}

bytes pattern_pcx8(int32_t width, int32_t height, int32_t xmin, int32_t ymin)
{
    bytes data;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            put_pcx_byte(data, pattern_index(x, y, width));
    return concat({pcx_header({.xmin = xmin, .ymin = ymin, .xmax = xmin + width - 1, .ymax = ymin + height - 1,
                               .bytes_per_line = width}),
                   data, pcx_palette_block(distinct_colours(256))});
}

bytes pattern_pcx24(int32_t width, int32_t height)
{
    bytes data;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t plane = 0; plane < 3; ++plane)
            for (int32_t x = 0; x < width; ++x)
                put_pcx_byte(data, static_cast<uint8_t>(x * 11 + y * 5 + plane * 70));
    return concat({pcx_header({.xmax = width - 1, .ymax = height - 1, .planes = 3, .bytes_per_line = width}), data});
}

struct sink_case {
    const char* name;
    bool pcx;
    int32_t flags;
    bytes file;
    int32_t area_width, area_height;  // multiples of 4, so a buffer of this size has no padding
    bool direct_colour = false;       // refused at 8 bits, by a buffer and a sink alike
};

std::vector<sink_case> sink_cases()
{
    // A 16 x 3, 8-bit RLE picture: runs, a delta that jumps right and up, and the end code.
    const bytes rle = bmp_file({.width = 16, .height = 3, .bits = 8, .palette = distinct_colours(40), .compression = 1,
                                .data = {4, 7, 3, 30, 0, 0, 2, 9, 0, 2, 5, 1, 3, 12, 0, 1}});
    std::vector<std::vector<uint32_t>> nibbles;
    for (int32_t y = 0; y < 5; ++y) {
        nibbles.emplace_back();
        for (int32_t x = 0; x < 7; ++x)
            nibbles.back().push_back(static_cast<uint32_t>((x + 3 * y) % 16));
    }
    return {
        {"8-bit BMP", false, 0, pattern_bmp8(32, 12), 32, 12},
        {"8-bit BMP in a larger area", false, 0, pattern_bmp8(30, 11), 36, 16},
        {"8-bit BMP, palette kept", false, RAS_BMP_KEEP_PALETTE, pattern_bmp8(32, 12), 32, 12},
        {"24-bit BMP", false, 0, pattern_bmp24(13, 7), 16, 8, true},
        {"24-bit BMP cut by a smaller area", false, 0, pattern_bmp24(13, 7), 8, 4, true},
        {"top-down 4-bit BMP", false, 0,
         bmp_file({.width = 7, .height = -5, .bits = 4, .rows = nibbles, .palette = distinct_colours(16)}), 8, 8},
        {"RLE8 BMP", false, 0, rle, 16, 4},
        {"256-colour PCX", true, 0, pattern_pcx8(32, 12, 0, 0), 32, 12},
        {"256-colour PCX, palette kept", true, RAS_PCX_KEEP_PALETTE, pattern_pcx8(32, 12, 0, 0), 32, 12},
        {"PCX window away from the origin", true, 0, pattern_pcx8(20, 6, 3, 2), 24, 12},
        {"PCX window at the origin by request", true, RAS_PCX_AT_ORIGIN, pattern_pcx8(20, 6, 3, 2), 20, 8},
        {"24-bit PCX", true, 0, pattern_pcx24(9, 5), 12, 8, true},
    };
}

// What a sink received: each row once, renumbered when asked.
struct received {
    int32_t row_bytes = 0;
    std::vector<bytes> rows;
    std::vector<int32_t> deliveries;

    static void take_row(void* context, int32_t y, const uint8_t* pixels)
    {
        auto& r = *static_cast<received*>(context);
        r.rows[static_cast<std::size_t>(y)].assign(pixels, pixels + r.row_bytes);
        ++r.deliveries[static_cast<std::size_t>(y)];
    }

    static void renumber(void* context, const uint8_t* new_index)
    {
        for (bytes& row : static_cast<received*>(context)->rows)
            for (uint8_t& p : row)
                p = new_index[p];
    }
};

class RowSink : public CodecTest {
protected:
    int32_t load(const sink_case& c, const std::string& name, const ras_row_sink* sink)
    {
        if (c.pcx)
            return sink ? ras_load_pcx_to(name.c_str(), c.flags, *sink) : ras_load_pcx(name.c_str(), c.flags);
        return sink ? ras_load_bmp_to(name.c_str(), c.flags, *sink) : ras_load_bmp(name.c_str(), c.flags);
    }
};

TEST_F(RowSink, ASinkReceivesWhatAClearedBufferOfItsSizeReceives)
{
    for (const sink_case& c : sink_cases()) {
        const std::string name = write_file("picture", c.file);
        for (int32_t depth : {8, 16, 24, 32}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(depth) + " bits");
            const int32_t row_bytes = c.area_width * depth / 8;

            TearDown();
            SetUp();
            open_new_buffer(depth, c.area_width, c.area_height);
            const int32_t buffer_result = load(c, name, nullptr);
            std::vector<bytes> expected;
            for (int32_t y = 0; y < c.area_height; ++y)
                expected.emplace_back(ras_row_address(y), ras_row_address(y) + row_bytes);
            const auto expected_palette = palette();

            TearDown();
            SetUp();
            open_new_buffer(depth, 1, 1);
            received got;
            got.row_bytes = row_bytes;
            got.rows.resize(static_cast<std::size_t>(c.area_height));
            got.deliveries.resize(static_cast<std::size_t>(c.area_height));
            ras_row_sink sink;
            sink.width = c.area_width;
            sink.height = c.area_height;
            sink.context = &got;
            sink.take_row = received::take_row;
            sink.renumber = received::renumber;
            ASSERT_EQ(load(c, name, &sink), buffer_result);
            const int32_t refused = c.pcx ? int32_t{RAS_PCX_UNSUPPORTED} : int32_t{RAS_BMP_UNSUPPORTED};
            EXPECT_EQ(buffer_result, c.direct_colour && depth == 8 ? refused : 0);
            if (buffer_result != 0)
                continue;
            EXPECT_EQ(got.deliveries, std::vector<int32_t>(static_cast<std::size_t>(c.area_height), 1));
            EXPECT_EQ(got.rows, expected);
            EXPECT_EQ(palette(), expected_palette);
            EXPECT_EQ(ras_get_pixel(0, 0), 0) << "the active buffer holds no picture pixel";
        }
    }
}

TEST_F(RowSink, AnAreaNoBufferCouldHaveIsRefusedBeforeAnyRow)
{
    const std::string bmp = write_file("p.bmp", pattern_bmp24(4, 4));
    const std::string pcx = write_file("p.pcx", pattern_pcx24(4, 4));
    open_new_buffer(24, 1, 1);
    int32_t taken = 0;
    for (const auto& [width, height] : {std::pair{0, 4}, {4, 0}, {-3, 4}, {16385, 4}}) {
        ras_row_sink sink;
        sink.width = width;
        sink.height = height;
        sink.context = &taken;
        sink.take_row = [](void* context, int32_t, const uint8_t*) { ++*static_cast<int32_t*>(context); };
        EXPECT_EQ(ras_load_bmp_to(bmp.c_str(), 0, sink), RAS_CODEC_BAD_RECTANGLE) << width << " x " << height;
        EXPECT_EQ(ras_load_pcx_to(pcx.c_str(), 0, sink), RAS_CODEC_BAD_RECTANGLE) << width << " x " << height;
        EXPECT_FALSE(std::string(ras_codec_failure_reason()).empty());
    }
    EXPECT_EQ(taken, 0) << "no row was handed over";
}

} // namespace
