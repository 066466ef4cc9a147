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

// As PutCelBlock, clipped to the clip rectangle, with pixels of value 0 left out (the _clip puts).
int32_t PutCelBlockClip(const uint8_t* block, int32_t width, int32_t height, int32_t depth);

// As PutCelBlockClip with every row reversed left to right (the _mirror puts).
int32_t PutCelBlockMirror(const uint8_t* block, int32_t width, int32_t height, int32_t depth);

// Turns the cel block upside down in place (ras_flip_block8 at depth 8, ras_flip_block otherwise).
// The direct flip takes its pixel size from the last opened buffer: open a buffer of the cel's
// depth first.
int32_t FlipCelBlock(uint8_t* block, int32_t width, int32_t height, int32_t depth);
