#pragma once
// The rows a loader produces, and where they go: into the active buffer, or through a caller's
// row sink. Loaders ask for the place of each row, convert into it and say when it is complete;
// the colour reduction of an 8-bit picture runs over whichever of the two received the pixels.

#include "raster/codecs/row_sink.h"

#include <cstdint>

namespace codec_internal {

class row_output {
public:
    // Rows are stored in the active buffer.
    row_output();
    // Rows go to sink; nothing is stored in the active buffer.
    explicit row_output(const ras_row_sink& sink);

    // The area rows are placed in.
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }

    // Where row y's pixels go (column 0); 0 <= y < height().
    uint8_t* row(int32_t y);
    // Row y, filled through row(y), is complete.
    void row_done(int32_t y);
    // Rows first .. end - 1 receive no picture: a buffer keeps what it holds, a sink gets them
    // as rows of 0.
    void blank_rows(int32_t first, int32_t end);

    // False for a sink without a row callback or with an area a buffer could not have (a side
    // below 1, rows wider than a loader takes, more than 2^32 - 1 pixels); the loader then
    // refuses before reading.
    bool usable() const;

    // A colour reduction will follow: a sink's pixels are counted from here on (a buffer's are
    // counted when the reduction runs).
    void count_for_reduction() { count_ = sink_ != nullptr; }
    // ras_reduce_colors over what was received.
    void reduce_colors(int32_t offset, int32_t n, uint8_t* palette);

private:
    const ras_row_sink* sink_ = nullptr;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t row_bytes_ = 0;     // a sink's row
    bool count_ = false;
    uint32_t counts_[256] = {};
};

// A codec's loader, placing the picture named name through out.
using picture_loader = int32_t (*)(const char* name, int32_t flags, row_output& out);

// Runs load into the active buffer / through sink. With no active buffer nothing is read: 0 for
// the buffer, RAS_CODEC_BAD_RECTANGLE for a sink (it would receive no row). A sink the output
// cannot use is refused the same way.
int32_t load_into_buffer(picture_loader load, const char* name, int32_t flags);
int32_t load_into_sink(picture_loader load, const char* name, int32_t flags, const ras_row_sink& sink);

} // namespace codec_internal
