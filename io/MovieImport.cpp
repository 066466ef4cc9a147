#include "io/MovieImport.h"

#include "io/CelStorageLimit.h"
#include "io/PictureFormats.h"
#include "io/RasterBuffer.h"
#include "io/ResizeSprite.h"
#include "raster/ActiveBufferGuard.h"
#include "raster/CelBlocks.h"
#include "raster/raster.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <new>
#include <utility>

namespace {

// A side computed in double, truncated toward zero, never below 1 and never past 32 bits.
std::int32_t Side(double value) {
  if (!(value >= 1.0)) return 1;
  if (value >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(value);
}

// The video layer's reason as a sentence of its own under the message's first line.
std::string Explained(const char* message, const std::string& reason) {
  std::string sentence = reason;
  if (!sentence.empty()) {
    sentence[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence[0])));
    if (sentence.back() != '.') sentence += '.';
  }
  return std::string(message) + "\n" + sentence;
}

// Draws each requested frame into a buffer of the frame size at the cel's depth and copies it
// into its slot of cels (count slots of cel's size from the first): frame StartFrame + i goes to
// slot i, or for InsertAtCurrent to slot count - 1 - i, as inserting each frame at the current
// index in turn would place it.
TIoResult DrawFrames(TMovie& movie, const TMovieImportRequest& request, TFrameSize frame,
                     const TSpriteUnit& cel, std::uint8_t* cels, TProgress& progress) {
  const std::int32_t count = request.EndFrame - request.StartFrame + 1;
  const std::int32_t depth = cel.FDepth;
  TRasterBuffer buffer;
  if (TIoResult made = MakeRasterBuffer(depth, frame.Width, frame.Height, "the frames",
                                        "There is not enough memory for a frame.", buffer);
      !made)
    return made;
  const TActiveBufferGuard active(buffer.Handle());

  // A frame of the cel's size is got straight into its cel; any other goes through picture and
  // lands in the cel's top-left corner.
  const bool fits = frame.Width == cel.FWidth && frame.Height == cel.FHeight;
  const std::int32_t bytesPerPixel = CelBytesPerPixel(depth);
  TCelBlock picture(fits ? 0
                         : static_cast<std::size_t>(frame.Width) * frame.Height * bytesPerPixel);
  const auto celBytes = static_cast<std::size_t>(cel.FCelBytes);
  for (std::int32_t i = 0; i < count; ++i) {
    progress.Step(i, count);
    if (progress.Cancelled())
      return TIoResult::Failed(TIoCode::Cancelled, "The import was cancelled.");
    const std::int32_t number = request.StartFrame + i;
    const TMovieResult drawn = movie.DrawFrame(number - 1, 0, 0, frame.Width, frame.Height);
    if (!drawn)
      return TIoResult::Failed(TIoCode::Unreadable, "Frame " + std::to_string(number) +
                                                        " of the movie cannot be decoded: " +
                                                        drawn.Reason + ".");
    const std::int32_t slot =
        request.Mode == TMovieAddMode::InsertAtCurrent ? count - 1 - i : i;
    std::uint8_t* target = cels + static_cast<std::size_t>(slot) * celBytes;
    // A transfer starts at the frame's lower-left pixel.
    ras_move_to(0, frame.Height - 1);
    if (fits) {
      GetCelBlock(target, frame.Width, frame.Height, depth);
    } else {
      GetCelBlock(picture.data(), frame.Width, frame.Height, depth);
      CopyCelTopLeft(picture.data(), frame.Width, frame.Height, target, cel.FWidth, cel.FHeight,
                     bytesPerPixel);
    }
  }
  progress.Step(count, count);
  return TIoResult::Done();
}

}  // namespace

TFrameSize MovieFrameSize(std::int32_t movieWidth, std::int32_t movieHeight,
                          std::int32_t spriteWidth, std::int32_t spriteHeight, TMovieAddMode mode,
                          TMovieSizing sizing) {
  const std::int32_t mw = std::max(movieWidth, 1);
  const std::int32_t mh = std::max(movieHeight, 1);
  // Held in 32 bits, as the sizes below are meant to come out (64 / 1.3333334 gives 47).
  const float aspect = static_cast<float>(static_cast<double>(mw) / mh);
  const double a = aspect;
  std::int32_t w = mw;
  std::int32_t h = mh;
  if (mode == TMovieAddMode::Replace && sizing == TMovieSizing::AnimationSize) {
    if (w > kAnimationSizeLimit) {
      w = kAnimationSizeLimit;
      h = Side(w / a);
    }
    if (h > kAnimationSizeLimit) {
      h = kAnimationSizeLimit;
      w = Side(h * a);
    }
  } else {
    if (spriteWidth < w) {
      w = std::max(spriteWidth, 1);
      h = Side(w / a);
    }
    if (spriteHeight < h) {
      h = std::max(spriteHeight, 1);
      w = Side(h * a);
    }
  }
  return {w, h};
}

TIoResult OpenMovieFile(const std::string& path, TMovie& movie) {
  movie.Close();
  if (!HasExtension(path, ".AVI"))
    return TIoResult::Failed(TIoCode::UnknownFormat,
                             "Can only do AVIs!\n" + FileNameOf(path) +
                                 " is not named as an AVI movie (\".avi\").");
  const TMovieResult opened = movie.Open(path);
  switch (opened.Failure) {
    case TMovieFailure::None:
      return TIoResult::Done();
    case TMovieFailure::CannotOpen:
      return TIoResult::Failed(TIoCode::Unreadable,
                               Explained(("Cannot open " + path).c_str(), opened.Reason));
    case TMovieFailure::NoVideoStream:
      return TIoResult::Failed(TIoCode::Unreadable,
                               Explained("Problems with stream!", opened.Reason));
    case TMovieFailure::NoFrameReader:
    case TMovieFailure::FrameUnavailable:
      break;
  }
  return TIoResult::Failed(TIoCode::Unreadable,
                           Explained("Problems with frame buffer!", opened.Reason));
}

bool FrameRangeValid(std::int32_t start, std::int32_t end, std::int32_t frameCount) {
  return 1 <= start && start <= end && end <= frameCount;
}

TIoResult ImportMovieFrames(TMovie& movie, const TMovieImportRequest& request, TSpriteUnit& sprite,
                            std::unique_ptr<TSpriteUnit>& recreated, TProgress& progress) {
  if (!movie.IsOpen()) return TIoResult::Failed(TIoCode::BadRequest, "No movie is open.");
  if (!FrameRangeValid(request.StartFrame, request.EndFrame, movie.FrameCount()))
    return TIoResult::Failed(TIoCode::BadRequest,
                             "Frames " + std::to_string(request.StartFrame) + " to " +
                                 std::to_string(request.EndFrame) +
                                 " cannot be taken from a movie of " +
                                 std::to_string(movie.FrameCount()) + " frames.");
  const std::int32_t celCount = sprite.CelCount();
  std::int32_t insertAt = 0;
  if (request.Mode == TMovieAddMode::InsertAtEnd) insertAt = celCount;
  if (request.Mode == TMovieAddMode::InsertAtCurrent) {
    if (sprite.FCurrent < 0 || sprite.FCurrent > celCount)
      return TIoResult::Failed(TIoCode::BadRequest, "The current cel is not one of the sprite's.");
    insertAt = sprite.FCurrent;
  }
  const bool newSprite =
      request.Mode == TMovieAddMode::Replace && request.Sizing == TMovieSizing::AnimationSize;
  const TFrameSize frame = MovieFrameSize(movie.Width(), movie.Height(), sprite.FWidth,
                                          sprite.FHeight, request.Mode, request.Sizing);
  const std::int32_t count = request.EndFrame - request.StartFrame + 1;
  try {
    // The new sprite is only the shape of the cels until every frame has been drawn.
    std::unique_ptr<TSpriteUnit> made;
    if (newSprite) made = std::make_unique<TSpriteUnit>(frame.Width, frame.Height, sprite.FDepth);
    const TSpriteUnit& shape = newSprite ? *made : sprite;
    const std::int64_t newBytes = std::int64_t{shape.FCelBytes} * count;
    if (newBytes > kMaxMovieImportBytes)
      return TIoResult::Failed(TIoCode::TooLarge,
                               std::to_string(count) + " frames would take " +
                                   std::to_string(newBytes >> 20) + " MiB of cels; at most " +
                                   std::to_string(kMaxMovieImportBytes >> 20) +
                                   " MiB are imported at once.");

    // The whole cel list as it will be: the kept cels before the insertion point, room for the
    // frames (0 where a smaller frame leaves the cel uncovered), the kept cels after it.
    const TCelStore none;
    const TCelStore& kept =
        request.Mode == TMovieAddMode::Replace ? none : sprite.FCels;
    const std::int64_t keptCels = request.Mode == TMovieAddMode::Replace ? 0 : celCount;
    if (TIoResult fits = CheckCelStorage(keptCels + count, shape.FCelBytes); !fits) return fits;
    const auto split = static_cast<std::ptrdiff_t>(insertAt) * shape.FCelBytes;
    TCelStore cels;
    cels.reserve(kept.size() + static_cast<std::size_t>(newBytes));
    cels.insert(cels.end(), kept.begin(), kept.begin() + split);
    cels.resize(cels.size() + static_cast<std::size_t>(newBytes), 0);
    cels.insert(cels.end(), kept.begin() + split, kept.end());

    if (TIoResult drawn =
            DrawFrames(movie, request, frame, shape, cels.data() + split, progress);
        !drawn)
      return drawn;

    if (newSprite) {
      made->FCels = std::move(cels);
      made->FCurrent = 0;
      recreated = std::move(made);
    } else {
      sprite.FCels = std::move(cels);
      // As appending each frame in turn, or inserting each at the unchanged current index.
      if (request.Mode != TMovieAddMode::InsertAtCurrent) sprite.FCurrent = insertAt + count - 1;
    }
    return TIoResult::Done();
  } catch (const std::bad_alloc&) {
    return TIoResult::Failed(TIoCode::NoMemory, "There is not enough memory for " +
                                                    std::to_string(count) + " new cels.");
  }
}

TIoResult ImportMovie(const TMovieImportRequest& request, TSpriteUnit& sprite,
                      std::unique_ptr<TSpriteUnit>& recreated, TProgress& progress) {
  TMovie movie;
  if (TIoResult opened = OpenMovieFile(request.MoviePath, movie); !opened) return opened;
  return ImportMovieFrames(movie, request, sprite, recreated, progress);
}
