/*
 * Resizes a sprite by building a new TSpriteUnit of the requested size and copying the shared
 * top-left area of each cel into it with CopyCelTopLeft. The source sprite is only read. The new
 * cel storage is checked, zero-filled once, and then each cel is copied, with progress reported
 * and cancellation checked before each copy. An invalid_argument from inside the try becomes
 * BadRequest and a bad_alloc becomes NoMemory.
 */
#include "io/ResizeSprite.h"

#include "io/CelStorageLimit.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

void CopyCelTopLeft(const std::uint8_t* from, std::int32_t fromWidth, std::int32_t fromHeight,
                    std::uint8_t* to, std::int32_t toWidth, std::int32_t toHeight,
                    std::int32_t bytesPerPixel) {
  // Only the overlap is copied: for example, a 32x32 cel going into a 16x48 cel copies 32 rows of
  // 16 pixels, and those rows fill the top 32 rows of the target.
  const std::int32_t rows = std::min(fromHeight, toHeight);
  const auto rowBytes = static_cast<std::size_t>(std::min(fromWidth, toWidth)) * bytesPerPixel;
  // The strides are kept apart from rowBytes because, when the widths differ, each pointer must
  // step over a full row of its own block.
  const auto fromStride = static_cast<std::ptrdiff_t>(fromWidth) * bytesPerPixel;
  const auto toStride = static_cast<std::ptrdiff_t>(toWidth) * bytesPerPixel;
  // Rows are stored bottom-up, so a cel's top row is its block's last; copy from the top down.
  const std::uint8_t* src = from + (fromHeight - 1) * fromStride;
  std::uint8_t* dst = to + (toHeight - 1) * toStride;
  for (std::int32_t r = 0; r < rows; ++r, src -= fromStride, dst -= toStride)
    std::memcpy(dst, src, rowBytes);
}

TIoResult ResizeSprite(const TSpriteUnit& sprite, std::int32_t width, std::int32_t height,
                       std::unique_ptr<TSpriteUnit>& resized, TProgress& progress) {
  const std::int32_t count = sprite.CelCount();
  try {
    auto result = std::make_unique<TSpriteUnit>(width, height, sprite.FDepth);
    // A refusal from CheckCelStorage is returned before any cel storage is assigned.
    if (TIoResult fits = CheckCelStorage(count, result->FCelBytes); !fits) return fits;
    const std::int32_t bytesPerPixel = CelBytesPerPixel(sprite.FDepth);
    // Every cel is copied once, straight into the new storage; what a cel does not cover is 0.
    result->FCels.assign(static_cast<std::size_t>(count) * static_cast<std::size_t>(result->FCelBytes), 0);
    for (std::int32_t i = 0; i < count; ++i) {
      // Progress is reported before the cancel check, so a cancel takes effect before cel i is
      // copied.
      progress.Step(i, count);
      if (progress.Cancelled())
        return TIoResult::Failed(TIoCode::Cancelled, "Resizing was cancelled.");
      CopyCelTopLeft(sprite.GetCel(i), sprite.FWidth, sprite.FHeight, result->GetCel(i), width,
                     height, bytesPerPixel);
    }
    progress.Step(count, count);
    result->FCurrent = 0;
    // resized is assigned only here, so every failing return leaves the caller's pointer as it
    // was.
    resized = std::move(result);
    return TIoResult::Done();
  } catch (const std::invalid_argument&) {
    return TIoResult::Failed(TIoCode::BadRequest, "A sprite cannot be " + std::to_string(width) +
                                                      " x " + std::to_string(height) + " pixels.");
  } catch (const std::bad_alloc&) {
    return TIoResult::Failed(TIoCode::NoMemory, "There is not enough memory for the resized cels.");
  }
}
