/*
 * Carries a picture file through the import steps. OpenPicture finds the format row and checks the
 * header's size against the file's real length before anything is allocated. LoadPicture decodes
 * the pixels into a cel store sized for the grid's whole cells, placed behind room for the
 * sprite's existing cels. CutCels hands a range of those cells to the sprite and empties the
 * picture, and ImportPaletteStep then works out the 8-bit palette entries that go with them from
 * the palette fields the load kept. The engine palette is saved before the load and written back
 * after it, so only the copy kept in the picture records what the loader did.
 */
#include "io/PictureImport.h"

#include "io/CelStorageLimit.h"
#include "io/EnginePalette.h"
#include "io/RasterBuffer.h"
#include "raster/ActiveBufferGuard.h"
#include "raster/CelTiles.h"
#include "raster/codecs/codec_result.h"
#include "raster/raster.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <new>
#include <sys/stat.h>

namespace {

// Builds the Unreadable refusal: the format's warning, the bare file name, a line break, then the
// reason, so the reason always stands on its own line.
TIoResult Unreadable(const TPictureFormat& format, const std::string& path, const std::string& why) {
  return TIoResult::Failed(TIoCode::Unreadable,
                           format.UnreadableWarning + FileNameOf(path) + "\n" + why);
}

std::string Size(std::int64_t width, std::int64_t height) {
  return std::to_string(width) + " x " + std::to_string(height);
}

// Sets entries first .. first + count - 1 of palette from colours[0 ..].
void CopyEntries(TSpritePalette& palette, std::int32_t first, std::int32_t count,
                 const TPaletteColor* colours) {
  // Stops at entry 245 whatever count says, so entries past 245 are never written; with first 10
  // and count 236 the last entry written is 10 + 235 = 245, and any larger count is cut there.
  for (std::int32_t i = 0; i < count && first + i <= 245; ++i)
    palette[static_cast<std::size_t>(first + i)] = colours[i];
}

}  // namespace

TIoResult OpenPicture(const std::string& path, TPictureInfo& info) {
  // The row is picked by the name's extension alone, before the file is touched.
  const TPictureFormat* format = FindPictureFormat(path);
  if (format == nullptr)
    return TIoResult::Failed(TIoCode::UnknownFormat,
                             FileNameOf(path) + " cannot be imported: pictures are read from " +
                                 ReadableFormatNames() + " files.");
  TPictureHeader header;
  if (TIoResult read = format->ReadHeader(path, header); !read)
    return Unreadable(*format, path, read.Reason);
  // Checked before the stat and the length test, so an oversized side is refused even when the
  // file is long enough to hold it.
  if (header.Width > kMaxPictureSide || header.Height > kMaxPictureSide)
    return Unreadable(*format, path,
                      "The picture is " + Size(header.Width, header.Height) +
                          " pixels; pictures of up to " + std::to_string(kMaxPictureSide) +
                          " pixels per side are read.");
  struct stat status {};
  // Anything but a regular file, such as a folder or a device, is refused as though it could not
  // be opened.
  if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
    return Unreadable(*format, path, "The file cannot be opened.");
  // The real length is compared with the least a complete file of this size needs, so a truncated
  // file cannot lead the load into an allocation its pixels would never fill.
  if (status.st_size < header.MinimumFileBytes)
    return Unreadable(*format, path,
                      "The file is too short for a picture of " + Size(header.Width, header.Height) +
                          " pixels.");
  // info is written only once every check has passed, so a refused open leaves it as it was.
  info.Format = format;
  info.Path = path;
  info.Header = header;
  return TIoResult::Done();
}

TIoResult LoadPicture(const TPictureInfo& info, const TSpriteUnit& sprite, TLoadedPicture& picture,
                      TProgress& progress) {
  const TPictureFormat& format = *info.Format;
  if (format.Load == nullptr)
    return Unreadable(format, info.Path, "This kind of picture cannot be read.");
  progress.Step(0, 1);
  const std::string noMemory = "There is not enough memory for a picture of " +
                               Size(info.Header.Width, info.Header.Height) + " pixels.";
  // The grid comes from the header's size, the same area the sink receives; a 100 x 70 picture
  // with 32 x 32 cels gives 3 columns and 2 rows, 6 cells, and drops the 4-pixel strip at the
  // right and the 6-pixel strip below.
  const TSheetGrid grid = SheetGridOf(info.Header.Width, info.Header.Height, sprite.FWidth, sprite.FHeight);
  // Room for the sprite's cels only when there are cells to join them.
  const std::size_t lead = grid.Cells() > 0 ? sprite.FCels.size() : 0;
  TCelStore cels;
  try {
    // The store holds the sprite's current cel bytes, then one FCelBytes block per cell; 6 cells
    // of 1024 bytes behind a 4096-byte sprite make 10240 bytes, and a picture with no cells gets
    // an empty store.
    cels.resize(lead + static_cast<std::size_t>(grid.Cells()) * static_cast<std::size_t>(sprite.FCelBytes));
  } catch (const std::bad_alloc&) {
    // An allocation failure becomes a NoMemory refusal instead of an exception leaving the
    // function.
    return TIoResult::Failed(TIoCode::NoMemory, noMemory);
  }
  // The loader takes the depth and the colour conversion from the active buffer; the pixels go
  // straight into the cells' blocks.
  TRasterBuffer buffer;
  // Only 1 x 1 pixel is asked for because the buffer's own pixels are never written; it is
  // released when buffer goes out of scope, after the guard below has ended.
  if (TIoResult made = MakeRasterBuffer(sprite.FDepth, 1, 1, "the picture", noMemory, buffer); !made)
    return made;

  std::array<std::uint8_t, 768> rgb{};
  // rgb starts all zero, and a negative count is kept as 0 when it is stored below.
  const std::int32_t fileColours = format.ReadPalette(info.Path, rgb.data());
  TSpritePalette filePalette{};
  // Entry i takes bytes 3i to 3i + 2, so entry 2 reads rgb[6], rgb[7] and rgb[8].
  for (std::size_t i = 0; i < filePalette.size(); ++i)
    filePalette[i] = {rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]};

  TCelTiles tiles;
  // The sink writes past the lead, leaving the first lead bytes for CutCels to fill with the
  // sprite's cels.
  tiles.Blocks = cels.data() + lead;
  tiles.CelWidth = sprite.FWidth;
  tiles.CelHeight = sprite.FHeight;
  TSpritePalette loaded;
  std::int32_t code = 0;
  {
    const TActiveBufferGuard active(buffer.Handle());
    ras_refresh_colors();
    // The palette is saved after the refresh and put back after the load, so the engine ends as it
    // started, while loaded keeps what the loader installed for the palette step.
    const TSpritePalette before = ReadEnginePalette();
    code = format.Load(info.Path, sprite.FDepth, CelTileSink(tiles, info.Header.Width, info.Header.Height));
    loaded = ReadEnginePalette();
    RestoreEnginePalette(before);
  }
  // A failed load returns here, after the palette was restored, with the codec's reason following
  // the warning and file name.
  if (code != RAS_CODEC_DONE)
    return Unreadable(format, info.Path, ras_codec_failure_reason());
  progress.Step(1, 1);
  // Cancellation is checked only after the load; picture has not been touched yet, so a cancelled
  // or failed load leaves it as it was.
  if (progress.Cancelled())
    return TIoResult::Failed(TIoCode::Cancelled, "The import was cancelled.");

  picture.Info = info;
  picture.Loaded = true;
  picture.Depth = sprite.FDepth;
  picture.CelWidth = sprite.FWidth;
  picture.CelHeight = sprite.FHeight;
  picture.Grid = grid;
  picture.LeadBytes = lead;
  picture.Cels = std::move(cels);
  picture.LoadedPalette = loaded;
  picture.FilePalette = filePalette;
  // A negative palette read counts as no colours, so every count in the palette step that is
  // bounded by FileColours comes out 0.
  picture.FileColours = std::max(fileColours, 0);
  return TIoResult::Done();
}

TSheetGrid SheetGridOf(std::int32_t width, std::int32_t height, std::int32_t celWidth,
                       std::int32_t celHeight) {
  // Any side or cel side below 1 yields the empty grid, which also keeps the divisions below from
  // dividing by zero.
  if (width < 1 || height < 1 || celWidth < 1 || celHeight < 1)
    return {};
  return {width / celWidth, height / celHeight};
}

// Trims spaces at both ends and one leading plus, then requires from_chars to consume the whole
// rest: " +12 " gives 12, "1.5" or "" is refused, and "-3" parses as -3, which CellRangeOf then
// refuses.
TIoResult ParseCutField(std::string_view text, const char* field, std::int32_t& value) {
  while (!text.empty() && text.front() == ' ')
    text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ')
    text.remove_suffix(1);
  if (!text.empty() && text.front() == '+')
    text.remove_prefix(1);
  std::int32_t parsed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  // Tested before the general check, which would also fail on overflow, so a number too long for
  // 32 bits reads as too large rather than as not a whole number.
  if (error == std::errc::result_out_of_range)
    return TIoResult::Failed(TIoCode::BadRequest, std::string(field) + " is too large.");
  // value is assigned only after this test, so a refused field leaves it unchanged.
  if (text.empty() || error != std::errc() || end != text.data() + text.size())
    return TIoResult::Failed(TIoCode::BadRequest, std::string(field) + " must be a whole number.");
  value = parsed;
  return TIoResult::Done();
}

TIoResult CellRangeOf(const TSheetGrid& grid, const TCutRequest& request, TCellRange& range) {
  if (request.StartRow < 1)
    return TIoResult::Failed(TIoCode::BadRequest, "Starting Row must be 1 or more.");
  if (request.StartColumn < 1)
    return TIoResult::Failed(TIoCode::BadRequest, "Starting Column must be 1 or more.");
  // 64-bit sums of 32-bit fields: no request can overflow them.
  const std::int64_t cells = grid.Cells();
  // Cells are numbered row by row: with 3 columns, row 2 column 2 is index 1 * 3 + 1 = 4, and
  // column 5 of row 1 also gives 4 because it runs on into the next row.
  const std::int64_t first = (static_cast<std::int64_t>(request.StartRow) - 1) * grid.Columns +
                             (static_cast<std::int64_t>(request.StartColumn) - 1);
  const std::int64_t end = std::min<std::int64_t>(first + std::max(request.Number, 0), cells);
  // A start past the last cell clamps First to the cell count and End to no lower than First, so
  // the range is empty rather than negative: with 6 cells, first 8 and Number 2, First and End are
  // both 6.
  range.First = std::min(first, cells);
  range.End = std::max(end, range.First);
  return TIoResult::Done();
}

TIoResult CutCels(TLoadedPicture& picture, const TCutRequest& request, TSpriteUnit& sprite,
                  std::int32_t& added) {
  added = 0;
  if (!picture.Loaded)
    return TIoResult::Failed(TIoCode::BadRequest, "No picture has been loaded.");
  // The blocks were cut for the depth and cel size at loading, so a sprite changed since then
  // cannot take them.
  if (sprite.FDepth != picture.Depth)
    return TIoResult::Failed(TIoCode::BadRequest,
                             "The picture was loaded at " + std::to_string(picture.Depth) +
                                 " bits, the sprite has " + std::to_string(sprite.FDepth) + ".");
  if (sprite.FWidth != picture.CelWidth || sprite.FHeight != picture.CelHeight)
    return TIoResult::Failed(TIoCode::BadRequest,
                             "The picture was loaded for cels of " +
                                 Size(picture.CelWidth, picture.CelHeight) + " pixels, the sprite's are " +
                                 Size(sprite.FWidth, sprite.FHeight) + ".");
  TCellRange range;
  if (TIoResult checked = CellRangeOf(picture.Grid, request, range); !checked)
    return checked;
  // An empty range succeeds with none added and leaves the picture loaded for another cut.
  if (range.Count() == 0)
    return TIoResult::Done();
  // The limit is checked on the cel count after the append, before any memory moves.
  if (TIoResult fits = CheckCelStorage(sprite.CelCount() + range.Count(), sprite.FCelBytes); !fits)
    return fits;

  // The sprite's cels go in front of the chosen cells, into the room the picture kept for them
  // (made now if the sprite has grown since), and the storage becomes the sprite's: the chosen
  // cells move only when they do not start the picture. When most of the picture is left out, a
  // store of the right size is made instead, so the sprite does not keep the rest's memory.
  const auto celBytes = static_cast<std::size_t>(sprite.FCelBytes);
  // The sprite's bytes now, which differ from LeadBytes when the sprite gained or lost cels since
  // loading.
  const std::size_t old = sprite.FCels.size();
  // Byte offset of the first chosen block: LeadBytes 4096, First 4 and 1024-byte cels give 4096 +
  // 4 * 1024 = 8192.
  const std::size_t from = picture.LeadBytes + static_cast<std::size_t>(range.First) * celBytes;
  const std::size_t taken = static_cast<std::size_t>(range.Count()) * celBytes;
  TCelStore cels;
  try {
    // When the sprite's cels and the chosen blocks fill at most half of the store's capacity, a
    // store of exactly old + taken bytes is made instead, and the rest of the picture is freed
    // when picture.Cels is emptied below; capacity 10240 with old 4096 and taken 1024 takes this
    // branch, since 5120 <= 5120.
    if (old + taken <= picture.Cels.capacity() / 2) {
      cels.resize(old + taken);
      std::memcpy(cels.data() + old, picture.Cels.data() + from, taken);
    } else {
      // If the sprite grew since loading, the store is enlarged to hold old + taken bytes, and
      // memmove is used because the source and destination areas may overlap.
      if (picture.Cels.size() < old + taken)
        picture.Cels.resize(old + taken);
      if (from != old)
        std::memmove(picture.Cels.data() + old, picture.Cels.data() + from, taken);
      // Shrinking to old + taken drops the cells after the range.
      picture.Cels.resize(old + taken);
      cels = std::move(picture.Cels);
    }
  } catch (const std::bad_alloc&) {
    return TIoResult::Failed(TIoCode::NoMemory,
                             "There is not enough memory for " + std::to_string(range.Count()) +
                                 " new cels.");
  }
  // Copied only after the blocks sit at offset old: when the sprite has grown past LeadBytes the
  // chosen blocks may start below old, and writing the sprite's bytes first would overwrite them.
  if (old > 0)
    std::memcpy(cels.data(), sprite.FCels.data(), old);
  // The sprite takes the store, and the picture is emptied and marked unloaded while its palette
  // fields stay for ImportPaletteStep.
  sprite.FCels = std::move(cels);
  picture.Cels = TCelStore();
  picture.Loaded = false;
  added = static_cast<std::int32_t>(range.Count());
  return TIoResult::Done();
}

TPaletteStep ImportPaletteStep(const TLoadedPicture& picture, const TCutRequest& request,
                               std::int32_t added, const TSpritePalette& current) {
  TPaletteStep step;
  // A cut that added none, a picture that is not 8-bit, or one never opened changes nothing, and
  // Change stays false.
  if (added <= 0 || picture.Depth != 8 || picture.Info.Format == nullptr)
    return step;
  step.Colours = current;
  const std::int32_t colours = picture.Info.Header.Colours;
  if (picture.Info.Format->LoadSetsColours) {
    // The loader renumbered the pixels for the entries it made.
    const std::int32_t count = colours == 256 ? 236 : std::min(colours, picture.FileColours);
    CopyEntries(step.Colours, 10, count, picture.LoadedPalette.data() + 10);
    step.Change = count > 0;
  } else if (request.UseBitmapPalette) {
    // A 256-colour PCX keeps its indices, so its entries 10..245 are the ones its pixels name;
    // 2- and 16-colour pictures became indices 10 and up. Only the colours the file really
    // holds are taken (a 256-colour picture without its palette block holds 16).
    const std::int32_t held = std::min(colours, picture.FileColours);
    // A 256-colour PCX with 256 colours read gives 246, cut to entries 10..245 by CopyEntries;
    // with only 16 read it gives 6, entries 10..15.
    const std::int32_t count = colours == 256 ? std::max(held - 10, 0) : held;
    CopyEntries(step.Colours, 10, count, picture.FilePalette.data() + (colours == 256 ? 10 : 0));
    step.Change = count > 0;
  }
  return step;
}
