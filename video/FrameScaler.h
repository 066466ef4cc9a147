#pragma once
// Draws a decoded frame, scaled with area averaging, into the raster engine's active buffer.
// The frame is scaled once into 32-bit blue, green, red rows; each depth then takes its pixels
// from those rows (5-6-5 by dropping low bits, 8 bits through the nearest palette entry).

#include "video/NearestColour.h"

#include <cstdint>
#include <string>
#include <vector>

struct AVFrame;
struct SwsContext;

class TFrameScaler {
 public:
  TFrameScaler() = default;
  TFrameScaler(const TFrameScaler&) = delete;
  TFrameScaler& operator=(const TFrameScaler&) = delete;
  ~TFrameScaler();

  // Draws frame at (left, top), width x height pixels, into the active buffer (clipped to it).
  // Returns an empty string when done (also when no buffer is active), otherwise why not.
  std::string Draw(const AVFrame& frame, std::int32_t left, std::int32_t top, std::int32_t width,
                   std::int32_t height);

 private:
  bool Scale(const AVFrame& frame, std::int32_t width, std::int32_t height);

  // What FContext was made for; a frame or picture that differs gets a new context.
  struct TScaling {
    int SourceWidth, SourceHeight, SourceFormat, ColourSpace, FullRange, Width, Height;
    bool operator==(const TScaling&) const = default;
  };
  SwsContext* FContext = nullptr;
  TScaling FScaling{};
  std::vector<std::uint8_t> FScaled; // width x height pixels of blue, green, red, unused
  TNearestColour FNearest;
};
