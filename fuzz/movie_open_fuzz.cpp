// A movie opened from any bytes through the video layer; when it opens, its first frames are
// drawn into buffers of every depth, partly outside them.

#include "FuzzSupport.h"

#include "raster/raster.h"
#include "video/Movie.h"

#include <algorithm>
#include <vector>

// Opens the input from memory. If it opens, up to three frames are drawn into a 13 x 9 buffer at
// each depth.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    using fuzz_support::require;
    fuzz_support::start_engine_with_default_palette();
    TMovie movie;
    const TMovieResult opened = movie.OpenMemory(std::vector<uint8_t>(data, data + size));
    // A result is true on success, and its Reason must be empty exactly then.
    require(opened.Reason.empty() == static_cast<bool>(opened), "a reason exactly when the open failed");
    require(movie.IsOpen() == static_cast<bool>(opened), "open exactly when the open succeeded");
    if (!opened)
        return 0;
    require(movie.Width() >= 1 && movie.Width() <= kMaxMovieSide, "width within the limits");
    require(movie.Height() >= 1 && movie.Height() <= kMaxMovieSide, "height within the limits");
    require(movie.FrameCount() >= 1 && movie.FrameCount() <= kMaxMovieFrames, "frame count within the limits");
    // At most three frames are drawn, whatever FrameCount reports.
    const int32_t frames = std::min(movie.FrameCount(), 3);
    for (const int32_t depth : {8, 16, 24, 32}) {
        const int32_t handle = fuzz_support::make_active_buffer(depth, 13, 9);
        require(handle >= 0, "a buffer for the frames");
        // Frames are visited from the highest position down to 0, for example 2, 1, 0.
        for (int32_t position = frames - 1; position >= 0; --position) {
            const fuzz_support::snapshot before = fuzz_support::take_snapshot();
            // A 15 x 7 frame at x = -2, y = 1 spans columns -2..12 of the 13-column buffer, so its
            // two leftmost columns fall outside.
            const TMovieResult drawn = movie.DrawFrame(position, -2, 1, 15, 7);
            require(drawn.Reason.empty() == static_cast<bool>(drawn), "a reason exactly when drawing failed");
            // The snapshot taken before the draw is compared after it, so a failed draw must leave
            // the buffer state exactly as it was.
            require(drawn || fuzz_support::take_snapshot() == before, "a failed draw changes nothing");
        }
        // Each buffer is released before the next depth's buffer is made.
        fuzz_support::release_buffer(handle);
    }
    return 0;
}
