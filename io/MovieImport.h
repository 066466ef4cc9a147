#pragma once
// Importing a range of a movie's frames as cels: each frame is scaled to the frame size and
// copied into a new cel, which replaces the sprite's cels or is inserted among them. The window's
// movie dialog and a batch program both come through here.
//
// All chosen frames are decoded into cels of their own first; the sprite changes only when every
// one of them succeeded, so a frame that cannot be decoded, running out of memory or Cancel
// leaves it exactly as it was, and Replace never leaves a sprite without cels.

#include "document/Spritedata.h"
#include "io/IoResult.h"
#include "io/Progress.h"
#include "video/Movie.h"

#include <cstdint>
#include <memory>
#include <string>

// Where the new cels go.
enum class TMovieAddMode : std::uint8_t {
  Replace = 0,          // they take the place of every cel
  InsertAtCurrent = 1,  // each is inserted at the current cel, so the last frame comes first
  InsertAtEnd = 2,      // they follow the last cel, in order
};

// The size the frames are scaled to.
enum class TMovieSizing : std::uint8_t {
  CurrentSpriteSize = 0,  // fitted into the sprite's cels, keeping the movie's proportions
  AnimationSize = 1,      // the movie's size, cut to 200 pixels a side; Replace only
};

struct TMovieImportRequest {
  std::string MoviePath;        // the movie ImportMovie opens
  std::int32_t StartFrame = 1;  // the first and last frame taken, counted from 1
  std::int32_t EndFrame = 1;
  TMovieAddMode Mode = TMovieAddMode::InsertAtEnd;
  TMovieSizing Sizing = TMovieSizing::CurrentSpriteSize;
};

// The largest side of a frame at the movie's own size.
constexpr std::int32_t kAnimationSizeLimit = 200;
// The most bytes the new cels of one import may take together.
constexpr std::int64_t kMaxMovieImportBytes = std::int64_t{1} << 30;

struct TFrameSize {
  std::int32_t Width = 1;
  std::int32_t Height = 1;
  friend bool operator==(const TFrameSize&, const TFrameSize&) = default;
};

// The size frames of a movieWidth x movieHeight movie are scaled to. The movie's aspect is held
// as a 32-bit float and each side computed from it in double and truncated, so a 320 x 240 movie
// fits a 64 x 64 sprite as 64 x 47 (64 / 1.3333334 is just under 48) and a 240 x 320 movie as
// 48 x 64. AnimationSize (with Replace only; the insert modes always fit the sprite) keeps the
// movie's size up to 200 pixels a side: 320 x 240 becomes 200 x 149. No side comes out below 1,
// and a movie side below 1 counts as 1.
TFrameSize MovieFrameSize(std::int32_t movieWidth, std::int32_t movieHeight,
                          std::int32_t spriteWidth, std::int32_t spriteHeight, TMovieAddMode mode,
                          TMovieSizing sizing);

// Opens the movie at path into movie. Refusals, each reason beginning with the line the user is
// shown: UnknownFormat "Can only do AVIs!" (the name does not end in ".avi", in any case),
// Unreadable "Cannot open " + path, "Problems with stream!" (no video stream, or no frames),
// "Problems with frame buffer!" (no decoder, or a frame size that is refused); then a line
// saying why. movie is closed after a refusal.
TIoResult OpenMovieFile(const std::string& path, TMovie& movie);

// True when 1 <= start <= end <= frameCount: the frames a request may take.
bool FrameRangeValid(std::int32_t start, std::int32_t end, std::int32_t frameCount);

// Imports frames StartFrame..EndFrame of the open movie into sprite as the request says. Each
// frame is drawn at MovieFrameSize into a buffer at the sprite's depth (an 8-bit sprite takes the
// nearest of entries 10..245 of the engine's palette) and copied into the top-left corner of a
// cel otherwise 0.
// Replace with AnimationSize builds a new sprite of the frame size at the sprite's depth holding
// the frames, cel 0 current, in recreated; sprite is only read then, and the caller puts the new
// one in place. Otherwise sprite changes in place: Replace and InsertAtEnd leave the last new cel
// current, InsertAtCurrent keeps the current index, which then names the last frame.
// Refusals, with sprite, recreated, the engine's active buffer and palette as they were:
// BadRequest (no movie open, a range FrameRangeValid refuses, for InsertAtCurrent a current
// index outside 0..CelCount()), TooLarge (more than kMaxMovieImportBytes of new cels), Unreadable (a frame cannot be
// decoded), NoMemory, Cancelled.
TIoResult ImportMovieFrames(TMovie& movie, const TMovieImportRequest& request, TSpriteUnit& sprite,
                            std::unique_ptr<TSpriteUnit>& recreated,
                            TProgress& progress = NoProgress());

// OpenMovieFile on request.MoviePath, then ImportMovieFrames.
TIoResult ImportMovie(const TMovieImportRequest& request, TSpriteUnit& sprite,
                      std::unique_ptr<TSpriteUnit>& recreated, TProgress& progress = NoProgress());
