#pragma once
// Importing a picture as a sheet of cels, in the steps the window goes through:
//   1. OpenPicture       the file's format and header, its size checked before anything is made;
//   2. LoadPicture       the pixels, straight into cels of the sprite's size and depth;
//   3. SheetGridOf       the grid of cel-sized cells the cutting dialog shows (a loaded
//                        picture keeps its own, Grid);
//   4. CutCels           the chosen cells appended to the sprite as new cels;
//   5. ImportPaletteStep the palette change, as data the caller applies (or not).
// Loading changes neither the sprite nor the engine's palette or active buffer, so giving up at
// any step (Cancel, a refusal, no cells) leaves everything as it was.

#include "document/Spritedata.h"
#include "io/IoResult.h"
#include "io/PictureFormats.h"
#include "io/Progress.h"

#include <cstdint>
#include <string>
#include <string_view>

// A picture file whose header has been read and checked.
struct TPictureInfo {
  const TPictureFormat* Format = nullptr;
  std::string Path;
  TPictureHeader Header;
};

// Step 1. Finds the format by the name's extension, reads the header and checks the picture's
// size: each side 1..kMaxPictureSide, and the file at least as long as those pixels need, so a
// short file never leads to a large allocation. Refusals: UnknownFormat ("... pictures are read from
// PCX and BMP files.") or Unreadable, whose reason begins with the format's warning and the file
// name ("Cannot read PCX File hero.pcx") followed by why.
TIoResult OpenPicture(const std::string& path, TPictureInfo& info);

// The grid of whole cells of celWidth x celHeight in a width x height picture; strips narrower or
// lower than a cel at the right and bottom are not part of it. A picture smaller than a cel has
// no cells.
struct TSheetGrid {
  std::int32_t Columns = 0;
  std::int32_t Rows = 0;
  std::int64_t Cells() const { return static_cast<std::int64_t>(Columns) * Rows; }
};
TSheetGrid SheetGridOf(std::int32_t width, std::int32_t height, std::int32_t celWidth,
                       std::int32_t celHeight);

// A picture loaded as the cel blocks of its whole cells, for one sprite's cel size and depth.
// The blocks wait behind room for that sprite's own cels, so that cutting can hand the storage
// over to the sprite instead of copying the picture once more.
struct TLoadedPicture {
  TPictureInfo Info;
  bool Loaded = false;  // the cells are there to be cut: until CutCels takes some
  std::int32_t Depth = 0;
  std::int32_t CelWidth = 0;
  std::int32_t CelHeight = 0;
  TSheetGrid Grid;
  std::size_t LeadBytes = 0;  // the room for the sprite's cels, before the first cell's block
  TCelStore Cels;             // LeadBytes, then the blocks of the Grid's cells in cell order
  // The engine's palette as the loader left it (what an 8-bit BMP's renumbered pixels need),
  // and the file's own colours (FileColours of them delivered).
  TSpritePalette LoadedPalette{};
  TSpritePalette FilePalette{};
  std::int32_t FileColours = 0;
};

// Step 2. Loads the picture, with its top-left pixel at (0, 0), as the blocks of the whole cells
// of the sprite's cel size at the sprite's depth, each row going into its cells as it is read.
// The engine's palette and active buffer are as they were afterwards, whatever happens; the allocation depth is left at the sprite's depth.
// Refusals: Unreadable (any load result but done; the warning, file name and reason), NoMemory,
// Cancelled.
TIoResult LoadPicture(const TPictureInfo& info, const TSpriteUnit& sprite, TLoadedPicture& picture,
                      TProgress& progress = NoProgress());

// What the cutting dialog asks: the 1-based row and column of the first cell, how many cells to
// take (row by row, left to right; a column past the row's end carries on into the next rows)
// and whether the picture's palette becomes the editor's (8-bit sprites only; ignored above).
struct TCutRequest {
  std::int32_t StartRow = 1;
  std::int32_t StartColumn = 1;
  std::int32_t Number = 1;
  bool UseBitmapPalette = false;
};

// Reads a field of the cutting dialog as a whole number; field names it in the reason
// ("Starting Row must be a whole number." / "... is too large.").
TIoResult ParseCutField(std::string_view text, const char* field, std::int32_t& value);

// The cell indices [First, End) a request takes from a grid. A start past the last cell or a
// Number of 0 or less takes none; a start row or column below 1 is refused (BadRequest).
struct TCellRange {
  std::int64_t First = 0;
  std::int64_t End = 0;
  std::int64_t Count() const { return End - First; }
};
TIoResult CellRangeOf(const TSheetGrid& grid, const TCutRequest& request, TCellRange& range);

// Step 4. Appends the requested cells of the picture to the sprite as new cels, in order; added
// tells how many. The picture must be loaded for the sprite's depth and cel size (BadRequest
// otherwise). Taking cells moves the picture's storage into the sprite, so the picture has no
// cells to cut afterwards (its palette data stays for step 5): the sprite's own cels are copied
// into the room kept for them, and the chosen cells stay where they are when they start at the
// picture's first cell and the sprite's cel count is what it was at loading. When most of the
// picture is left out the chosen cells are copied into storage of their own size instead.
// Refusals (BadRequest, NoMemory: past the sprite limit of CheckCelStorage or out of memory)
// add none and leave the picture as it was. The sprite's current cel index is left as it was
// (the caller moves to the first cel after dealing with any unstored edit).
TIoResult CutCels(TLoadedPicture& picture, const TCutRequest& request, TSpriteUnit& sprite,
                  std::int32_t& added);

// Step 5. The palette the editor takes after cutting added cels, as data: when Change is set,
// the caller installs entries 10..245 of Colours (UseSpritePalette). Nothing changes unless
// cels were added to an 8-bit sprite. An 8-bit BMP's pixels were renumbered for the entries the
// loader made, and 2- and 16-colour BMPs for their colours at 10 and up, so those entries come
// whether or not the picture's palette was asked for. With UseBitmapPalette a 256-colour PCX
// gives its entries 10..245, a 2- or 16-colour PCX its colours at 10 and up; entries the file
// does not hold are kept.
struct TPaletteStep {
  bool Change = false;
  TSpritePalette Colours{};
};
TPaletteStep ImportPaletteStep(const TLoadedPicture& picture, const TCutRequest& request,
                               std::int32_t added, const TSpritePalette& current);
