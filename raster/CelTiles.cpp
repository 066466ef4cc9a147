#include "raster/CelTiles.h"

#include "raster/RasterState.h"
#include "raster/RowKernels.h"

#include <cstddef>
#include <cstring>

using namespace raster_internal;

namespace {

// A buffer row's pixels as a block row holds them: the same bytes, except that a 32-bit block
// keeps only blue, green and red.
void to_block_row(std::uint8_t* dst, const std::uint8_t* src, std::int32_t pixels)
{
    if (state.depth_index == 3)
        row_kernels().bgr0_to_bgr(dst, src, pixels);
    else
        std::memcpy(dst, src, static_cast<std::size_t>(pixels) * kBufferPixelBytes[state.depth_index]);
}

std::size_t block_bytes(const TCelTiles& tiles)
{
    return static_cast<std::size_t>(tiles.CelWidth) * tiles.CelHeight * kBlockPixelBytes[state.depth_index];
}

void take_row(void* context, std::int32_t y, const std::uint8_t* pixels)
{
    const TCelTiles& tiles = *static_cast<const TCelTiles*>(context);
    const std::int32_t row = y / tiles.CelHeight;
    if (row >= tiles.Rows)
        return;
    // Block row 0 is the cell's bottom row.
    const std::int32_t blockRow = tiles.CelHeight - 1 - y % tiles.CelHeight;
    const std::size_t bytes = block_bytes(tiles);
    const std::ptrdiff_t srcStep = static_cast<std::ptrdiff_t>(tiles.CelWidth) * kBufferPixelBytes[state.depth_index];
    std::uint8_t* dst = tiles.Blocks + static_cast<std::size_t>(row) * tiles.Columns * bytes +
                                            static_cast<std::size_t>(blockRow) * tiles.CelWidth * kBlockPixelBytes[state.depth_index];
    for (std::int32_t column = 0; column < tiles.Columns; ++column, pixels += srcStep, dst += bytes)
        to_block_row(dst, pixels, tiles.CelWidth);
}

void renumber(void* context, const std::uint8_t* newIndex)
{
    const TCelTiles& tiles = *static_cast<const TCelTiles*>(context);
    std::uint8_t* p = tiles.Blocks;
    std::uint8_t* const end = p + static_cast<std::size_t>(tiles.Columns) * tiles.Rows * block_bytes(tiles);
    for (; p != end; ++p)
        *p = newIndex[*p];
}

}  // namespace

ras_row_sink CelTileSink(TCelTiles& tiles, std::int32_t width, std::int32_t height)
{
    ras_row_sink sink;
    sink.width = width;
    sink.height = height;
    sink.context = &tiles;
    sink.take_row = take_row;
    sink.renumber = renumber;
    return sink;
}
