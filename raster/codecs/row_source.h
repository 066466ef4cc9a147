#pragma once
// Where a writer takes a picture from when it is not in the active buffer: the writer asks the
// caller for each row as it writes it, so a picture can be written from other storage (an export
// lays cels out as a sheet that way) without a buffer of its size. The active buffer then only
// gives the depth and the palette.

#include <cstdint>

struct ras_row_source {
    // The picture's size, as the rectangle of a buffer would give it.
    int32_t width = 0;
    int32_t height = 0;
    void* context = nullptr;
    // Row y (0 = top): width pixels of 1, 2, 3 or 4 bytes as a buffer of the active depth holds
    // them, valid until the next call. Rows are asked for in the order the file stores them,
    // each once. Null stops the save (RAS_CODEC_STOPPED): a file it would replace stays as it was.
    const uint8_t* (*row)(void* context, int32_t y) = nullptr;
};
