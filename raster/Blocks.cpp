// Transfers between caller blocks and the active buffer. Each call picks one row routine for the
// active depth, reduces the rectangle to the buffer (or to the clip rectangle for the clipped
// puts) and runs that routine once per remaining row.

#include "raster/BlockFrame.h"
#include "raster/RasterState.h"
#include "raster/RowKernels.h"
#include "raster/raster.h"

#include <cstring>

using namespace raster_internal;

namespace {

using PutRow = void (*)(uint8_t* dst, const uint8_t* src, int32_t pixels);
using GetRow = void (*)(uint8_t* dst, const uint8_t* src, int32_t pixels);

// ---- direct blocks ----

template <int Bytes>
void copy_row(uint8_t* dst, const uint8_t* src, int32_t pixels)
{
    // This is a plain byte copy, used where block and buffer pixels have the same layout.
    std::memcpy(dst, src, static_cast<size_t>(pixels) * Bytes);
}

// This is a 16-bit put that leaves the buffer pixel as it was wherever both source bytes are 0, so
// 0 acts as transparent.
void put_row_16_skip0(uint8_t* dst, const uint8_t* src, int32_t pixels)
{
    for (int32_t i = 0; i < pixels; ++i, dst += 2, src += 2) {
        if (src[0] | src[1]) {
            dst[0] = src[0];
            dst[1] = src[1];
        }
    }
}

// Copies a 3-byte block pixel into a 3- or 4-byte buffer pixel unless all three bytes are 0. At 4
// bytes, the fourth byte is set to 0 for each pixel copied.
template <int DstBytes>
void put_row_rgb_skip0(uint8_t* dst, const uint8_t* src, int32_t pixels)
{
    for (int32_t i = 0; i < pixels; ++i, dst += DstBytes, src += 3) {
        if (src[0] | src[1] | src[2]) {
            dst[0] = src[0];
            dst[1] = src[1];
            dst[2] = src[2];
            if constexpr (DstBytes == 4)
                dst[3] = 0;
        }
    }
}

// ---- index blocks ----

template <int DstBytes, bool SkipZero>
void put_row_index(uint8_t* dst, const uint8_t* src, int32_t pixels)
{
    // Each index is looked up in the conversion table for the active depth, and the first DstBytes
    // bytes of the entry's memory are stored, so the table must have been rebuilt for the current
    // palette and depth.
    const uint32_t* table = state.conversion;
    for (int32_t i = 0; i < pixels; ++i, dst += DstBytes) {
        const uint8_t index = src[i];
        // With SkipZero, index 0 is transparent and the buffer pixel stays as it was.
        if (SkipZero && index == 0)
            continue;
        const uint32_t value = table[index];
        std::memcpy(dst, &value, DstBytes);
    }
}

// This is the 8-bit clipped put, where index 0 is transparent.
void put_row_8_skip0(uint8_t* dst, const uint8_t* src, int32_t pixels)
{
    for (int32_t i = 0; i < pixels; ++i)
        if (src[i] != 0)
            dst[i] = src[i];
}

// The lowest index whose conversion entry equals the pixel, 0 if none. Runs of equal pixels
// are common, so the last answer is kept for the next pixel.
template <int SrcBytes>
void get_row_index(uint8_t* dst, const uint8_t* src, int32_t pixels)
{
    const uint32_t* table = state.conversion;
    // have_last starts false, so the first pixel is always searched for, even when it reads as 0.
    bool have_last = false;
    uint32_t last_value = 0;
    uint8_t last_index = 0;
    for (int32_t i = 0; i < pixels; ++i, src += SrcBytes) {
        // value starts at 0, so for a 2- or 3-byte pixel the bytes beyond the copied ones stay 0
        // when it is compared with a table entry.
        uint32_t value = 0;
        std::memcpy(&value, src, SrcBytes);
        if (!have_last || value != last_value) {
            int found = 0;
            while (found < 256 && table[found] != value)
                ++found;
            last_index = found < 256 ? static_cast<uint8_t>(found) : 0;
            last_value = value;
            have_last = true;
        }
        dst[i] = last_index;
    }
}

// ---- the frame ----

// When the frame spans whole rows of both the block and the buffer, the rows lie back to back in
// both (block row r + 1 follows row r, and so does the buffer row above), so one call moves them.
bool whole_rows(const BlockFrame& f, int32_t width)
{
    // For example, a 640-wide block put at x 0 into a 640-wide buffer takes this path, but a
    // 639-wide block never does.
    return f.first_column == 0 && f.columns == width && width == state.width;
}

template <typename Row>
void put_rows(const BlockFrame& f, const uint8_t* block, int32_t width, int32_t block_bytes, Row row)
{
    if (whole_rows(f, width)) {
        // The block pointer skips the first_row rows that clipping cut off at the bottom.
        row(pixel_address(f.x, f.y), block + static_cast<int64_t>(f.first_row) * width * block_bytes,
            f.columns * f.rows);
        return;
    }
    // Otherwise, block row r goes to buffer row f.y - (r - first_row), starting first_column
    // pixels into the block row. For example, with first_row 2 and f.y 100, block row 3 lands at y
    // 99.
    for (int32_t r = f.first_row; r < f.first_row + f.rows; ++r) {
        const uint8_t* src = block + (static_cast<int64_t>(r) * width + f.first_column) * block_bytes;
        row(pixel_address(f.x, f.y - (r - f.first_row)), src, f.columns);
    }
}

// This is the reverse of put_rows, using the same frame arithmetic with source and destination
// swapped.
template <typename Row>
void get_rows(const BlockFrame& f, uint8_t* block, int32_t width, int32_t block_bytes, Row row)
{
    if (whole_rows(f, width)) {
        row(block + static_cast<int64_t>(f.first_row) * width * block_bytes, pixel_address(f.x, f.y),
            f.columns * f.rows);
        return;
    }
    for (int32_t r = f.first_row; r < f.first_row + f.rows; ++r) {
        uint8_t* dst = block + (static_cast<int64_t>(r) * width + f.first_column) * block_bytes;
        row(dst, pixel_address(f.x, f.y - (r - f.first_row)), f.columns);
    }
}

// Limits the rectangle at the graphics position to the buffer's columns 0..width-1 and rows
// 0..max_y.
BlockFrame frame_in_buffer(int32_t width, int32_t height)
{
    return block_frame(state.pos_x, state.pos_y, width, height, 0, state.width - 1, 0, state.max_y);
}

// Limits the rectangle to the visible part of the clip rectangle instead, which may be empty, and
// then nothing is transferred.
BlockFrame frame_in_clip(int32_t width, int32_t height)
{
    return block_frame(state.pos_x, state.pos_y, width, height, state.vis_left, state.vis_right,
                       state.vis_top, state.vis_bottom);
}

} // namespace

// The table is indexed by depth_index. Only the 32-bit entry differs from a copy, because a block
// holds 3 bytes per pixel there while the buffer holds 4.
BlockRowRoutine raster_internal::buffer_to_block_row()
{
    const BlockRowRoutine rows[4] = {copy_row<1>, copy_row<2>, copy_row<3>, row_kernels().bgr0_to_bgr};
    return rows[state.depth_index];
}

BlockRowRoutine raster_internal::block_to_buffer_row()
{
    const BlockRowRoutine rows[4] = {copy_row<1>, copy_row<2>, copy_row<3>, row_kernels().bgr_to_bgr0};
    return rows[state.depth_index];
}

// Returns the bytes a block needs at the active depth: for example, 100x50 at 32 bits gives
// 100*50*3 = 15000. Negative sizes and results above INT32_MAX give 0. The product is taken in 64
// bits, so it cannot wrap before the check.
int32_t ras_block_size(int32_t width, int32_t height)
{
    if (width < 0 || height < 0)
        return 0;
    const int64_t bytes = static_cast<int64_t>(width) * height * kBlockPixelBytes[state.depth_index];
    return bytes > INT32_MAX ? 0 : static_cast<int32_t>(bytes);
}

int32_t ras_get_block(uint8_t* block, int32_t width, int32_t height)
{
    // Direct transfers do nothing at 8 bits, with no active buffer, or with a null block. Every
    // path returns 0, so the result signals no outcome.
    if (state.active < 0 || state.depth_index == 0 || block == nullptr)
        return 0;
    const BlockFrame f = frame_in_buffer(width, height);
    if (!f.empty())
        get_rows(f, block, width, kBlockPixelBytes[state.depth_index], buffer_to_block_row());
    return 0;
}

// Reads the buffer as indices. At 8 bits this is a copy; at other depths each pixel is mapped back
// through the conversion table.
int32_t ras_get_block8(uint8_t* block, int32_t width, int32_t height)
{
    if (state.active < 0 || block == nullptr)
        return 0;
    static constexpr GetRow rows[4] = {copy_row<1>, get_row_index<2>, get_row_index<3>,
                                       get_row_index<4>};
    const BlockFrame f = frame_in_buffer(width, height);
    if (!f.empty())
        get_rows(f, block, width, 1, rows[state.depth_index]);
    return 0;
}

// This put writes every pixel, zeros included, and is bounded by the buffer rather than the clip
// rectangle.
int32_t ras_put_block(const uint8_t* block, int32_t width, int32_t height)
{
    if (state.active < 0 || state.depth_index == 0 || block == nullptr)
        return 0;
    const BlockFrame f = frame_in_buffer(width, height);
    if (!f.empty())
        put_rows(f, block, width, kBlockPixelBytes[state.depth_index], block_to_buffer_row());
    return 0;
}

// This is the index put. At 8 bits it copies; at deeper depths it converts each index through the
// conversion table with no transparency.
int32_t ras_put_block8(const uint8_t* block, int32_t width, int32_t height)
{
    if (state.active < 0 || block == nullptr)
        return 0;
    static constexpr PutRow rows[4] = {copy_row<1>, put_row_index<2, false>,
                                       put_row_index<3, false>, put_row_index<4, false>};
    const BlockFrame f = frame_in_buffer(width, height);
    if (!f.empty())
        put_rows(f, block, width, 1, rows[state.depth_index]);
    return 0;
}

int32_t ras_put_block_clip(const uint8_t* block, int32_t width, int32_t height)
{
    if (state.active < 0 || state.depth_index == 0 || block == nullptr)
        return 0;
    // The 8-bit entry is null, which is reached only if the depth_index 0 check above is passed,
    // and that check returns first.
    static constexpr PutRow rows[4] = {nullptr, put_row_16_skip0, put_row_rgb_skip0<3>,
                                       put_row_rgb_skip0<4>};
    const BlockFrame f = frame_in_clip(width, height);
    if (!f.empty())
        put_rows(f, block, width, kBlockPixelBytes[state.depth_index], rows[state.depth_index]);
    return 0;
}

int32_t ras_put_block8_clip(const uint8_t* block, int32_t width, int32_t height)
{
    if (state.active < 0 || block == nullptr)
        return 0;
    // Here depth index 0 is allowed, and index 0 is transparent at every depth.
    static constexpr PutRow rows[4] = {put_row_8_skip0, put_row_index<2, true>,
                                       put_row_index<3, true>, put_row_index<4, true>};
    const BlockFrame f = frame_in_clip(width, height);
    if (!f.empty())
        put_rows(f, block, width, 1, rows[state.depth_index]);
    return 0;
}
