#include "io/SheetExport.h"

#include "io/RasterBuffer.h"
#include "raster/ActiveBufferGuard.h"
#include "raster/CelBlocks.h"
#include "raster/codecs/codec_result.h"
#include "raster/raster.h"

#include <algorithm>

namespace {

// How many cels are placed between two looks at the progress.
constexpr std::int32_t kPutStep = 64;

}  // namespace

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

TIoResult ExportSheet(const TSpriteUnit& sprite, const TPictureFormat& format,
                      const std::string& path, TProgress& progress) {
  if (format.Save == nullptr)
    return TIoResult::Failed(TIoCode::BadRequest,
                             std::string(format.Name) + " pictures cannot be written.");
  const std::int32_t count = sprite.CelCount();
  TSheetLayout layout;
  if (TIoResult fits = SheetLayoutOf(count, sprite.FWidth, sprite.FHeight, layout); !fits)
    return fits;

  TRasterBuffer sheet;
  if (TIoResult made = MakeRasterBuffer(sprite.FDepth, layout.Width, layout.Height, "the sheet",
                                        "There is not enough memory for the sheet.", sheet);
      !made)
    return made;
  // A new buffer is zero-filled, so the empty cells of the last row are already 0.
  const TActiveBufferGuard active(sheet.Handle());
  ras_refresh_colors();
  const std::int32_t w = sprite.FWidth;
  const std::int32_t h = sprite.FHeight;
  for (std::int32_t i = 0; i < count; ++i) {
    if (i % kPutStep == 0) {
      progress.Step(i, count);
      if (progress.Cancelled())
        return TIoResult::Failed(TIoCode::Cancelled, "The export was cancelled.");
    }
    // A transfer starts at the lower-left pixel of the cel's place.
    ras_move_to((i % kSheetCelsPerRow) * w, (i / kSheetCelsPerRow) * h + h - 1);
    PutCelBlock(sprite.GetCel(i), w, h, sprite.FDepth);
  }
  progress.Step(count, count);
  if (format.Save(layout.Width, layout.Height, sprite.FDepth, path) != RAS_CODEC_DONE)
    return TIoResult::Failed(TIoCode::WriteFailed,
                             "Cannot write " + path + ": " + ras_codec_failure_reason());
  return TIoResult::Done();
}
