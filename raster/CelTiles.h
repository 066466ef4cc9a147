#pragma once
// A picture cut into cel blocks while a loader reads it: each row the loader hands over is split
// among the whole cells it crosses and stored as the matching row of each cell's block, so the
// cels exist without the picture ever being held whole. Cells are numbered row by row, left to
// right; strips narrower or lower than a cel at the right and bottom are not kept.

#include "raster/codecs/row_sink.h"

#include <cstdint>

struct TCelTiles {
    std::uint8_t* Blocks = nullptr;  // Columns * Rows cel blocks, one after another
    std::int32_t Columns = 0;
    std::int32_t Rows = 0;
    std::int32_t CelWidth = 0;
    std::int32_t CelHeight = 0;
};

// A row sink (ras_load_bmp_to, ras_load_pcx_to) for a picture of width x height that fills the
// blocks of tiles in the layout of the active buffer's depth, as GetCelBlock would cut them from
// a buffer holding the picture. Once every row has been handed over, every block is written
// whole. tiles must outlive the load.
ras_row_sink CelTileSink(TCelTiles& tiles, std::int32_t width, std::int32_t height);
