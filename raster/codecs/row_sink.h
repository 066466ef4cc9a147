#pragma once
// Where a loader puts a picture when it is not to be stored in the active buffer: each row goes
// to the caller as soon as it is complete, converted to the active buffer's depth, so a picture
// can be placed straight into other storage (an import cuts it into cels that way) without a
// buffer of its size. The active buffer then only gives the depth and the colour conversion.

#include <cstdint>

struct ras_row_sink {
    // The area the picture is placed in, as a buffer of this size would receive it.
    int32_t width = 0;
    int32_t height = 0;
    void* context = nullptr;
    // Row y (0 = top) of the area: width pixels of 1, 2, 3 or 4 bytes as a buffer of the active
    // depth holds them. Every row of the area is handed over exactly once, in whatever order the
    // file stores them; pixels the picture does not cover are 0. The row is valid during the
    // call only.
    void (*take_row)(void* context, int32_t y, const uint8_t* pixels) = nullptr;
    // An 8-bit picture whose colours were fitted into the palette: every pixel handed over
    // becomes new_index[pixel]. Called at most once, after the last row.
    void (*renumber)(void* context, const uint8_t* new_index) = nullptr;
};
