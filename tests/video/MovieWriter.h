#pragma once
// Writes small AVI movies in memory with FFmpeg's own encoders, for the video tests, the fuzz
// seeds and the benchmarks. Frame k is painted by the caller; FrameColour(k) gives a colour
// that survives lossy coding well enough for FrameOfColour to tell k back.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

enum class TTestCodec { Raw, Mjpeg, Mpeg4 };

struct TTestMovieLayout {
  TTestCodec Codec = TTestCodec::Raw;
  int Width = 32;
  int Height = 24;
  int Frames = 8;
  int GroupOfPictures = 12; // frames from one key frame to the next (MPEG-4)
  int BFrames = 0;          // MPEG-4 bidirectional frames between references
  // A movie written as a stream, without seeking back: it carries no index and no frame counts.
  bool Streamed = false;
};

struct TRgb {
  std::uint8_t Red = 0;
  std::uint8_t Green = 0;
  std::uint8_t Blue = 0;
};

// Fills one frame: width * height pixels of red, green, blue, the top row first.
using TFramePainter = std::function<void(int frame, std::vector<std::uint8_t>& rgb)>;

// The whole file; throws std::runtime_error when FFmpeg refuses.
std::vector<std::uint8_t> WriteTestMovie(const TTestMovieLayout& layout, const TFramePainter& paint);
// Every frame one solid FrameColour(k).
std::vector<std::uint8_t> WriteSolidMovie(const TTestMovieLayout& layout);

// 64 colours 85 levels apart in each component: (k mod 4, k / 4 mod 4, k / 16 mod 4) * 85.
TRgb FrameColour(int frame);
// The frame number (0..63) whose colour is nearest.
int FrameOfColour(TRgb colour);

void SaveBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
