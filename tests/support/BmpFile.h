#pragma once
// BMP files laid out byte by byte as the format describes them, independently of the codecs under
// test. Free of any test framework, so GoogleTest and Qt Test programs both use it.

#include <cstdint>
#include <vector>

namespace test_support {

using bytes = std::vector<uint8_t>;

struct colour {
    int32_t red;
    int32_t green;
    int32_t blue;
    bool operator==(const colour&) const = default;
};

// Little-endian fields appended to a byte vector.
inline void append_u16(bytes& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

inline void append_u32(bytes& out, uint32_t v)
{
    append_u16(out, v);
    append_u16(out, v >> 16);
}

// A BMP file. rows are in FILE order (bottom row first unless height is negative); each pixel is
// an index (1, 4, 8 bits), 0xRRGGBB (24 bits) or the pixel's 16 or 32 bits as stored. palette
// entries are colours, written as 3-byte entries for a core header (header_size 12) and 4-byte
// ones otherwise. gap adds bytes between the colour table and the pixel data (the pixel data
// offset covers them). masks are written at offset 54: inside a header of 52 bytes or more,
// otherwise right after the header (before the colour table). data, when not empty, is the pixel
// data as it stands (run-length codes) and rows are not used. pixels_per_metre and colours_used
// fill those header fields of a header of 40 bytes or more.
struct bmp_layout {
    int32_t width = 0;
    int32_t height = 0;
    int32_t bits = 8;
    std::vector<std::vector<uint32_t>> rows;
    std::vector<colour> palette;
    uint32_t header_size = 40;
    uint32_t compression = 0;
    uint32_t gap = 0;
    std::vector<uint32_t> masks;
    std::vector<uint8_t> data;
    uint32_t pixels_per_metre = 0;
    uint32_t colours_used = 0;
};

inline bytes bmp_file(const bmp_layout& layout)
{
    const bool core = layout.header_size == 12;
    bytes pixels = layout.data;
    for (const auto& row : layout.data.empty() ? layout.rows : std::vector<std::vector<uint32_t>>{}) {
        bytes packed;
        if (layout.bits == 16 || layout.bits == 32) {
            for (uint32_t p : row) {
                for (int32_t b = 0; b < layout.bits / 8; ++b)
                    packed.push_back(static_cast<uint8_t>(p >> (8 * b)));
            }
        } else if (layout.bits == 24) {
            for (uint32_t p : row) {
                packed.push_back(static_cast<uint8_t>(p));
                packed.push_back(static_cast<uint8_t>(p >> 8));
                packed.push_back(static_cast<uint8_t>(p >> 16));
            }
        } else {
            const int32_t per_byte = 8 / layout.bits;
            packed.assign((row.size() + static_cast<std::size_t>(per_byte) - 1) / static_cast<std::size_t>(per_byte), 0);
            for (std::size_t x = 0; x < row.size(); ++x) {
                const int32_t shift = 8 - layout.bits * (static_cast<int32_t>(x % static_cast<std::size_t>(per_byte)) + 1);
                packed[x / static_cast<std::size_t>(per_byte)] |= static_cast<uint8_t>(row[x] << shift);
            }
        }
        while (packed.size() % 4 != 0)
            packed.push_back(0);
        pixels.insert(pixels.end(), packed.begin(), packed.end());
    }
    bytes in_header_masks;
    bytes table;
    for (uint32_t m : layout.masks)
        append_u32(layout.header_size >= 52 ? in_header_masks : table, m);
    for (const colour& c : layout.palette) {
        table.push_back(static_cast<uint8_t>(c.blue));
        table.push_back(static_cast<uint8_t>(c.green));
        table.push_back(static_cast<uint8_t>(c.red));
        if (!core)
            table.push_back(0);
    }
    table.insert(table.end(), layout.gap, 0xEE);
    const uint32_t offset = 14 + layout.header_size + static_cast<uint32_t>(table.size());
    bytes file = {'B', 'M'};
    append_u32(file, offset + static_cast<uint32_t>(pixels.size()));
    append_u32(file, 0);
    append_u32(file, offset);
    append_u32(file, layout.header_size);
    if (core) {
        append_u16(file, static_cast<uint32_t>(layout.width));
        append_u16(file, static_cast<uint32_t>(layout.height));
        append_u16(file, 1);
        append_u16(file, static_cast<uint32_t>(layout.bits));
    } else {
        append_u32(file, static_cast<uint32_t>(layout.width));
        append_u32(file, static_cast<uint32_t>(layout.height));
        append_u16(file, 1);
        append_u16(file, static_cast<uint32_t>(layout.bits));
        append_u32(file, layout.compression);
        append_u32(file, static_cast<uint32_t>(pixels.size()));
        if (layout.header_size >= 40) {
            append_u32(file, layout.pixels_per_metre);
            append_u32(file, layout.pixels_per_metre);
            append_u32(file, layout.colours_used);
        }
        if (!in_header_masks.empty()) {
            file.resize(54, 0);
            file.insert(file.end(), in_header_masks.begin(), in_header_masks.end());
        }
        while (file.size() < 14 + layout.header_size)
            file.push_back(0);
    }
    file.insert(file.end(), table.begin(), table.end());
    file.insert(file.end(), pixels.begin(), pixels.end());
    return file;
}

} // namespace test_support
