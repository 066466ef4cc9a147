#pragma once
// Sheets of cels row by row, without a buffer of the sheet's size. Import: a picture cut into
// cel blocks while a loader reads it; each row the loader hands over is split among the whole
// cells it crosses and stored as the matching row of each cell's block. Export: each row of a
// sheet laid out from cel blocks is built when the writer asks for it. Cells are numbered row by
// row, left to right.

#include "raster/codecs/row_sink.h"

#include <cstdint>
#include <vector>

struct TCelTiles {
    std::uint8_t* Blocks = nullptr;  // room for Columns * Rows cel blocks, one after another
    std::int32_t CelWidth = 0;
    std::int32_t CelHeight = 0;
    std::int32_t Columns = 0;        // the picture's whole cells: set by CelTileSink
    std::int32_t Rows = 0;
};

// A row sink (ras_load_bmp_to, ras_load_pcx_to) for a picture of width x height that fills the
// blocks of tiles (strips narrower or lower than a cel at the right and bottom are not kept)
// in the layout of the active buffer's depth, as GetCelBlock would cut them from a buffer
// holding the picture. Once every row has been handed over, every block is written
// whole. Sets tiles' Columns and Rows from the picture's size; tiles must outlive the load.
ras_row_sink CelTileSink(TCelTiles& tiles, std::int32_t width, std::int32_t height);

// A sheet of Columns cels per row: cel i at column i mod Columns, row i div Columns; the cells
// after the last cel are 0.
struct TCelSheet {
    const std::uint8_t* Blocks = nullptr;  // Count cel blocks, one after another
    std::int32_t Count = 0;
    std::int32_t Columns = 0;
    std::int32_t CelWidth = 0;
    std::int32_t CelHeight = 0;
    std::vector<std::uint8_t> Row;  // the row last built
};

// Row y (0 = top) of the sheet as a buffer of the active depth holds it (Columns * CelWidth
// pixels), as PutCelBlock would place the cels in a cleared buffer: for a row source
// (ras_save_bmp_from, ras_save_pcx_from). Valid until the next call.
const std::uint8_t* CelSheetRow(TCelSheet& sheet, std::int32_t y);
