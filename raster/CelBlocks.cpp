#include "raster/CelBlocks.h"

#include "raster/raster.h"

int32_t PutCelBlock(const uint8_t* block, int32_t width, int32_t height, int32_t depth)
{
    if (depth == 8)
        return ras_put_block8(block, width, height);
    return ras_put_block(block, width, height);
}

int32_t GetCelBlock(uint8_t* block, int32_t width, int32_t height, int32_t depth)
{
    if (depth == 8)
        return ras_get_block8(block, width, height);
    return ras_get_block(block, width, height);
}
