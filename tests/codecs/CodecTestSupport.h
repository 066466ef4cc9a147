#pragma once
// Shared set-up for the codec tests: a fresh engine with the default palette per test, a scratch
// folder for the files, buffers made and opened in one call, pixels and palette entries read
// back, and small builders that lay out PCX files byte by byte as the format describes them
// (independently of the codecs under test; BMP files come from tests/support/BmpFile.h).

#include "raster/raster.h"
#include "tests/support/BmpFile.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using test_support::append_u16;
using test_support::append_u32;
using test_support::bmp_file;
using test_support::bmp_layout;
using test_support::bytes;
using test_support::colour;
using test_support::depth_name;

namespace test_support {
// Found by argument-dependent lookup when GoogleTest prints a colour.
inline std::ostream& operator<<(std::ostream& out, const colour& c)
{
    return out << "(" << c.red << "," << c.green << "," << c.blue << ")";
}
} // namespace test_support

class CodecTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ras_init();
        ras_delete_palette(ras_make_default_palette());
    }

    void TearDown() override { ras_shutdown(); }

    std::string path(const std::string& name) const { return folder_.path(name); }

    std::string write_file(const std::string& name, const bytes& content) const
    {
        const std::string full = path(name);
        std::ofstream out(full, std::ios::binary);
        out.write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));
        return full;
    }

    static bytes read_file(const std::string& full)
    {
        std::ifstream in(full, std::ios::binary);
        return bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // Makes a buffer of the depth, opens it and gives 8-bit buffers the colour table.
    static int32_t open_new_buffer(int32_t depth, int32_t width, int32_t height)
    {
        const int32_t handle = test_support::open_new_buffer(depth, width, height);
        ras_refresh_colors();
        return handle;
    }

    // Sets every pixel of the active buffer to value.
    static void fill(int32_t value)
    {
        ras_set_color(value);
        ras_fill_buffer();
    }

    // The active buffer's pixels, row by row, columns 0 .. width - 1.
    static std::vector<std::vector<int32_t>> pixels(int32_t width, int32_t height)
    {
        std::vector<std::vector<int32_t>> rows(static_cast<std::size_t>(height));
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                rows[static_cast<std::size_t>(y)].push_back(ras_get_pixel(x, y));
        return rows;
    }

    static colour entry(int32_t index)
    {
        colour c{};
        ras_get_rgb(index, &c.red, &c.green, &c.blue);
        return c;
    }

    static std::array<colour, 256> palette()
    {
        std::array<colour, 256> all{};
        for (int32_t i = 0; i < 256; ++i)
            all[static_cast<std::size_t>(i)] = entry(i);
        return all;
    }

    // The colour of pixel (x, y) of the active buffer of the given depth.
    static colour colour_at(int32_t depth, int32_t x, int32_t y)
    {
        const int32_t v = ras_get_pixel(x, y);
        if (depth == 8)
            return entry(v);
        if (depth == 16)
            return colour{((v >> 11) & 31) << 3, ((v >> 5) & 63) << 2, (v & 31) << 3};
        return colour{(v >> 16) & 255, (v >> 8) & 255, v & 255};
    }

private:
    test_support::temp_folder folder_{"codecs"};
};

inline uint32_t u16_at(const bytes& b, std::size_t at)
{
    return static_cast<uint32_t>(b.at(at)) | (static_cast<uint32_t>(b.at(at + 1)) << 8);
}

inline uint32_t u32_at(const bytes& b, std::size_t at)
{
    return u16_at(b, at) | (u16_at(b, at + 2) << 16);
}

// A 128-byte PCX header: manufacturer 10, the encoding (1: run-length coded), the window,
// resolution 72, the 16 header triples, planes, bytes per line and palette information 1.
struct pcx_layout {
    int32_t version = 5;
    int32_t encoding = 1;
    int32_t bits = 8;
    int32_t xmin = 0;
    int32_t ymin = 0;
    int32_t xmax = 0;
    int32_t ymax = 0;
    std::vector<colour> header_palette; // up to 16
    int32_t planes = 1;
    int32_t bytes_per_line = 0;
};

inline bytes pcx_header(const pcx_layout& layout)
{
    bytes h = {10, static_cast<uint8_t>(layout.version), static_cast<uint8_t>(layout.encoding), static_cast<uint8_t>(layout.bits)};
    append_u16(h, static_cast<uint32_t>(layout.xmin));
    append_u16(h, static_cast<uint32_t>(layout.ymin));
    append_u16(h, static_cast<uint32_t>(layout.xmax));
    append_u16(h, static_cast<uint32_t>(layout.ymax));
    append_u16(h, 72);
    append_u16(h, 72);
    for (int32_t i = 0; i < 16; ++i) {
        const colour c = i < static_cast<int32_t>(layout.header_palette.size()) ? layout.header_palette[static_cast<std::size_t>(i)] : colour{};
        h.push_back(static_cast<uint8_t>(c.red));
        h.push_back(static_cast<uint8_t>(c.green));
        h.push_back(static_cast<uint8_t>(c.blue));
    }
    h.push_back(0);
    h.push_back(static_cast<uint8_t>(layout.planes));
    append_u16(h, static_cast<uint32_t>(layout.bytes_per_line));
    append_u16(h, 1);
    h.resize(128, 0);
    return h;
}

// The 769-byte palette block: marker 12, then 256 triples.
inline bytes pcx_palette_block(const std::vector<colour>& colours, uint8_t marker = 12)
{
    bytes block = {marker};
    for (int32_t i = 0; i < 256; ++i) {
        const colour c = i < static_cast<int32_t>(colours.size()) ? colours[static_cast<std::size_t>(i)] : colour{};
        block.push_back(static_cast<uint8_t>(c.red));
        block.push_back(static_cast<uint8_t>(c.green));
        block.push_back(static_cast<uint8_t>(c.blue));
    }
    return block;
}

inline bytes concat(std::initializer_list<bytes> parts)
{
    bytes all;
    for (const bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The first n entries of the shared distinct palette.
inline std::vector<colour> distinct_colours(int32_t n)
{
    const auto palette = test_support::distinct_palette();
    std::vector<colour> c;
    for (int32_t i = 0; i < n; ++i) {
        const test_support::rgb& e = palette[static_cast<std::size_t>(i)];
        c.push_back(colour{e.red, e.green, e.blue});
    }
    return c;
}
