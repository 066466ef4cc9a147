/*
 * Carries a loader's rows either straight into the active buffer's rows or, for a sink, through
 * the one shared scratch row files.out_row, which is handed over at each row_done. A later colour
 * reduction works on the buffer itself, or on per-index counts taken as a sink's rows passed.
 * Loaders fill row(y), then call row_done(y) before asking for another row.
 */
#include "raster/codecs/RowOutput.h"

#include "raster/RasterState.h"
#include "raster/codecs/FileState.h"
#include "raster/raster.h"

#include <cstring>

using namespace raster_internal;

namespace codec_internal {

row_output::row_output() : width_(state.width), height_(state.height) {}

row_output::row_output(const ras_row_sink& sink)
    : sink_(&sink), width_(sink.width), height_(sink.height)
{
    // An unusable sink leaves row_bytes_ at 0 and the scratch row untouched; load_into_sink
    // refuses it before any loader runs.
    if (!usable())
        return;
    row_bytes_ = width_ * kBufferPixelBytes[state.depth_index];
    // Loaders write the same columns of every row, so columns the picture does not reach stay 0.
    std::memset(files.out_row, 0, static_cast<std::size_t>(row_bytes_));
}

// Each pixel handed over adds 1 to one 32-bit count, so width × height must stay at most
// UINT32_MAX; the product is taken in 64 bits, so 16384 × 262144 = 2^32 is refused rather than
// wrapping.
bool row_output::usable() const
{
    // The colour reduction's counts must not wrap.
    return sink_ == nullptr || (sink_->take_row != nullptr && width_ >= 1 && height_ >= 1 &&
                                width_ <= kMaxRowPixels && int64_t{width_} * height_ <= int64_t{UINT32_MAX});
}

uint8_t* row_output::row(int32_t y)
{
    // Every sink row reuses the same scratch row, so the next row overwrites it.
    return sink_ == nullptr ? ras_row_address(y) : files.out_row;
}

void row_output::row_done(int32_t y)
{
    if (sink_ == nullptr)
        return;
    if (count_) {
        // One byte per pixel is counted as an 8-bit index; rows from blank_rows add to index 0.
        for (int32_t x = 0; x < width_; ++x)
            ++counts_[files.out_row[x]];
    }
    sink_->take_row(sink_->context, y, files.out_row);
}

void row_output::blank_rows(int32_t first, int32_t end)
{
    if (sink_ == nullptr || first >= end)
        return;
    // The scratch row still holds the last converted row, so it is cleared first.
    std::memset(files.out_row, 0, static_cast<std::size_t>(row_bytes_));
    for (int32_t y = first; y < end; ++y)
        row_done(y);
}

void row_output::reduce_colors(int32_t offset, int32_t n, uint8_t* palette)
{
    if (sink_ == nullptr) {
        ras_reduce_colors(offset, n, palette);
        return;
    }
    uint8_t new_index[256];
    // A sink's pixels cannot be scanned again, so new_index is built from the counts gathered
    // while the rows passed.
    reduction_map(counts_, offset, n, palette, new_index);
    if (sink_->renumber != nullptr)
        sink_->renumber(sink_->context, new_index);
}

int32_t load_into_buffer(picture_loader load, const char* name, int32_t flags)
{
    if (state.active < 0)
        return finish(RAS_CODEC_DONE);
    row_output out;
    return load(name, flags, out);
}

int32_t load_into_sink(picture_loader load, const char* name, int32_t flags, const ras_row_sink& sink)
{
    if (state.active < 0)
        return finish(RAS_CODEC_BAD_RECTANGLE, "There is no active buffer to give the depth.");
    row_output out(sink);
    if (!out.usable())
        return finish(RAS_CODEC_BAD_RECTANGLE, "The area the picture is read into is not a usable size.");
    return load(name, flags, out);
}

} // namespace codec_internal
