/*
 * Draws a decoded frame into the raster engine's active memory buffer at a given place and size.
 * Draw picks a row writer by the buffer's depth and clips the rectangle to the buffer; only when
 * part of it is visible does Scale convert and resize the whole frame with swscale into FScaled,
 * four bytes per pixel in blue, green, red, unused order. The swscale context is kept and rebuilt
 * only when the frame's size, format, colour space or range, or the target size, changes. Visible
 * rows are then copied, packed to 16 bits, or mapped through FNearest at 8 bits.
 */
#include "video/FrameScaler.h"

#include "raster/raster.h"

#include <algorithm>
#include <cstring>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}

namespace {

// The full-range ("J") formats say their range through the format; swscale wants the plain
// format plus a range flag.
AVPixelFormat PlainFormat(AVPixelFormat format, bool& fullRange) {
  // Other formats pass through unchanged and leave fullRange as the caller set it.
  switch (format) {
    case AV_PIX_FMT_YUVJ420P: fullRange = true; return AV_PIX_FMT_YUV420P;
    case AV_PIX_FMT_YUVJ422P: fullRange = true; return AV_PIX_FMT_YUV422P;
    case AV_PIX_FMT_YUVJ444P: fullRange = true; return AV_PIX_FMT_YUV444P;
    case AV_PIX_FMT_YUVJ440P: fullRange = true; return AV_PIX_FMT_YUV440P;
    case AV_PIX_FMT_YUVJ411P: fullRange = true; return AV_PIX_FMT_YUV411P;
    default: return format;
  }
}

// One visible row segment of scaled pixels (blue, green, red, unused) into a buffer row.
void Row32(const std::uint8_t* in, std::uint8_t* out, std::int32_t count, TNearestColour&) {
  // The first three bytes are copied and the fourth cleared.
  for (std::int32_t i = 0; i < count; ++i, in += 4, out += 4) {
    std::memcpy(out, in, 3);
    out[3] = 0;
  }
}

void Row24(const std::uint8_t* in, std::uint8_t* out, std::int32_t count, TNearestColour&) {
  for (std::int32_t i = 0; i < count; ++i, in += 4, out += 3) std::memcpy(out, in, 3);
}

void Row16(const std::uint8_t* in, std::uint8_t* out, std::int32_t count, TNearestColour&) {
  for (std::int32_t i = 0; i < count; ++i, in += 4, out += 2) {
    // Packs 5-6-5 and stores the low byte first: red 200, green 100, blue 50 give (25 << 11) | (25
    // << 5) | 6 = 0xCB26, stored as 0x26, 0xCB.
    const unsigned value = ((in[2] >> 3u) << 11u) | ((in[1] >> 2u) << 5u) | (in[0] >> 3u);
    out[0] = static_cast<std::uint8_t>(value);
    out[1] = static_cast<std::uint8_t>(value >> 8u);
  }
}

void Row8(const std::uint8_t* in, std::uint8_t* out, std::int32_t count, TNearestColour& nearest) {
  // Scaled pixels hold blue first, so in[2] is red.
  for (std::int32_t i = 0; i < count; ++i, in += 4) out[i] = nearest.Map(in[2], in[1], in[0]);
}

using TRowWriter = void (*)(const std::uint8_t*, std::uint8_t*, std::int32_t, TNearestColour&);

} // namespace

TFrameScaler::~TFrameScaler() { sws_freeContext(FContext); }

bool TFrameScaler::Scale(const AVFrame& frame, std::int32_t width, std::int32_t height) {
  // The range comes from the frame's own flag, and PlainFormat can also set it for the full-range
  // formats.
  bool fullRange = frame.color_range == AVCOL_RANGE_JPEG;
  const AVPixelFormat source = PlainFormat(static_cast<AVPixelFormat>(frame.format), fullRange);
  // An unspecified colour space falls back to swscale's default coefficients; any other value is
  // passed on as it stands.
  const int space = frame.colorspace == AVCOL_SPC_UNSPECIFIED ? SWS_CS_DEFAULT : frame.colorspace;
  const TScaling wanted{frame.width, frame.height, source, space, fullRange ? 1 : 0, width, height};
  // A context is reused only while every field of TScaling matches, since a context built for one
  // size or format would misread another.
  if (FContext == nullptr || !(wanted == FScaling)) {
    sws_freeContext(FContext);
    FContext = sws_getContext(frame.width, frame.height, source, width, height, AV_PIX_FMT_BGR0,
                              SWS_AREA | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT, nullptr, nullptr,
                              nullptr);
    if (FContext == nullptr) return false;
    // Brightness 0, contrast and saturation 1.0 (16.16 fixed point); RGB output is full range.
    sws_setColorspaceDetails(FContext, sws_getCoefficients(space), wanted.FullRange,
                             sws_getCoefficients(SWS_CS_DEFAULT), 1, 0, 1 << 16, 1 << 16);
    FScaling = wanted;
  }
  FScaled.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  std::uint8_t* planes[4] = {FScaled.data(), nullptr, nullptr, nullptr};
  const int strides[4] = {width * 4, 0, 0, 0};
  // sws_scale returns the number of output rows written, so anything but height means failure.
  return sws_scale(FContext, frame.data, frame.linesize, 0, frame.height, planes, strides) == height;
}

std::string TFrameScaler::Draw(const AVFrame& frame, std::int32_t left, std::int32_t top,
                               std::int32_t width, std::int32_t height) {
  const ras_memory_dc* target = ras_get_memory_dc();
  // With no pixel memory there is nothing to draw into, which counts as success.
  if (target->pixels == nullptr) return {};
  TRowWriter writer = nullptr;
  std::int32_t pixelBytes = 0;
  switch (target->depth) {
    case 8: writer = Row8; pixelBytes = 1; break;
    case 16: writer = Row16; pixelBytes = 2; break;
    case 24: writer = Row24; pixelBytes = 3; break;
    case 32: writer = Row32; pixelBytes = 4; break;
    default: return "the buffer's depth is not supported";
  }
  // The visible part, computed in 64 bits so that no position overflows.
  const std::int64_t x0 = std::max<std::int64_t>(left, 0);
  const std::int64_t x1 = std::min<std::int64_t>(std::int64_t{left} + width, target->width);
  const std::int64_t y0 = std::max<std::int64_t>(top, 0);
  const std::int64_t y1 = std::min<std::int64_t>(std::int64_t{top} + height, target->height);
  // Nothing visible means success without scaling at all.
  if (x0 >= x1 || y0 >= y1) return {};
  if (!Scale(frame, width, height)) return "the frame cannot be scaled";
  // The palette is followed before every 8-bit draw, so a palette changed since the last draw is
  // used.
  if (target->depth == 8) FNearest.FollowEnginePalette();

  const auto count = static_cast<std::int32_t>(x1 - x0);
  for (std::int64_t y = y0; y < y1; ++y) {
    // The source row and column are offset by top and left: left -3, top 5 into an 8 x 8 buffer
    // gives x0 0 and y0 5, so drawing starts at column 3 of scaled row 0.
    const std::uint8_t* in = FScaled.data() + ((y - top) * width + (x0 - left)) * 4;
    // Rows are stored bottom-up: buffer row y is memory row height - 1 - y.
    std::uint8_t* out = target->pixels + (target->height - 1 - y) * target->bytes_per_line + x0 * pixelBytes;
    writer(in, out, count, FNearest);
  }
  return {};
}
