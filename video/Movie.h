#pragma once
// A movie's first video stream, read frame by frame and drawn scaled into the raster engine's
// active buffer. FFmpeg stays behind this interface: nothing outside video/ sees its headers.
//
// Only AVI movies are read. Opening reads the stream's packets once to count the frames honestly
// and to note where the key frames are, so a frame is reached by seeking to the key frame before
// it and decoding forward, and position k is always the k-th frame in presentation order.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Why a movie cannot be used; each kind has its own message in the import dialog.
enum class TMovieFailure {
  None,
  CannotOpen,       // not a readable regular file, or not an AVI movie
  NoVideoStream,    // no video stream, no frames in it, or more frames than kMaxMovieFrames
  NoFrameReader,    // no decoder for the stream, it fails to start, or the frame size is refused
  FrameUnavailable, // an open movie's frame cannot be decoded or drawn
};

struct TMovieResult {
  TMovieFailure Failure = TMovieFailure::None;
  std::string Reason; // a sentence for the user; empty when done
  explicit operator bool() const { return Failure == TMovieFailure::None; }
};

// Limits checked before anything of the movie's size is allocated. A frame must also be one the
// file's size could describe (at most 1,024 pixels per byte of the file, or 256 x 256), and no
// decoded frame may grow far past the stated size.
constexpr std::int32_t kMaxMovieSide = 8192;        // frame width and height: 1..8192
constexpr std::int32_t kMaxMovieFrames = 1'000'000; // frames in the video stream

class TMovie {
 public:
  TMovie();
  ~TMovie();
  TMovie(const TMovie&) = delete;
  TMovie& operator=(const TMovie&) = delete;

  // Opens the movie file at path (closing any open movie first). Anything but a regular file is
  // refused without waiting on it (a pipe or a device is never read).
  TMovieResult Open(const std::string& path);
  // Opens a movie held in memory; the movie keeps its own copy of the bytes.
  TMovieResult OpenMemory(std::vector<std::uint8_t> bytes);
  void Close();
  bool IsOpen() const;

  // The frame size and the number of frames; 0 when no movie is open.
  std::int32_t Width() const;
  std::int32_t Height() const;
  std::int32_t FrameCount() const;

  // Decodes frame position (0-based, presentation order) and draws it scaled to width x height
  // with area averaging into the active buffer, its top-left pixel at (left, top); the parts
  // outside the buffer are dropped. 16-, 24- and 32-bit buffers receive the frame's colours (a
  // 32-bit pixel's fourth byte 0); in an 8-bit buffer each pixel becomes the nearest colour among
  // entries 10..245 of the engine's palette. The graphics position and the current colour stay.
  // Without an active buffer nothing is drawn. Fails (FrameUnavailable) for a position outside
  // 0..FrameCount()-1, a size outside 1..kMaxMovieSide, no open movie, or a frame the decoder
  // cannot deliver; the buffer is then unchanged.
  TMovieResult DrawFrame(std::int32_t position, std::int32_t left, std::int32_t top,
                         std::int32_t width, std::int32_t height);

 private:
  struct TState;
  std::unique_ptr<TState> FState;
};
