/*
 * Connects cel blocks to the picture codecs one row at a time. CelTileSink gives a loader
 * callbacks that write each incoming row into the blocks of the cells that row crosses, and that
 * renumber every stored byte through a table the loader passes. CelSheetRow builds one sheet row
 * from the blocks for a writer. Both read the active depth_index on every call, so the active
 * depth must stay the same for the whole transfer.
 */
#include "raster/CelTiles.h"

#include "raster/RasterState.h"
#include "raster/raster.h"

#include <cstddef>
#include <cstring>

using namespace raster_internal;

namespace {

std::size_t block_bytes(std::int32_t celWidth, std::int32_t celHeight)
{
    return static_cast<std::size_t>(ras_block_size(celWidth, celHeight));
}

std::size_t block_bytes(const TCelTiles& tiles)
{
    return block_bytes(tiles.CelWidth, tiles.CelHeight);
}

void take_row(void* context, std::int32_t y, const std::uint8_t* pixels)
{
    const TCelTiles& tiles = *static_cast<const TCelTiles*>(context);
    // This is the cell row that picture row y falls in. Rows past the last whole cell row are
    // dropped: for example, with CelHeight 16 and 3 rows, y 48 and above are ignored.
    const std::int32_t row = y / tiles.CelHeight;
    if (row >= tiles.Rows)
        return;
    // Block row 0 is the cell's bottom row.
    const std::int32_t blockRow = tiles.CelHeight - 1 - y % tiles.CelHeight;
    const std::size_t bytes = block_bytes(tiles);
    // The source advances CelWidth buffer pixels per cell while the destination advances a whole
    // block. Pixels past Columns*CelWidth are never read.
    const std::ptrdiff_t srcStep = static_cast<std::ptrdiff_t>(tiles.CelWidth) * kBufferPixelBytes[state.depth_index];
    std::uint8_t* dst = tiles.Blocks + static_cast<std::size_t>(row) * tiles.Columns * bytes +
                        static_cast<std::size_t>(blockRow) * tiles.CelWidth * kBlockPixelBytes[state.depth_index];
    const BlockRowRoutine toBlock = buffer_to_block_row();
    for (std::int32_t column = 0; column < tiles.Columns; ++column, pixels += srcStep, dst += bytes)
        toBlock(dst, pixels, tiles.CelWidth);
}

void renumber(void* context, const std::uint8_t* newIndex)
{
    const TCelTiles& tiles = *static_cast<const TCelTiles*>(context);
    std::uint8_t* p = tiles.Blocks;
    std::uint8_t* const end = p + static_cast<std::size_t>(tiles.Columns) * tiles.Rows * block_bytes(tiles);
    // Maps every byte of all the blocks through newIndex, which fits index blocks that use one
    // byte per pixel.
    for (; p != end; ++p)
        *p = newIndex[*p];
}

}  // namespace

ras_row_sink CelTileSink(TCelTiles& tiles, std::int32_t width, std::int32_t height)
{
    // Integer division drops partial cells: for example, a 100x40 picture of 32x16 cells gives 3
    // columns and 2 rows.
    tiles.Columns = width / tiles.CelWidth;
    tiles.Rows = height / tiles.CelHeight;
    ras_row_sink sink;
    sink.width = width;
    sink.height = height;
    sink.context = &tiles;
    sink.take_row = take_row;
    sink.renumber = renumber;
    return sink;
}

const std::uint8_t* CelSheetRow(TCelSheet& sheet, std::int32_t y)
{
    const std::size_t pixelBytes = static_cast<std::size_t>(kBufferPixelBytes[state.depth_index]);
    const std::size_t celRowBytes = static_cast<std::size_t>(sheet.CelWidth) * pixelBytes;
    // Resizing to the same size keeps the vector's storage, so only the first call allocates.
    sheet.Row.resize(celRowBytes * static_cast<std::size_t>(sheet.Columns));
    const std::size_t bytes = block_bytes(sheet.CelWidth, sheet.CelHeight);
    // Block row 0 is the cel's bottom row.
    const std::int32_t blockRow = sheet.CelHeight - 1 - y % sheet.CelHeight;
    // This is the first cel of sheet row y: for example, with Columns 10, CelHeight 16 and y 35,
    // it is cel 20.
    const std::int64_t first = static_cast<std::int64_t>(y / sheet.CelHeight) * sheet.Columns;
    const BlockRowRoutine toBuffer = block_to_buffer_row();
    std::uint8_t* out = sheet.Row.data();
    for (std::int32_t column = 0; column < sheet.Columns; ++column, out += celRowBytes) {
        const std::int64_t cel = first + column;
        // Cells past the last cel, from Count onward, are filled with zero bytes instead.
        if (cel < sheet.Count)
            toBuffer(out,
                          sheet.Blocks + static_cast<std::size_t>(cel) * bytes +
                              static_cast<std::size_t>(blockRow) * sheet.CelWidth * kBlockPixelBytes[state.depth_index],
                          sheet.CelWidth);
        else
            std::memset(out, 0, celRowBytes);
    }
    return sheet.Row.data();
}
