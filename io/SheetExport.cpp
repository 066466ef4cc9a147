#include "io/SheetExport.h"

#include "io/RasterBuffer.h"
#include "raster/ActiveBufferGuard.h"
#include "raster/CelTiles.h"
#include "raster/codecs/codec_result.h"
#include "raster/raster.h"

#include <algorithm>
#include <new>

TIoResult SheetLayoutOf(std::int64_t celCount, std::int32_t celWidth, std::int32_t celHeight,
                        TSheetLayout& layout) {
  if (celCount < 1 || celWidth < 1 || celHeight < 1)
    return TIoResult::Failed(TIoCode::BadRequest, "There are no cels to export.");
  const std::int64_t columns = std::min<std::int64_t>(celCount, kSheetCelsPerRow);
  const std::int64_t rows = celCount / kSheetCelsPerRow + (celCount % kSheetCelsPerRow != 0);
  const std::string limit =
      "; sheets of up to " + std::to_string(kMaxPictureSide) + " pixels per side are written.";
  // Each cel row is at least a pixel high, so more rows than that can never fit (and their
  // height is never multiplied out).
  if (rows > kMaxPictureSide)
    return TIoResult::Failed(TIoCode::TooLarge,
                             "The sheet would have " + std::to_string(rows) + " rows of cels" + limit);
  const std::int64_t width = columns * celWidth;
  const std::int64_t height = rows * celHeight;
  if (width > kMaxPictureSide || height > kMaxPictureSide)
    return TIoResult::Failed(TIoCode::TooLarge, "The sheet would be " + std::to_string(width) + " x " +
                                                    std::to_string(height) + " pixels" + limit);
  layout = {static_cast<std::int32_t>(columns), static_cast<std::int32_t>(rows),
            static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)};
  return TIoResult::Done();
}

std::string ExportFileName(const std::string& spritePath, const std::string& spriteName,
                           const TPictureFormat& format) {
  return spritePath + spriteName.substr(0, spriteName.find('.')) + format.Extension;
}

namespace {

// How many rows are written between two looks at the progress.
constexpr std::int32_t kProgressRows = 256;

// The sheet's rows as the writer asks for them, with a look at the progress every kProgressRows
// rows.
struct TExportRows {
  TCelSheet Sheet;
  TProgress* Progress = nullptr;
  std::int32_t Height = 0;
  std::int32_t Given = 0;
};

const std::uint8_t* ExportRow(void* context, std::int32_t y) {
  TExportRows& rows = *static_cast<TExportRows*>(context);
  if (rows.Given % kProgressRows == 0) {
    rows.Progress->Step(rows.Given, rows.Height);
    if (rows.Progress->Cancelled())
      return nullptr;
  }
  ++rows.Given;
  return CelSheetRow(rows.Sheet, y);
}

}  // namespace

TIoResult ExportSheet(const TSpriteUnit& sprite, const TPictureFormat& format,
                      const std::string& path, TProgress& progress) {
  if (format.Save == nullptr)
    return TIoResult::Failed(TIoCode::BadRequest,
                             std::string(format.Name) + " pictures cannot be written.");
  TSheetLayout layout;
  if (TIoResult fits = SheetLayoutOf(sprite.CelCount(), sprite.FWidth, sprite.FHeight, layout); !fits)
    return fits;

  // The writer takes the depth and the palette from the active buffer and each row of the sheet
  // from the cels as it writes it.
  TRasterBuffer depthGiver;
  if (TIoResult made = MakeRasterBuffer(sprite.FDepth, 1, 1, "the sheet",
                                        "There is not enough memory for the sheet.", depthGiver);
      !made)
    return made;
  const TActiveBufferGuard active(depthGiver.Handle());
  ras_refresh_colors();
  TExportRows rows;
  rows.Sheet.Blocks = sprite.FCels.data();
  rows.Sheet.Count = sprite.CelCount();
  rows.Sheet.Columns = layout.Columns;
  rows.Sheet.CelWidth = sprite.FWidth;
  rows.Sheet.CelHeight = sprite.FHeight;
  rows.Progress = &progress;
  rows.Height = layout.Height;
  ras_row_source source;
  source.width = layout.Width;
  source.height = layout.Height;
  source.context = &rows;
  source.row = ExportRow;
  std::int32_t written = 0;
  try {
    written = format.Save(sprite.FDepth, path, source);
  } catch (const std::bad_alloc&) {
    // The one allocation on the way is the row the sheet's rows are built in.
    return TIoResult::Failed(TIoCode::NoMemory, "There is not enough memory for the sheet.");
  }
  if (written == RAS_CODEC_STOPPED)
    return TIoResult::Failed(TIoCode::Cancelled, "The export was cancelled.");
  if (written != RAS_CODEC_DONE)
    return TIoResult::Failed(TIoCode::WriteFailed,
                             "Cannot write " + path + ": " + ras_codec_failure_reason());
  progress.Step(layout.Height, layout.Height);
  return TIoResult::Done();
}
