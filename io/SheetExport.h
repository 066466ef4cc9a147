#pragma once
// Exporting every cel of a sprite as one picture sheet, laid out exactly as the import cuts a
// sheet: up to ten cels per row, cel i at column i mod 10, row i div 10, empty cells zero.

#include "document/Spritedata.h"
#include "io/IoResult.h"
#include "io/PictureFormats.h"
#include "io/Progress.h"

#include <cstdint>
#include <string>

constexpr std::int32_t kSheetCelsPerRow = 10;

struct TSheetLayout {
  std::int32_t Columns = 0;  // cels per row: 10, or the cel count when fewer
  std::int32_t Rows = 0;
  std::int32_t Width = 0;    // pixels
  std::int32_t Height = 0;
};

// The sheet for celCount cels of celWidth x celHeight. Refused (TooLarge) when a side would pass
// kMaxPictureSide, (BadRequest) for no cels or a size below 1; never overflows.
TIoResult SheetLayoutOf(std::int64_t celCount, std::int32_t celWidth, std::int32_t celHeight,
                        TSheetLayout& layout);

// spritePath + the sprite name up to its first "." + the format's extension ("hero.PCX").
std::string ExportFileName(const std::string& spritePath, const std::string& spriteName,
                           const TPictureFormat& format);

// Writes all cels of sprite as one sheet to path through the format's writer (8 bits per pixel
// with the engine's palette for an 8-bit sprite, 24 bits otherwise). The sprite, the engine's
// palette and its active buffer are as they were afterwards; the allocation depth is left at the
// sprite's. Refusals: BadRequest (a format never written), TooLarge, NoMemory, Cancelled,
// WriteFailed ("Cannot write /path/hero.PCX: " and the writer's reason).
TIoResult ExportSheet(const TSpriteUnit& sprite, const TPictureFormat& format,
                      const std::string& path, TProgress& progress = NoProgress());
