#pragma once
// Cel blocks moved between memory and the active buffer with the transfer a sprite's depth calls
// for: an 8-bit sprite's cels hold palette indices (index blocks), the other depths direct colours
// (direct blocks). The one place that makes that choice, for the editor and the import commands.
//
// The transfer covers the width x height rectangle whose lower-left pixel is the graphics position,
// as the engine's block transfers do; put the position at (0, ras_max_y()) to move a whole cel.

#include <cstdint>

// Writes the cel block into the active buffer (ras_put_block8 at depth 8, ras_put_block otherwise).
int32_t PutCelBlock(const uint8_t* block, int32_t width, int32_t height, int32_t depth);

// Reads the active buffer into the cel block (ras_get_block8 at depth 8, ras_get_block otherwise).
int32_t GetCelBlock(uint8_t* block, int32_t width, int32_t height, int32_t depth);
