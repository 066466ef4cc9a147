#pragma once
// Resizing every cel of a sprite by cropping or padding (never scaling): the top-left corner
// stays, new area is 0 (index 0 or black), the depth and the number of cels are kept.

#include "document/Spritedata.h"
#include "io/IoResult.h"
#include "io/Progress.h"

#include <cstdint>
#include <memory>

// Builds, in resized, a complete new sprite of width x height at sprite's depth holding every
// cel of sprite cropped or padded, with cel 0 current; sprite itself is only read, so the caller
// swaps the new one in when it is done. Refusals: BadRequest (a size the document refuses),
// NoMemory, Cancelled; resized is untouched then.
TIoResult ResizeSprite(const TSpriteUnit& sprite, std::int32_t width, std::int32_t height,
                       std::unique_ptr<TSpriteUnit>& resized, TProgress& progress = NoProgress());

// Copies the pixels two cel blocks share, keeping the top-left corner: pixel (x, y) of from lands
// at (x, y) of to for x < both widths and y < both heights. to's other bytes are not touched.
void CopyCelTopLeft(const std::uint8_t* from, std::int32_t fromWidth, std::int32_t fromHeight,
                    std::uint8_t* to, std::int32_t toWidth, std::int32_t toHeight,
                    std::int32_t bytesPerPixel);
