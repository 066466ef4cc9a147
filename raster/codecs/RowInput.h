#pragma once
// The rows a writer stores, and where they come from: a rectangle of the active buffer, or a
// caller's row source. Rows are numbered from the top of the picture.

#include "raster/RasterState.h"
#include "raster/codecs/row_source.h"
#include "raster/raster.h"

#include <cstdint>

namespace codec_internal {

class row_input {
public:
    // Columns x1 .. x2 of buffer rows y1 .. y2 (the caller has checked them).
    row_input(int32_t x1, int32_t x2, int32_t y1, int32_t y2)
        : x1_(x1), y1_(y1), width_(x2 - x1 + 1), height_(y2 - y1 + 1)
    {
    }
    explicit row_input(const ras_row_source& source)
        : source_(&source), width_(source.width), height_(source.height)
    {
    }

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    // Where the picture's window starts in the buffer ((0, 0) for a source).
    int32_t left() const { return x1_; }
    int32_t top() const { return y1_; }

    // Row y's pixels (0 <= y < height()); null when the source stops the save.
    const uint8_t* row(int32_t y) const
    {
        if (source_ != nullptr)
            return source_->row(source_->context, y);
        return ras_row_address(y1_ + y) + x1_ * raster_internal::kBufferPixelBytes[raster_internal::state.depth_index];
    }

private:
    const ras_row_source* source_ = nullptr;
    int32_t x1_ = 0;
    int32_t y1_ = 0;
    int32_t width_ = 0;
    int32_t height_ = 0;
};

} // namespace codec_internal
