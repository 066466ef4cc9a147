/*
 * Each function sends a cel block to the engine's index-block call when depth is 8 and to the
 * matching direct-block call otherwise, and it returns the engine's result unchanged.
 */
#include "raster/CelBlocks.h"

#include "raster/raster.h"

int32_t PutCelBlock(const uint8_t* block, int32_t width, int32_t height, int32_t depth)
{
    // Any depth other than 8, including an unexpected one, takes the direct path.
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

int32_t PutCelBlockClip(const uint8_t* block, int32_t width, int32_t height, int32_t depth)
{
    if (depth == 8)
        return ras_put_block8_clip(block, width, height);
    return ras_put_block_clip(block, width, height);
}

int32_t PutCelBlockMirror(const uint8_t* block, int32_t width, int32_t height, int32_t depth)
{
    if (depth == 8)
        return ras_put_block8_mirror(block, width, height);
    return ras_put_block_mirror(block, width, height);
}

int32_t FlipCelBlock(uint8_t* block, int32_t width, int32_t height, int32_t depth)
{
    if (depth == 8)
        return ras_flip_block8(block, width, height);
    return ras_flip_block(block, width, height);
}
