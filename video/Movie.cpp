#include "video/Movie.h"

#include "video/ByteSource.h"
#include "video/FrameScaler.h"

#include <algorithm>
#include <limits>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
}

namespace {

constexpr std::int64_t kNoTime = std::numeric_limits<std::int64_t>::min();
// A request this few frames ahead of the held frame is met by decoding on, never by seeking.
constexpr std::int32_t kDecodeOnLimit = 4;
// Seeks to ever earlier key frames before a frame is given up (open groups of pictures need one).
constexpr int kSeekAttempts = 4;
// Pixels a decoded frame may exceed the stated width and height by: decoders allocate their
// pictures with edges and alignment (MPEG-4 asks for 192 x 280 pixels for a 32 x 24 frame).
constexpr std::int64_t kFramePadding = 512;
// Frame pixels a file may state per byte of its size (well beyond what codecs achieve on a
// frame of one colour), plus a size every file may have.
constexpr std::int64_t kPixelsPerFileByte = 1024;
constexpr std::int64_t kAlwaysAllowedPixels = 256 * 256;

std::string FfmpegMessage(const char* what, int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return std::string(what) + ": " + text;
}

TMovieResult Failed(TMovieFailure failure, std::string reason) { return {failure, std::move(reason)}; }

struct TFormatCloser {
  void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct TCodecCloser {
  void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct TPacketFreer {
  void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct TFrameFreer {
  void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};

// How a run of decoding towards a frame ended.
enum class TDecodeEnd { Found, Passed, Ended };

} // namespace

struct TMovie::TState {
  TByteSource Source;
  std::unique_ptr<AVFormatContext, TFormatCloser> Format;
  std::unique_ptr<AVCodecContext, TCodecCloser> Decoder;
  std::unique_ptr<AVPacket, TPacketFreer> Packet{av_packet_alloc()};
  std::unique_ptr<AVFrame, TFrameFreer> Decoded{av_frame_alloc()};
  std::unique_ptr<AVFrame, TFrameFreer> Held{av_frame_alloc()};
  int Stream = -1;
  std::int32_t Width = 0;
  std::int32_t Height = 0;

  // Presentation times of the frames in order, as the packets carry them, and the decode times
  // of the key frames in order (what a seek goes by).
  std::vector<std::int64_t> FrameTimes;
  std::vector<std::int64_t> KeyTimes;
  // Decoded frames are labelled FrameTimes[k] + LabelShift: a decoder that holds frames back
  // stamps them with the time of a later packet (AVI keeps no presentation times).
  std::int64_t LabelShift = 0;

  // The decoder's progress: the frame in Held, the decode time of the last packet sent and the
  // label of the last frame received. DecoderReady is false after a failure or at the end.
  std::int32_t HeldPosition = -1;
  std::int64_t LastSentTime = kNoTime;
  std::int64_t LastLabel = kNoTime;
  std::int64_t FirstSentTime = kNoTime;
  bool DecoderReady = false;
  bool Draining = false;

  TFrameScaler Scaler;

  TMovieResult Open();
  TMovieResult ChooseStream();
  TMovieResult StartDecoder();
  TMovieResult ScanPackets();
  bool Seek(std::int64_t time);
  TDecodeEnd DecodeUntil(std::int64_t label);
  bool Reach(std::int32_t position);
  bool Hold(std::int32_t position);
  bool KeyFrameBetween(std::int64_t after, std::int64_t upTo) const;
};

TMovie::TMovie() = default;
TMovie::~TMovie() = default;

TMovieResult TMovie::Open(const std::string& path) {
  Close();
  auto state = std::make_unique<TState>();
  const std::string refused = state->Source.OpenFile(path);
  if (!refused.empty()) return Failed(TMovieFailure::CannotOpen, refused);
  TMovieResult result = state->Open();
  if (result) FState = std::move(state);
  return result;
}

TMovieResult TMovie::OpenMemory(std::vector<std::uint8_t> bytes) {
  Close();
  auto state = std::make_unique<TState>();
  state->Source.HoldBytes(std::move(bytes));
  TMovieResult result = state->Open();
  if (result) FState = std::move(state);
  return result;
}

void TMovie::Close() { FState.reset(); }
bool TMovie::IsOpen() const { return FState != nullptr; }
std::int32_t TMovie::Width() const { return FState ? FState->Width : 0; }
std::int32_t TMovie::Height() const { return FState ? FState->Height : 0; }
std::int32_t TMovie::FrameCount() const {
  return FState ? static_cast<std::int32_t>(FState->FrameTimes.size()) : 0;
}

TMovieResult TMovie::DrawFrame(std::int32_t position, std::int32_t left, std::int32_t top,
                               std::int32_t width, std::int32_t height) {
  if (!FState) return Failed(TMovieFailure::FrameUnavailable, "no movie is open");
  if (position < 0 || position >= FrameCount())
    return Failed(TMovieFailure::FrameUnavailable,
                  "frame " + std::to_string(std::int64_t{position} + 1) + " is not in the movie");
  if (width < 1 || height < 1 || width > kMaxMovieSide || height > kMaxMovieSide)
    return Failed(TMovieFailure::FrameUnavailable,
                  "the picture size " + std::to_string(width) + " x " + std::to_string(height) +
                      " is outside 1.." + std::to_string(kMaxMovieSide));
  if (!FState->Reach(position))
    return Failed(TMovieFailure::FrameUnavailable,
                  "frame " + std::to_string(position + 1) + " cannot be decoded");
  const std::string problem = FState->Scaler.Draw(*FState->Held, left, top, width, height);
  if (!problem.empty()) return Failed(TMovieFailure::FrameUnavailable, problem);
  return {};
}

TMovieResult TMovie::TState::Open() {
  // FFmpeg's own messages would only reach stderr; failures come back as results instead.
  av_log_set_level(AV_LOG_QUIET);
  if (!Packet || !Decoded || !Held) return Failed(TMovieFailure::CannotOpen, "out of memory");
  AVIOContext* io = Source.Context();
  AVFormatContext* format = avformat_alloc_context();
  if (io == nullptr || format == nullptr) {
    avformat_free_context(format);
    return Failed(TMovieFailure::CannotOpen, "out of memory");
  }
  format->pb = io;
  format->flags |= AVFMT_FLAG_CUSTOM_IO;
  const int opened = avformat_open_input(&format, "", av_find_input_format("avi"), nullptr);
  if (opened < 0) return Failed(TMovieFailure::CannotOpen, FfmpegMessage("the file is not a readable AVI movie", opened));
  Format.reset(format);

  if (TMovieResult chosen = ChooseStream(); !chosen) return chosen;
  if (TMovieResult started = StartDecoder(); !started) return started;
  if (TMovieResult scanned = ScanPackets(); !scanned) return scanned;

  // The first frame proves that the decoder works and shows how it labels frames.
  // kNoTime as the label takes whatever frame comes first.
  const std::int64_t start = KeyTimes.empty() ? FrameTimes.front() : KeyTimes.front();
  if (!Seek(start) || DecodeUntil(kNoTime) != TDecodeEnd::Passed)
    return Failed(TMovieFailure::NoFrameReader, "the first frame cannot be decoded");
  LabelShift = LastLabel - FrameTimes.front();
  Hold(0);
  return {};
}

TMovieResult TMovie::TState::ChooseStream() {
  for (unsigned i = 0; i < Format->nb_streams; ++i)
    if (Stream < 0 && Format->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO)
      Stream = static_cast<int>(i);
    else
      Format->streams[i]->discard = AVDISCARD_ALL; // the demuxer then skips their packets
  if (Stream < 0) return Failed(TMovieFailure::NoVideoStream, "the movie has no video stream");
  // The frame count the header states is never used: streamed files state 2^30 there, and a
  // hostile one states anything. ScanPackets counts the frames really present.
  const AVStream* stream = Format->streams[Stream];
  const int width = stream->codecpar->width;
  const int height = stream->codecpar->height;
  if (width < 1 || height < 1 || width > kMaxMovieSide || height > kMaxMovieSide)
    return Failed(TMovieFailure::NoFrameReader,
                  "the frame size " + std::to_string(width) + " x " + std::to_string(height) +
                      " is outside 1.." + std::to_string(kMaxMovieSide));
  // However well a movie compresses, each frame takes some bytes of the file: a picture far
  // larger than the whole file could describe is refused before the decoder allocates it.
  const std::int64_t budget = kPixelsPerFileByte * Source.Size() + kAlwaysAllowedPixels;
  if (std::int64_t{width} * height > budget)
    return Failed(TMovieFailure::NoFrameReader,
                  "the frame size " + std::to_string(width) + " x " + std::to_string(height) +
                      " is far larger than a file of " + std::to_string(Source.Size()) + " bytes can hold");
  Width = width;
  Height = height;
  return {};
}

TMovieResult TMovie::TState::StartDecoder() {
  const AVCodecParameters* parameters = Format->streams[Stream]->codecpar;
  const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
  if (codec == nullptr) {
    char tag[AV_FOURCC_MAX_STRING_SIZE] = {};
    av_fourcc_make_string(tag, parameters->codec_tag);
    return Failed(TMovieFailure::NoFrameReader, std::string("no decoder for the compression ") + tag);
  }
  Decoder.reset(avcodec_alloc_context3(codec));
  if (!Decoder) return Failed(TMovieFailure::NoFrameReader, "out of memory");
  int code = avcodec_parameters_to_context(Decoder.get(), parameters);
  if (code < 0) return Failed(TMovieFailure::NoFrameReader, FfmpegMessage("the decoder cannot be set up", code));
  // A frame may not be much larger than the header says, whatever its packets claim, so a small
  // file cannot make the decoder fill huge pictures.
  Decoder->max_pixels = (std::int64_t{Width} + kFramePadding) * (std::int64_t{Height} + kFramePadding);
  Decoder->thread_count = 1;
  code = avcodec_open2(Decoder.get(), codec, nullptr);
  if (code < 0) return Failed(TMovieFailure::NoFrameReader, FfmpegMessage("the decoder cannot be started", code));
  return {};
}

TMovieResult TMovie::TState::ScanPackets() {
  std::int64_t previous = -1;
  while (av_read_frame(Format.get(), Packet.get()) >= 0) {
    const AVPacket& packet = *Packet;
    // Empty packets (dropped frames) make no picture, so they are no frames either.
    if (packet.stream_index == Stream && packet.size > 0) {
      if (FrameTimes.size() >= static_cast<std::size_t>(kMaxMovieFrames)) {
        av_packet_unref(Packet.get());
        return Failed(TMovieFailure::NoVideoStream,
                      "the movie holds more than " + std::to_string(kMaxMovieFrames) + " frames");
      }
      std::int64_t time = packet.pts != AV_NOPTS_VALUE ? packet.pts : packet.dts;
      if (time == AV_NOPTS_VALUE) time = previous + 1;
      previous = time;
      FrameTimes.push_back(time);
      if ((packet.flags & AV_PKT_FLAG_KEY) != 0 && packet.dts != AV_NOPTS_VALUE) KeyTimes.push_back(packet.dts);
    }
    av_packet_unref(Packet.get());
  }
  std::sort(FrameTimes.begin(), FrameTimes.end());
  FrameTimes.erase(std::unique(FrameTimes.begin(), FrameTimes.end()), FrameTimes.end());
  std::sort(KeyTimes.begin(), KeyTimes.end());
  KeyTimes.erase(std::unique(KeyTimes.begin(), KeyTimes.end()), KeyTimes.end());
  if (FrameTimes.empty()) return Failed(TMovieFailure::NoVideoStream, "the video stream holds no frames");
  return {};
}

bool TMovie::TState::Seek(std::int64_t time) {
  DecoderReady = false;
  HeldPosition = -1;
  if (av_seek_frame(Format.get(), Stream, time, AVSEEK_FLAG_BACKWARD) < 0) return false;
  avcodec_flush_buffers(Decoder.get());
  LastSentTime = kNoTime;
  LastLabel = kNoTime;
  FirstSentTime = kNoTime;
  Draining = false;
  DecoderReady = true;
  return true;
}

// Decodes on until a frame labelled label arrives (Found, left in Decoded), a later one arrives
// instead (Passed, also left in Decoded), or the stream ends (Ended).
TDecodeEnd TMovie::TState::DecodeUntil(std::int64_t label) {
  for (;;) {
    const int received = avcodec_receive_frame(Decoder.get(), Decoded.get());
    if (received == 0) {
      std::int64_t stamp = Decoded->best_effort_timestamp;
      if (stamp == AV_NOPTS_VALUE) stamp = LastLabel == kNoTime ? 0 : LastLabel + 1;
      LastLabel = stamp;
      if (stamp == label) return TDecodeEnd::Found;
      if (stamp > label) return TDecodeEnd::Passed;
      continue;
    }
    if (received == AVERROR_EOF || Draining) {
      DecoderReady = false;
      return TDecodeEnd::Ended;
    }
    if (av_read_frame(Format.get(), Packet.get()) < 0) {
      // The end: collect the frames the decoder still holds back.
      Draining = true;
      avcodec_send_packet(Decoder.get(), nullptr);
      continue;
    }
    if (Packet->stream_index == Stream && Packet->size > 0) {
      if (FirstSentTime == kNoTime) FirstSentTime = Packet->dts;
      LastSentTime = Packet->dts;
      // A packet the decoder refuses is a damaged frame: it is skipped, the next may decode.
      avcodec_send_packet(Decoder.get(), Packet.get());
    }
    av_packet_unref(Packet.get());
  }
}

bool TMovie::TState::KeyFrameBetween(std::int64_t after, std::int64_t upTo) const {
  const auto next = std::upper_bound(KeyTimes.begin(), KeyTimes.end(), after);
  return next != KeyTimes.end() && *next <= upTo;
}

bool TMovie::TState::Hold(std::int32_t position) {
  av_frame_unref(Held.get());
  av_frame_move_ref(Held.get(), Decoded.get());
  HeldPosition = position;
  return true;
}

// Leaves frame position in Held.
bool TMovie::TState::Reach(std::int32_t position) {
  if (position == HeldPosition) return true;
  const std::int64_t time = FrameTimes[static_cast<std::size_t>(position)];
  const std::int64_t label = time + LabelShift;
  const bool ahead = DecoderReady && LastLabel != kNoTime && LastLabel < label;
  const bool decodeOn = ahead && ((HeldPosition >= 0 && position - HeldPosition <= kDecodeOnLimit) ||
                                  !KeyFrameBetween(LastSentTime, time));
  if (decodeOn && DecodeUntil(label) == TDecodeEnd::Found) return Hold(position);
  std::int64_t seekTime = time;
  for (int attempt = 0; attempt < kSeekAttempts; ++attempt) {
    if (!Seek(seekTime)) return false;
    if (DecodeUntil(label) == TDecodeEnd::Found) return Hold(position);
    // The key frame reached does not lead to this frame (a group of pictures whose first frames
    // lean on the group before): start from the key frame before it.
    const std::int64_t reachedKey = std::min(FirstSentTime, seekTime);
    const auto earlier = std::lower_bound(KeyTimes.begin(), KeyTimes.end(), reachedKey);
    if (earlier == KeyTimes.begin()) break;
    seekTime = *std::prev(earlier);
  }
  DecoderReady = false;
  HeldPosition = -1;
  return false;
}
