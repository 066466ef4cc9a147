// movie MOVIE (--depth D -o OUT.spr (--cel WxH | --movie-size) | --append SPRITE.spr
// [--insert-at K]) [--frames A-B]: frames of an AVI movie imported as cels, as the movie dialog
// imports them.

#include "batch/BatchSupport.h"
#include "batch/Commands.h"
#include "io/BlankSprite.h"
#include "io/MovieImport.h"
#include "io/NewSpriteSize.h"

#include <limits>

namespace {

// The name every usage message of this command carries in its --help hint.
constexpr const char* kCommand = "movie";

}  // namespace

void RunMovie(const TCommandArgs& args) {
  const TArgs parsed = ParseArgs(kCommand, args,
                                 {{"--depth", true},
                                  {"-o", true},
                                  {"--cel", true},
                                  {"--movie-size", false},
                                  {"--append", true},
                                  {"--insert-at", true},
                                  {"--frames", true}},
                                 1);
  const std::string& moviePath = parsed.Positionals[0];
  const bool append = parsed.Has("--append");
  // Equal Has values mean both or neither of -o and --append were given.
  if (append == parsed.Has("-o")) UsageError(kCommand, "give either -o OUT.spr or --append SPRITE.spr");
  if (append && (parsed.Has("--depth") || parsed.Has("--cel") || parsed.Has("--movie-size")))
    UsageError(kCommand, "--depth, --cel and --movie-size belong to -o; an appended sprite keeps its own");
  if (!append && parsed.Has("--insert-at")) UsageError(kCommand, "--insert-at belongs to --append");
  if (!append && !parsed.Has("--depth")) UsageError(kCommand, "-o needs --depth");
  // Exactly one of --cel and --movie-size must come with -o.
  if (!append && parsed.Has("--cel") == parsed.Has("--movie-size"))
    UsageError(kCommand, "-o needs either --cel WxH or --movie-size");

  TMovieImportRequest request;
  // Zero means --insert-at was not given, as the parser allows only 1 and above.
  std::int64_t insertAt = 0;
  if (const std::string* at = parsed.Value("--insert-at"))
    insertAt = ParseWholeNumber(kCommand, "--insert-at", *at, 1, std::numeric_limits<std::int32_t>::max());
  std::optional<TFrameRange> frames;
  if (const std::string* range = parsed.Value("--frames")) frames = ParseFrameRange(kCommand, *range);
  // The smallest side both ways is the size of the blank sprite when --movie-size is given; with
  // --cel it is replaced.
  TSize cel{kMinNewSpriteSide, kMinNewSpriteSide};
  std::int32_t depth = 0;
  if (!append) {
    depth = ParseDepth(kCommand, *parsed.Value("--depth"));
    if (parsed.Has("--cel")) {
      cel = ParseSize(kCommand, "--cel", *parsed.Value("--cel"));
      CheckNewSpriteSize(cel);
    }
  }

  TEngine engine;
  const std::string out = append ? *parsed.Value("--append") : *parsed.Value("-o");
  std::unique_ptr<TSpriteUnit> sprite;
  if (append) {
    sprite = std::move(OpenSprite(engine, out).Sprite);
    // Without --insert-at the frames follow the last cel.
    request.Mode = TMovieAddMode::InsertAtEnd;
    if (insertAt > 0) {
      // K counts cels from 1: a sprite of 5 cels takes 1 to 5 and refuses 6; FCurrent gets the
      // zero-based K - 1.
      if (insertAt > sprite->CelCount())
        Refused(out, "--insert-at " + std::to_string(insertAt) + " names no cel: the sprite has " +
                         std::to_string(sprite->CelCount()));
      request.Mode = TMovieAddMode::InsertAtCurrent;
      sprite->FCurrent = static_cast<std::int32_t>(insertAt - 1);
    }
  } else {
    // As New then the movie dialog's Replace: a blank sprite whose one cel the frames replace.
    // At the movie's size the new sprite is built at the frames' size, so this one's size is
    // never used.
    Check(MakeBlankSprite(static_cast<std::int32_t>(cel.Width), static_cast<std::int32_t>(cel.Height),
                          depth, 1, sprite),
          out);
    request.Mode = TMovieAddMode::Replace;
    request.Sizing = parsed.Has("--movie-size") ? TMovieSizing::AnimationSize : TMovieSizing::CurrentSpriteSize;
  }

  TMovie movie;
  Check(OpenMovieFile(moviePath, movie), moviePath);
  request.StartFrame = frames ? static_cast<std::int32_t>(frames->First) : 1;
  // Without --frames the range is frame 1 to the movie's last frame.
  request.EndFrame = frames ? static_cast<std::int32_t>(frames->Last) : movie.FrameCount();
  // The range is checked only once the movie is open, so a --frames beyond its end ends with exit
  // code 1, not 2.
  if (!FrameRangeValid(request.StartFrame, request.EndFrame, movie.FrameCount()))
    Refused(moviePath, "the movie has " + std::to_string(movie.FrameCount()) + " frames; frames " +
                           std::to_string(request.StartFrame) + " to " + std::to_string(request.EndFrame) +
                           " cannot be taken");
  // When ImportMovieFrames fills recreated, that sprite is the one saved; otherwise the sprite it
  // edited is.
  std::unique_ptr<TSpriteUnit> recreated;
  {
    // The block ends the progress, clearing its line before the sprite is saved.
    TTerminalProgress progress("Importing the movie's frames...");
    Check(ImportMovieFrames(movie, request, *sprite, recreated, progress), moviePath);
  }
  SaveSprite(recreated ? *recreated : *sprite, out);
}
