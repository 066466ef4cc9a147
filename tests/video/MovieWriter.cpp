/*
 * Encodes painted frames into an AVI movie held in memory, using FFmpeg's muxer, encoders and
 * swscale. WriteTestMovie sets up a muxer whose output goes through TOutput's callbacks into a
 * byte vector, picks the codec and pixel format from the layout, then for each frame has the
 * painter fill an RGB24 buffer, converts it to the encoder's format, encodes it and drains the
 * ready packets into the muxer. TWriter owns every FFmpeg object, so an exception from Check at
 * any step still releases them. WriteSolidMovie paints each frame in FrameColour of its index, and
 * FrameOfColour maps a decoded colour back to that index.
 */
#include "MovieWriter.h"

#include <cstring>
#include <fstream>
#include <memory>
#include <stdexcept>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace {

// FFmpeg reports errors as negative return codes; turning them into exceptions lets TWriter's
// destructor do all the cleanup.
void Check(int code, const char* what) {
  if (code < 0) throw std::runtime_error(std::string(what) + " failed: " + std::to_string(code));
}

// A seekable (or streamed) output into a byte vector.
struct TOutput {
  std::vector<std::uint8_t> Bytes;
  std::int64_t Position = 0;

  // After the muxer seeks back, for example to patch sizes in the header, the write overwrites
  // bytes already there. If the position lies past the end, resize zero-fills the gap. It always
  // accepts all size bytes.
  static int Write(void* opaque, std::uint8_t* data, int size) {
    auto* self = static_cast<TOutput*>(opaque);
    const auto end = static_cast<std::size_t>(self->Position) + static_cast<std::size_t>(size);
    if (self->Bytes.size() < end) self->Bytes.resize(end);
    std::memcpy(self->Bytes.data() + self->Position, data, static_cast<std::size_t>(size));
    self->Position += size;
    return size;
  }
  // AVSEEK_FORCE is masked off so its presence does not change the result. AVSEEK_SIZE reports the
  // total length without moving, and an unknown whence gives -1.
  static std::int64_t Seek(void* opaque, std::int64_t offset, int whence) {
    auto* self = static_cast<TOutput*>(opaque);
    switch (whence & ~AVSEEK_FORCE) {
      case AVSEEK_SIZE: return static_cast<std::int64_t>(self->Bytes.size());
      case SEEK_SET: self->Position = offset; break;
      case SEEK_CUR: self->Position += offset; break;
      case SEEK_END: self->Position = static_cast<std::int64_t>(self->Bytes.size()) + offset; break;
      default: return -1;
    }
    return self->Position;
  }
};

// The destructor frees Io->buffer itself because avio_context_free leaves the buffer to its owner.
// It frees the current pointer rather than the one allocated, since avio may replace it.
struct TWriter {
  TOutput Output;
  AVFormatContext* Format = nullptr;
  AVCodecContext* Encoder = nullptr;
  AVIOContext* Io = nullptr;
  AVFrame* Frame = nullptr;
  AVPacket* Packet = nullptr;
  SwsContext* Converter = nullptr;

  ~TWriter() {
    sws_freeContext(Converter);
    av_packet_free(&Packet);
    av_frame_free(&Frame);
    avcodec_free_context(&Encoder);
    if (Io != nullptr) av_freep(&Io->buffer);
    avio_context_free(&Io);
    avformat_free_context(Format);
  }

  // Takes every packet the encoder has ready. Timestamps move from the encoder's 1/25 base to the
  // stream's base, which the muxer may have changed in avformat_write_header. The only stream is
  // index 0.
  void Drain(AVStream* stream) {
    while (avcodec_receive_packet(Encoder, Packet) == 0) {
      av_packet_rescale_ts(Packet, Encoder->time_base, stream->time_base);
      Packet->stream_index = 0;
      Check(av_interleaved_write_frame(Format, Packet), "writing a packet");
    }
  }
};

} // namespace

std::vector<std::uint8_t> WriteTestMovie(const TTestMovieLayout& layout, const TFramePainter& paint) {
  av_log_set_level(AV_LOG_QUIET);
  TWriter w;
  Check(avformat_alloc_output_context2(&w.Format, nullptr, "avi", nullptr), "making the muxer");
  constexpr int kBlock = 4096;
  // The buffer passes to Io, and the destructor frees it through Io. Without a seek callback
  // (Streamed) the muxer cannot go back to fill in sizes, as when writing to a pipe.
  auto* buffer = static_cast<unsigned char*>(av_malloc(kBlock));
  w.Io = avio_alloc_context(buffer, kBlock, 1, &w.Output, nullptr, TOutput::Write,
                            layout.Streamed ? nullptr : TOutput::Seek);
  w.Format->pb = w.Io;
  // Tells avformat that pb belongs to the caller, so it does not close it.
  w.Format->flags |= AVFMT_FLAG_CUSTOM_IO;

  // Raw video is stored as BGR24, MJPEG uses full-range YUVJ420P and MPEG-4 uses limited-range
  // YUV420P.
  AVCodecID id = AV_CODEC_ID_RAWVIDEO;
  AVPixelFormat format = AV_PIX_FMT_BGR24;
  if (layout.Codec == TTestCodec::Mjpeg) {
    id = AV_CODEC_ID_MJPEG;
    format = AV_PIX_FMT_YUVJ420P;
  } else if (layout.Codec == TTestCodec::Mpeg4) {
    id = AV_CODEC_ID_MPEG4;
    format = AV_PIX_FMT_YUV420P;
  }
  const AVCodec* codec = avcodec_find_encoder(id);
  if (codec == nullptr) throw std::runtime_error("no encoder");
  w.Encoder = avcodec_alloc_context3(codec);
  w.Encoder->width = layout.Width;
  w.Encoder->height = layout.Height;
  w.Encoder->pix_fmt = format;
  // With a 1/25 time base, a frame's pts is simply its index k.
  w.Encoder->time_base = {1, 25};
  w.Encoder->framerate = {25, 1};
  w.Encoder->gop_size = layout.GroupOfPictures;
  w.Encoder->max_b_frames = layout.BFrames;
  w.Encoder->bit_rate = 2'000'000;
  if (layout.Codec == TTestCodec::Mjpeg) w.Encoder->color_range = AVCOL_RANGE_JPEG;
  Check(avcodec_open2(w.Encoder, codec, nullptr), "starting the encoder");

  AVStream* stream = avformat_new_stream(w.Format, nullptr);
  stream->time_base = w.Encoder->time_base;
  Check(avcodec_parameters_from_context(stream->codecpar, w.Encoder), "describing the stream");
  Check(avformat_write_header(w.Format, nullptr), "writing the header");

  w.Frame = av_frame_alloc();
  w.Packet = av_packet_alloc();
  w.Frame->width = layout.Width;
  w.Frame->height = layout.Height;
  w.Frame->format = format;
  // Source and target sizes match, so only the format changes. YUVJ420P is requested as YUV420P
  // and given full range on both sides just below: range flags 1, brightness 0, and contrast and
  // saturation at 1 << 16, which is 1.0 in 16.16 fixed point.
  w.Converter = sws_getContext(layout.Width, layout.Height, AV_PIX_FMT_RGB24, layout.Width, layout.Height,
                               format == AV_PIX_FMT_YUVJ420P ? AV_PIX_FMT_YUV420P : format,
                               SWS_POINT | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
  if (format == AV_PIX_FMT_YUVJ420P)
    sws_setColorspaceDetails(w.Converter, sws_getCoefficients(SWS_CS_DEFAULT), 1,
                             sws_getCoefficients(SWS_CS_DEFAULT), 1, 0, 1 << 16, 1 << 16);
  // One RGB24 buffer, rows packed at Width * 3 bytes with no padding, which the painter overwrites
  // for every frame.
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(layout.Width) * layout.Height * 3);
  for (int k = 0; k < layout.Frames; ++k) {
    paint(k, rgb);
    // A fresh frame buffer each time, because the encoder may still hold a reference to the last
    // one. av_frame_unref drops that buffer and clears width, height and format, which is why they
    // are set again right after.
    Check(av_frame_get_buffer(w.Frame, 0), "allocating a frame");
    const std::uint8_t* planes[1] = {rgb.data()};
    const int strides[1] = {layout.Width * 3};
    sws_scale(w.Converter, planes, strides, 0, layout.Height, w.Frame->data, w.Frame->linesize);
    w.Frame->pts = k;
    Check(avcodec_send_frame(w.Encoder, w.Frame), "encoding a frame");
    av_frame_unref(w.Frame);
    w.Frame->width = layout.Width;
    w.Frame->height = layout.Height;
    w.Frame->format = format;
    w.Drain(stream);
  }
  // A null frame signals the end, and the following Drain collects packets the encoder held back,
  // such as those delayed by B-frames.
  Check(avcodec_send_frame(w.Encoder, nullptr), "flushing the encoder");
  w.Drain(stream);
  Check(av_write_trailer(w.Format), "writing the trailer");
  // Pushes any bytes still in the 4096-byte block into Output before Bytes is copied out.
  avio_flush(w.Io);
  return w.Output.Bytes;
}

std::vector<std::uint8_t> WriteSolidMovie(const TTestMovieLayout& layout) {
  return WriteTestMovie(layout, [](int frame, std::vector<std::uint8_t>& rgb) {
    const TRgb colour = FrameColour(frame);
    for (std::size_t i = 0; i < rgb.size(); i += 3) {
      rgb[i] = colour.Red;
      rgb[i + 1] = colour.Green;
      rgb[i + 2] = colour.Blue;
    }
  });
}

// Two bits of the index per channel, at levels 0, 85, 170 and 255. Frame 6 (binary 000110) gives
// red 170, green 85 and blue 0, and colours repeat every 64 frames.
TRgb FrameColour(int frame) {
  return {static_cast<std::uint8_t>((frame & 3) * 85), static_cast<std::uint8_t>(((frame >> 2) & 3) * 85),
          static_cast<std::uint8_t>(((frame >> 4) & 3) * 85)};
}

// Adding 42 before dividing by 85 rounds each channel to the nearest level, so drift from a lossy
// codec still maps back: 160 gives 202 / 85 = 2. Frames 64 and up come back modulo 64.
int FrameOfColour(TRgb colour) {
  const auto level = [](std::uint8_t value) { return (value + 42) / 85; };
  return level(colour.Red) | (level(colour.Green) << 2) | (level(colour.Blue) << 4);
}

// trunc replaces an existing file. Checking the stream after the write catches a failed open as
// well as a failed write.
void SaveBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}
