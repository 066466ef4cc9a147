// The BMP reader and writer.
//
// Layout of a file: a 14-byte file header ("BM", file size, reserved, pixel data offset), then
// the bitmap header (its first field is its size: 12 for the core form with 16-bit width and
// height and 3-byte colour entries; anything else is an info header with 32-bit signed width and
// height and 4-byte entries), then the colour table, then the rows, each padded to 4 bytes.
// The colour table fills everything between the bitmap header and the pixel data, so the pixel
// data offset sizes it and the rows begin where it ends.
//
// The compression field names how the rows are stored: 0 as they are; 1 and 2 run-length coded
// (8 and 4 bits per pixel); 3 (and 6, which adds an alpha mask) 16- or 32-bit pixels whose red,
// green and blue lie under three bit masks. The masks follow a 40-byte header as three 32-bit
// fields and are part of any longer one, at offset 54 of the file either way. 16- and 32-bit
// pixels without masks are 5-5-5 and 8-8-8.

#include "raster/codecs/bmp.h"

#include "raster/RasterState.h"
#include "raster/codecs/ByteOrder.h"
#include "raster/codecs/FileState.h"
#include "raster/codecs/RowConvert.h"
#include "raster/codecs/RowInput.h"
#include "raster/codecs/RowOutput.h"
#include "raster/raster.h"

#include <algorithm>
#include <bit>
#include <cstring>

using namespace codec_internal;
using raster_internal::state;

namespace {

constexpr int32_t kFileHeaderBytes = 14;
constexpr int32_t kCoreHeaderBytes = 12;
constexpr int32_t kHeaderQueryBytes = 54;
constexpr int64_t kOs2HeaderBytes = 64; // its compression 3 and 4 mean Huffman and 24-bit RLE

enum : uint32_t {
    kRgb = 0,
    kRle8 = 1,
    kRle4 = 2,
    kBitfields = 3,
    kJpeg = 4,
    kPng = 5,
    kAlphaBitfields = 6,
};

bool has_signature(const uint8_t* bytes)
{
    return bytes[0] == 'B' && bytes[1] == 'M';
}

// What the loader needs to know about a file, every field checked.
struct bmp_layout {
    bool core = false;
    int64_t header_size = 0;
    int64_t palette_bytes = 0; // bytes between the bitmap header and the pixel data
    int64_t pixel_offset = 0;  // where the pixel data begins in the file
    int32_t entry_bytes = 4;   // 3 in a core header's colour table
    int32_t entries = 0;       // colour entries used, at most 256
    int32_t bits = 1;          // 1, 4, 8, 16, 24 or 32
    uint32_t compression = kRgb; // kRgb, kRle8, kRle4 or kBitfields
    uint32_t masks[3] = {};    // red, green, blue of 16- and 32-bit pixels
    int32_t width = 0;
    int64_t rows = 0;
    bool top_down = false;
    int32_t row_bytes = 0;     // padded to a multiple of 4; 0 for run-length coded rows
};

int32_t padded_row_bytes(int32_t bits, int32_t width)
{
    int32_t bytes = width; // 8 bits
    if (bits == 1)
        bytes = (width + 7) / 8;
    else if (bits == 4)
        bytes = (width + 1) / 2;
    else if (bits == 16)
        bytes = width * 2;
    else if (bits == 24)
        bytes = width * 3;
    else if (bits == 32)
        bytes = width * 4;
    return (bytes + 3) & ~3;
}

// A usable mask is one run of set bits inside the pixel.
bool mask_is_usable(uint32_t mask, int32_t bits)
{
    if (mask == 0 || (bits == 16 && mask > 0xFFFF))
        return false;
    const uint32_t low_cleared = mask >> __builtin_ctz(mask);
    return (low_cleared & (low_cleared + 1)) == 0;
}

// Takes the compression and, for 16- and 32-bit pixels, the masks. The refusals of formats the
// engine does not read come before those of damaged fields.
int32_t read_compression(const uint8_t* bytes, std::size_t have, bmp_layout& out)
{
    const bool has_compression = !out.core && out.header_size >= 20;
    // Only the field's low byte names the compression.
    const uint32_t compression = has_compression ? (get_u32(bytes + 30) & 0xFF) : kRgb;
    if (compression == kJpeg || compression == kPng)
        return finish(RAS_BMP_COMPRESSED, "BMP files holding a JPEG or PNG picture cannot be read.");
    if (compression > kAlphaBitfields || (out.header_size == kOs2HeaderBytes && compression >= kBitfields))
        return finish(RAS_BMP_COMPRESSED, "This kind of BMP compression cannot be read.");
    const bool packed = out.bits == 16 || out.bits == 32;
    const bool masked = compression == kBitfields || compression == kAlphaBitfields;
    if ((compression == kRle8 && out.bits != 8) || (compression == kRle4 && out.bits != 4) || (masked && !packed))
        return finish(RAS_CODEC_BAD_HEADER, "The picture's compression does not suit its bits per pixel.");
    out.compression = masked ? kBitfields : compression;
    if (!packed)
        return RAS_CODEC_DONE;
    if (!masked) {
        const uint32_t defaults16[3] = {0x7C00, 0x03E0, 0x001F};
        const uint32_t defaults32[3] = {0xFF0000, 0x00FF00, 0x0000FF};
        std::memcpy(out.masks, out.bits == 16 ? defaults16 : defaults32, sizeof out.masks);
        return RAS_CODEC_DONE;
    }
    // Masks after a short header take the first bytes before the pixel data.
    const int64_t after_header = kFileHeaderBytes + out.header_size;
    const int64_t masks_at = out.header_size >= 52 ? 54 : after_header;
    const int64_t mask_bytes = compression == kAlphaBitfields ? 16 : 12;
    if (masks_at == after_header && out.palette_bytes < mask_bytes)
        return finish(RAS_CODEC_BAD_HEADER, "The picture's colour masks are missing.");
    if (have < static_cast<std::size_t>(masks_at + 12))
        return finish(RAS_CODEC_TRUNCATED, "The file ends inside its header.");
    for (int32_t i = 0; i < 3; ++i)
        out.masks[i] = get_u32(bytes + masks_at + 4 * i);
    const bool overlap = (out.masks[0] & out.masks[1]) != 0 || (out.masks[0] & out.masks[2]) != 0 ||
                         (out.masks[1] & out.masks[2]) != 0;
    if (overlap || !mask_is_usable(out.masks[0], out.bits) || !mask_is_usable(out.masks[1], out.bits) ||
        !mask_is_usable(out.masks[2], out.bits))
        return finish(RAS_CODEC_BAD_HEADER, "The picture's colour masks are not single runs of bits that stay apart.");
    return RAS_CODEC_DONE;
}

// Reads and checks the header held in bytes[0..have). The refusals that name a format the engine
// does not read come first, then the checks that keep damaged fields from steering the loader.
int32_t read_layout(const uint8_t* bytes, std::size_t have, int32_t buffer_depth, bmp_layout& out)
{
    if (have < 2 || !has_signature(bytes))
        return finish(RAS_BMP_NOT_BMP, "The file is not a BMP picture.");
    if (have < 18)
        return finish(RAS_CODEC_TRUNCATED, "The file ends inside its header.");
    out.header_size = get_u32(bytes + 14);
    out.core = out.header_size == kCoreHeaderBytes;
    if (!out.core && out.header_size < 16)
        return finish(RAS_CODEC_BAD_HEADER, "The picture's header is too short to describe it.");
    // An info header shorter than 20 bytes (an old short form) has no compression field.
    const bool has_compression = !out.core && out.header_size >= 20;
    const std::size_t needed = out.core ? 26 : (has_compression ? 34 : 30);
    if (have < needed)
        return finish(RAS_CODEC_TRUNCATED, "The file ends inside its header.");

    const uint32_t bit_count = get_u16(bytes + (out.core ? 24 : 28));
    const bool known_bits = bit_count == 4 || bit_count == 8 || bit_count == 16 || bit_count == 24 || bit_count == 32;
    out.bits = known_bits ? static_cast<int32_t>(bit_count) : 1;
    out.pixel_offset = get_u32(bytes + 10);
    out.palette_bytes = out.pixel_offset - kFileHeaderBytes - out.header_size;
    if (const int32_t refused = read_compression(bytes, have, out); refused != RAS_CODEC_DONE)
        return refused;
    if (out.bits > 8 && buffer_depth == 8)
        return finish(RAS_BMP_UNSUPPORTED, "A picture of more than 256 colours cannot be read into an 8-bit sprite.");

    int64_t width = 0;
    int64_t height = 0;
    if (out.core) {
        width = get_u16(bytes + 18);
        height = get_u16(bytes + 20);
    } else {
        width = get_i32(bytes + 18);
        height = get_i32(bytes + 22);
    }
    if (width <= 0 || height == 0)
        return finish(RAS_CODEC_BAD_HEADER, "The picture's width or height is zero or negative.");
    if (width > RAS_CODEC_MAX_ROW_PIXELS)
        return finish(RAS_CODEC_TOO_WIDE, "The picture is wider than 16384 pixels.");
    out.width = static_cast<int32_t>(width);
    out.top_down = height < 0;
    out.rows = height < 0 ? -height : height;

    if (out.palette_bytes < 0)
        return finish(RAS_CODEC_BAD_HEADER, "The picture's pixel data would begin inside its header.");
    out.entry_bytes = out.core ? 3 : 4;
    out.entries = static_cast<int32_t>(std::min<int64_t>(out.palette_bytes / out.entry_bytes, 256));
    const bool run_length = out.compression == kRle8 || out.compression == kRle4;
    out.row_bytes = run_length ? 0 : padded_row_bytes(out.bits, out.width);
    return RAS_CODEC_DONE;
}

// Reads the layout's colour entries from the open file into rgb as triples red, green, blue.
// False if the file ends first.
bool read_colour_table(const bmp_layout& layout, uint8_t* rgb)
{
    const std::size_t bytes = static_cast<std::size_t>(layout.entries) * layout.entry_bytes;
    if (!seek_to(kFileHeaderBytes + layout.header_size) || read_bytes(files.row, bytes) != bytes)
        return false;
    for (int32_t i = 0; i < layout.entries; ++i) {
        const uint8_t* entry = files.row + i * layout.entry_bytes;
        rgb[3 * i] = entry[2];
        rgb[3 * i + 1] = entry[1];
        rgb[3 * i + 2] = entry[0];
    }
    return true;
}

// Sources: where column x of a BMP row is found.
struct bmp_bits1 {
    static uint8_t at(const row_job& job, int32_t x)
    {
        return static_cast<uint8_t>(((job.src[x >> 3] >> (7 - (x & 7))) & 1) + job.index_add);
    }
};

struct bmp_bits4 {
    static uint8_t at(const row_job& job, int32_t x)
    {
        const uint8_t byte = job.src[x >> 1];
        return static_cast<uint8_t>(((x & 1) ? (byte & 15) : (byte >> 4)) + job.index_add);
    }
};

struct bmp_bits8 {
    static uint8_t at(const row_job& job, int32_t x) { return job.src[x]; }
};

// An index byte of a run-length coded 4-bit picture, moved up like the pixels of a 1- or 4-bit one.
struct bmp_index_byte {
    static uint8_t at(const row_job& job, int32_t x) { return static_cast<uint8_t>(job.src[x] + job.index_add); }
};

inline rgb unpack(const row_job& job, uint32_t pixel)
{
    const packed_channel* c = job.channels;
    return rgb{c[0].to8[(pixel >> c[0].shift) & 255], c[1].to8[(pixel >> c[1].shift) & 255],
               c[2].to8[(pixel >> c[2].shift) & 255]};
}

struct bmp_packed16 {
    static rgb at(const row_job& job, int32_t x) { return unpack(job, get_u16(job.src + 2 * x)); }
};

struct bmp_packed32 {
    static rgb at(const row_job& job, int32_t x) { return unpack(job, get_u32(job.src + 4 * x)); }
};

// The channel under mask: its top 8 bits when it is wider, otherwise all of it widened so that
// 0 stays 0 and the largest value becomes 255, rounded to the nearest.
packed_channel channel_for(uint32_t mask)
{
    packed_channel c;
    const int32_t low = __builtin_ctz(mask);
    const int32_t width = std::popcount(mask);
    const int32_t kept = std::min(width, 8);
    c.shift = static_cast<uint32_t>(low + width - kept);
    const uint32_t largest = (1u << kept) - 1;
    // The table's index also holds the bits above a narrow channel: they are masked off here,
    // once, rather than for every pixel.
    for (uint32_t v = 0; v < 256; ++v)
        c.to8[v] = static_cast<uint8_t>(((v & largest) * 255 + largest / 2) / largest);
    return c;
}

struct bmp_bits24 {
    static rgb at(const row_job& job, int32_t x)
    {
        const uint8_t* p = job.src + 3 * x;
        return rgb{p[2], p[1], p[0]};
    }
};

void copy_bgr(const row_job& job)
{
    std::memcpy(job.dst, job.src, static_cast<std::size_t>(job.count) * 3);
}

template <class Source>
row_converter colour_converter(int32_t depth_index)
{
    if (depth_index == 1)
        return convert_row<Source, sink16>;
    if (depth_index == 2)
        return convert_row<Source, sink24>;
    return convert_row<Source, sink32_keep_fourth>;
}

// Run-length coded pictures arrive as one index byte per pixel.
row_converter choose_converter(const bmp_layout& layout, int32_t depth_index)
{
    if (layout.compression == kRle4)
        return kIndexedConverters<bmp_index_byte>[depth_index];
    switch (layout.bits) {
    case 1:
        return kIndexedConverters<bmp_bits1>[depth_index];
    case 4:
        return kIndexedConverters<bmp_bits4>[depth_index];
    case 8:
        return depth_index == 0 ? copy_indices : kIndexedConverters<bmp_bits8>[depth_index];
    case 16:
        return colour_converter<bmp_packed16>(depth_index);
    case 32:
        return colour_converter<bmp_packed32>(depth_index);
    default:
        return depth_index == 2 ? copy_bgr : colour_converter<bmp_bits24>(depth_index);
    }
}

// Run-length coded rows: pairs of a count and an index byte (4 bits: two alternating indices),
// or a 0 followed by an escape: 0 ends the row, 1 ends the picture, 2 moves right and up by the
// next two bytes, and 3 or more gives that many indices stored as they are, padded to an even
// number of bytes. Pixels the codes pass over take index 0; indices beyond the row's end are
// dropped, and codes beyond the picture's last row are not read.
class rle_reader {
public:
    rle_reader(const bmp_layout& layout, row_job& job, row_converter convert, row_output& out)
        : layout_(layout), job_(job), convert_(convert), out_(out), four_bits_(layout.compression == kRle4)
    {
        // Only these rows of the picture land in the output.
        const int64_t height = out.height();
        visible_from_ = layout.top_down ? 0 : std::max<int64_t>(0, layout.rows - height);
        visible_to_ = layout.top_down ? std::min(layout.rows, height) : layout.rows;
    }

    // False if the file ends before the picture does.
    bool read()
    {
        std::memset(files.row, 0, static_cast<std::size_t>(layout_.width));
        while (y_ < layout_.rows) {
            const int32_t count = read_byte();
            const int32_t value = read_byte();
            if (value < 0)
                return false;
            if (count > 0) {
                for (int32_t i = 0; i < count; ++i)
                    put(four_bits_ ? ((i & 1) ? value & 15 : value >> 4) : value);
            } else if (value == 0) {
                next_rows(1);
                x_ = 0;
            } else if (value == 1) {
                next_rows(layout_.rows - y_);
            } else if (value == 2) {
                const int32_t right = read_byte();
                const int32_t up = read_byte();
                if (up < 0)
                    return false;
                x_ += right;
                next_rows(up);
            } else if (!read_absolute(value)) {
                return false;
            }
        }
        return true;
    }

private:
    void put(int32_t index)
    {
        if (x_ < layout_.width)
            files.row[x_] = static_cast<uint8_t>(index);
        ++x_;
    }

    bool read_absolute(int32_t count)
    {
        const int32_t bytes = four_bits_ ? (count + 1) / 2 : count;
        for (int32_t i = 0; i < count;) {
            const int32_t byte = read_byte();
            if (byte < 0)
                return false;
            if (four_bits_) {
                put(byte >> 4);
                if (++i < count)
                    put(byte & 15);
                ++i;
            } else {
                put(byte);
                ++i;
            }
        }
        return (bytes & 1) == 0 || read_byte() >= 0;
    }

    // Finishes the current row and the count - 1 rows after it; the column stays.
    void next_rows(int64_t count)
    {
        if (count == 0)
            return;
        store(y_);
        std::memset(files.row, 0, static_cast<std::size_t>(layout_.width));
        const int64_t last = std::min(y_ + count, layout_.rows);
        for (int64_t y = std::max(y_ + 1, visible_from_); y < std::min(last, visible_to_); ++y)
            store(y);
        y_ = last;
    }

    void store(int64_t y)
    {
        if (y < visible_from_ || y >= visible_to_)
            return;
        const auto row = static_cast<int32_t>(layout_.top_down ? y : layout_.rows - 1 - y);
        job_.src = files.row;
        job_.dst = out_.row(row);
        convert_(job_);
        out_.row_done(row);
    }

    const bmp_layout& layout_;
    row_job& job_;
    row_converter convert_;
    row_output& out_;
    bool four_bits_;
    int64_t visible_from_ = 0;
    int64_t visible_to_ = 0;
    int64_t x_ = 0;
    int64_t y_ = 0; // rows in file order
};

// Reads the rows into out. False if the file ends before the last row needed.
bool read_rows(const bmp_layout& layout, row_output& out)
{
    const int32_t area_height = out.height();
    // Rows of the output below a picture shorter than it.
    out.blank_rows(static_cast<int32_t>(std::min<int64_t>(layout.rows, area_height)), area_height);
    row_job job;
    job.count = std::min(layout.width, out.width());
    job.conversion = state.conversion;
    job.index_add = 10;
    packed_channel channels[3];
    if (layout.bits == 16 || layout.bits == 32) {
        for (int32_t i = 0; i < 3; ++i)
            channels[i] = channel_for(layout.masks[i]);
        job.channels = channels;
    }
    const row_converter convert = choose_converter(layout, state.depth_index);
    if (layout.row_bytes == 0) {
        if (!seek_to(layout.pixel_offset))
            return false;
        return rle_reader(layout, job, convert, out).read();
    }

    // Rows are stored bottom-up unless the height was negative. Rows that fall below the output
    // area are not needed: bottom-up, they come first and are passed over; top-down, reading ends
    // before them.
    const int64_t rows_needed = std::min<int64_t>(layout.rows, area_height);
    int64_t start = layout.pixel_offset;
    if (!layout.top_down)
        start += (layout.rows - rows_needed) * layout.row_bytes;
    if (!seek_to(start))
        return false;
    // As many whole rows as the row buffer holds arrive with one read.
    const int64_t batch = static_cast<int64_t>(kRowBufferBytes) / layout.row_bytes;
    for (int64_t first = 0; first < rows_needed; first += batch) {
        const int64_t wanted = std::min(batch, rows_needed - first);
        const std::size_t bytes = static_cast<std::size_t>(wanted * layout.row_bytes);
        const std::size_t got = read_bytes(files.row, bytes);
        const int64_t complete = static_cast<int64_t>(got) / layout.row_bytes;
        for (int64_t k = 0; k < complete; ++k) {
            const int64_t i = first + k;
            const auto row = static_cast<int32_t>(layout.top_down ? i : rows_needed - 1 - i);
            job.src = files.row + k * layout.row_bytes;
            job.dst = out.row(row);
            convert(job);
            out.row_done(row);
        }
        if (got < bytes)
            return false;
    }
    return true;
}

// A picture row of width pixels (as the active depth stores them) as the file stores it, padded,
// into out.
using row_writer = void (*)(const uint8_t* pixels, int32_t width, uint8_t* out);

void write_bits8(const uint8_t* pixels, int32_t width, uint8_t* out)
{
    std::memcpy(out, pixels, static_cast<std::size_t>(width));
}

void write_bits4(const uint8_t* pixels, int32_t width, uint8_t* out)
{
    for (int32_t x = 0; x < width; ++x) {
        const uint8_t nibble = static_cast<uint8_t>((pixels[x] - 10) & 15);
        if (x & 1)
            out[x >> 1] = static_cast<uint8_t>(out[x >> 1] | nibble);
        else
            out[x >> 1] = static_cast<uint8_t>(nibble << 4);
    }
}

void write_bits1(const uint8_t* pixels, int32_t width, uint8_t* out)
{
    for (int32_t x = 0; x < width; ++x) {
        const uint8_t bit = static_cast<uint8_t>((pixels[x] & 1) << (7 - (x & 7)));
        out[x >> 3] = static_cast<uint8_t>((x & 7) ? (out[x >> 3] | bit) : bit);
    }
}

// 5-6-5 fields widen with the remainder dropped: 31 and 63 become 255.
void write_from16(const uint8_t* pixels, int32_t width, uint8_t* out)
{
    for (int32_t x = 0; x < width; ++x) {
        const uint32_t v = get_u16(pixels + 2 * x);
        out[3 * x] = static_cast<uint8_t>((v & 31) * 255 / 31);
        out[3 * x + 1] = static_cast<uint8_t>(((v >> 5) & 63) * 255 / 63);
        out[3 * x + 2] = static_cast<uint8_t>((v >> 11) * 255 / 31);
    }
}

void write_from24(const uint8_t* pixels, int32_t width, uint8_t* out)
{
    std::memcpy(out, pixels, static_cast<std::size_t>(width) * 3);
}

void write_from32(const uint8_t* pixels, int32_t width, uint8_t* out)
{
    for (int32_t x = 0; x < width; ++x) {
        out[3 * x] = pixels[4 * x];
        out[3 * x + 1] = pixels[4 * x + 1];
        out[3 * x + 2] = pixels[4 * x + 2];
    }
}

row_writer choose_writer(int32_t bits, int32_t depth_index)
{
    switch (bits) {
    case 1:
        return write_bits1;
    case 4:
        return write_bits4;
    case 8:
        return write_bits8;
    default:
        return depth_index == 1 ? write_from16 : depth_index == 2 ? write_from24 : write_from32;
    }
}

// The header written before every picture, filled in for each file.
uint8_t header_template[54] = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40, 0, 0, 0, 0, 0, 0, 0,
                               0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                               0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

} // namespace

int32_t ras_bmp_header(const char* name, uint8_t* header)
{
    if (!open_for_reading(name))
        return -1;
    file_closer closer;
    if (header == nullptr || read_bytes(header, kHeaderQueryBytes) != kHeaderQueryBytes || !has_signature(header))
        return -2;
    return 0;
}

int32_t ras_bmp_dimensions(const uint8_t* header, int32_t* width, int32_t* height)
{
    int32_t w = -1;
    int32_t h = -1;
    if (header != nullptr && has_signature(header)) {
        if (get_u32(header + 14) == kCoreHeaderBytes) {
            w = static_cast<int32_t>(get_u16(header + 18));
            h = static_cast<int32_t>(get_u16(header + 20));
        } else {
            w = get_i32(header + 18);
            h = get_i32(header + 22);
            if (h < 0 && h != INT32_MIN)
                h = -h;
        }
    }
    if (width != nullptr)
        *width = w;
    if (height != nullptr)
        *height = h;
    return 0;
}

int32_t ras_bmp_info_of(const char* name, ras_bmp_info* info)
{
    if (info == nullptr)
        return finish(RAS_BMP_CANNOT_OPEN, "There is nowhere to report the picture.");
    if (!open_for_reading(name))
        return finish(RAS_BMP_CANNOT_OPEN, file_failure());
    file_closer closer;
    refill();
    bmp_layout layout;
    if (const int32_t refused = read_layout(files.io, files.io_count, 24, layout); refused != 0)
        return refused;
    info->width = layout.width;
    info->rows = layout.rows;
    info->bits = layout.bits;
    info->run_length = layout.row_bytes == 0;
    info->pixel_offset = layout.pixel_offset;
    info->row_bytes = layout.row_bytes;
    return finish(RAS_CODEC_DONE);
}

int32_t ras_bmp_palette(const char* name, uint8_t* rgb)
{
    if (!open_for_reading(name))
        return -1;
    file_closer closer;
    if (rgb == nullptr || read_bytes(files.row, 18) != 18 || !has_signature(files.row))
        return -2;
    bmp_layout layout;
    layout.header_size = get_u32(files.row + 14);
    layout.core = layout.header_size == kCoreHeaderBytes;
    layout.entry_bytes = layout.core ? 3 : 4;
    layout.palette_bytes = static_cast<int64_t>(get_u32(files.row + 10)) - kFileHeaderBytes - layout.header_size;
    if (layout.palette_bytes < 0)
        return -2;
    layout.entries = static_cast<int32_t>(std::min<int64_t>(layout.palette_bytes / layout.entry_bytes, 256));
    // Entries the file does not supply read as black.
    std::memset(rgb, 0, kPaletteBytes);
    if (layout.entries == 0)
        return 0;
    if (!read_colour_table(layout, rgb))
        return -2;
    return layout.entries;
}

namespace {

int32_t load_bmp(const char* name, int32_t flags, row_output& out)
{
    if (!open_for_reading(name))
        return finish(RAS_BMP_CANNOT_OPEN, file_failure());
    file_closer closer;
    refill();
    bmp_layout layout;
    if (const int32_t refused = read_layout(files.io, files.io_count, state.depth, layout); refused != 0)
        return refused;

    // The colour table is read before any pixel changes, so a file that ends inside it is
    // refused whole. The colour table of a 16-, 24- or 32-bit picture plays no part in its pixels
    // and is skipped.
    const bool use_palette = (flags & RAS_BMP_KEEP_PALETTE) == 0 && layout.entries > 0 && layout.bits <= 8;
    // Only the first 2 or 16 entries can be named by a 1- or 4-bit pixel.
    const int32_t colours = layout.bits >= 8 ? layout.entries : std::min(layout.entries, 1 << layout.bits);
    if (use_palette) {
        std::memset(files.palette, 0, kPaletteBytes);
        if (!read_colour_table(layout, files.palette))
            return finish(RAS_CODEC_TRUNCATED, "The file ends inside its colour table.");
        if (state.depth != 8)
            ras_animate_palette(layout.bits == 8 ? 0 : 10, colours, files.palette);
    }

    const bool reduce = use_palette && state.depth == 8 && layout.bits == 8;
    if (reduce)
        out.count_for_reduction();
    if (!read_rows(layout, out))
        return finish(RAS_CODEC_TRUNCATED, "The file ends before the picture's last row.");

    if (use_palette && state.depth == 8) {
        if (reduce) {
            out.reduce_colors(10, 236, files.palette);
            ras_animate_palette(10, 236, files.palette + 3 * 10);
        } else {
            ras_animate_palette(10, colours, files.palette);
        }
    }
    return finish(RAS_CODEC_DONE);
}

} // namespace

int32_t ras_load_bmp(const char* name, int32_t flags)
{
    return load_into_buffer(load_bmp, name, flags);
}

int32_t ras_load_bmp_to(const char* name, int32_t flags, const ras_row_sink& sink)
{
    return load_into_sink(load_bmp, name, flags, sink);
}

namespace {

// The bit count suits the active depth: 24 bits from a 16-, 24- or 32-bit buffer, 1, 4 or 8 from
// an 8-bit one.
bool bits_suit_depth(int32_t bits)
{
    return (bits == 24) != (state.depth == 8);
}

int32_t save_bmp(const row_input& in, int32_t bits, const char* name)
{
    const int32_t width = in.width();
    const int32_t height = in.height();
    if (width > RAS_CODEC_MAX_ROW_PIXELS)
        return finish(RAS_CODEC_TOO_WIDE, "The picture is wider than 16384 pixels.");
    const int32_t row_bytes = padded_row_bytes(bits, width);
    const uint32_t palette_bytes = bits == 1 ? 8 : bits == 4 ? 64 : bits == 8 ? 1024 : 0;
    // The file's size field has 32 bits.
    if (static_cast<uint64_t>(row_bytes) * static_cast<uint64_t>(height) > UINT32_MAX - 54 - palette_bytes)
        return finish(RAS_CODEC_BAD_RECTANGLE, "The picture is too large for a BMP file.");
    if (!create_for_writing(name))
        return finish(RAS_BMP_CANNOT_OPEN, file_failure());
    file_closer closer;

    const uint32_t image_bytes = static_cast<uint32_t>(row_bytes) * static_cast<uint32_t>(height);
    put_u32(header_template + 2, 54 + palette_bytes + image_bytes);
    put_u32(header_template + 10, 54 + palette_bytes);
    put_u32(header_template + 18, static_cast<uint32_t>(width));
    put_u32(header_template + 22, static_cast<uint32_t>(height));
    put_u16(header_template + 28, static_cast<uint32_t>(bits));
    put_u32(header_template + 34, image_bytes);
    write_bytes(header_template, sizeof header_template);

    // The colour table as 1- and 4-bit pixels name it: their values 0 and up stand for entries
    // 10 and up.
    const int32_t first_entry = bits == 8 ? 0 : 10;
    for (uint32_t i = 0; i < palette_bytes / 4; ++i) {
        const ras_quad& quad = state.colour_table[first_entry + i];
        const uint8_t entry[4] = {quad.blue, quad.green, quad.red, 0};
        write_bytes(entry, sizeof entry);
    }

    // Rows are stored bottom-up, gathered in the row buffer and written as many at a time as it
    // holds.
    const row_writer write_row = choose_writer(bits, state.depth_index);
    const std::size_t batch_bytes = kRowBufferBytes / static_cast<std::size_t>(row_bytes) * static_cast<std::size_t>(row_bytes);
    std::size_t held = 0;
    for (int32_t y = height - 1; y >= 0; --y) {
        const uint8_t* pixels = in.row(y);
        if (pixels == nullptr)
            return finish(RAS_CODEC_STOPPED, "The save was stopped.");
        uint8_t* out = files.row + held;
        std::memset(out, 0, static_cast<std::size_t>(row_bytes));
        write_row(pixels, width, out);
        held += static_cast<std::size_t>(row_bytes);
        if (held == batch_bytes || y == 0) {
            write_bytes(files.row, held);
            held = 0;
        }
    }
    if (!commit_written_file())
        return finish(RAS_CODEC_WRITE_FAILED, file_failure());
    return finish(RAS_CODEC_DONE);
}

const char* const kNotWritten = "BMP pictures are written with 1, 4, 8 or 24 bits per pixel only.";

} // namespace

int32_t ras_save_bmp(int32_t x1, int32_t x2, int32_t y1, int32_t y2, int32_t bits, const char* name)
{
    if (state.active < 0)
        return finish(RAS_BMP_CANNOT_OPEN, "There is no picture to save.");
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24)
        return finish(RAS_BMP_CANNOT_OPEN, kNotWritten);
    if (x1 > x2 || y1 > y2 || x1 < 0 || y1 < 0 || x2 >= state.width || y2 >= state.height || !bits_suit_depth(bits))
        return finish(RAS_CODEC_BAD_RECTANGLE, "The area to save does not fit the picture.");
    return save_bmp(row_input(x1, x2, y1, y2), bits, name);
}

int32_t ras_save_bmp_from(int32_t bits, const char* name, const ras_row_source& source)
{
    if (state.active < 0)
        return finish(RAS_BMP_CANNOT_OPEN, "There is no active buffer to give the depth.");
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24)
        return finish(RAS_BMP_CANNOT_OPEN, kNotWritten);
    if (source.row == nullptr || source.width < 1 || source.height < 1 || !bits_suit_depth(bits))
        return finish(RAS_CODEC_BAD_RECTANGLE, "The picture to save has no pixels or the wrong depth.");
    return save_bmp(row_input(source), bits, name);
}
