/*
 * Serves a movie's bytes to FFmpeg either from a descriptor opened by OpenFileForReading or from a
 * byte vector taken over by HoldBytes; FSize is set by whichever was called, and with neither,
 * reads end at once. Context builds one AVIOContext on first use, with a 32768-byte buffer and
 * this object as its opaque pointer, so ReadPacket and Seek share FPosition. File reads use pread
 * at FPosition, so the descriptor's own offset is never used.
 */
#include "video/ByteSource.h"

#include "files/ReadableFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <unistd.h>

extern "C" {
#include <libavutil/error.h>
#include <libavutil/mem.h>
}

namespace {
constexpr int kReadBlockBytes = 32768;
}

TByteSource::~TByteSource() {
  if (FContext != nullptr) {
    // avio_context_free leaves the buffer to the caller, and FFmpeg may have replaced it, so the
    // context's current buffer is freed first.
    av_freep(&FContext->buffer);
    avio_context_free(&FContext);
  }
  if (FFd >= 0) ::close(FFd);
}

std::string TByteSource::OpenFile(const std::string& path) {
  TFileResult opened = OpenFileForReading(path, FFd, FSize);
  // An empty string means success.
  return opened ? std::string() : std::move(opened.Reason);
}

void TByteSource::HoldBytes(std::vector<std::uint8_t> bytes) {
  FBytes = std::move(bytes);
  FSize = static_cast<std::int64_t>(FBytes.size());
}

AVIOContext* TByteSource::Context() {
  if (FContext != nullptr) return FContext;
  auto* buffer = static_cast<unsigned char*>(av_malloc(kReadBlockBytes));
  if (buffer == nullptr) return nullptr;
  FContext = avio_alloc_context(buffer, kReadBlockBytes, 0, this, ReadPacket, nullptr, Seek);
  // No context took the buffer, so it is freed here.
  if (FContext == nullptr) av_free(buffer);
  return FContext;
}

int TByteSource::ReadPacket(void* opaque, std::uint8_t* target, int size) {
  auto* self = static_cast<TByteSource*>(opaque);
  const std::int64_t left = self->FSize - self->FPosition;
  // Clamps the request to what is left: FSize 100, FPosition 90 and size 32768 give 10; a position
  // past the end gives 0 and EOF.
  const int wanted = static_cast<int>(std::min<std::int64_t>(size, std::max<std::int64_t>(left, 0)));
  if (wanted <= 0) return AVERROR_EOF;
  if (self->FFd < 0) {
    std::memcpy(target, self->FBytes.data() + self->FPosition, static_cast<std::size_t>(wanted));
    self->FPosition += wanted;
    return wanted;
  }
  ssize_t got = 0;
  do {
    got = ::pread(self->FFd, target, static_cast<std::size_t>(wanted), self->FPosition);
  } while (got < 0 && errno == EINTR);
  if (got < 0) return AVERROR(errno);
  if (got == 0) return AVERROR_EOF; // the file shrank while it was read
  self->FPosition += got;
  return static_cast<int>(got);
}

std::int64_t TByteSource::Seek(void* opaque, std::int64_t offset, int whence) {
  auto* self = static_cast<TByteSource*>(opaque);
  std::int64_t target = 0;
  // AVSEEK_SIZE only asks for the size and leaves the position alone.
  switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE: return self->FSize;
    case SEEK_SET: target = offset; break;
    case SEEK_CUR:
      if (__builtin_add_overflow(self->FPosition, offset, &target)) return AVERROR(EINVAL);
      break;
    case SEEK_END:
      if (__builtin_add_overflow(self->FSize, offset, &target)) return AVERROR(EINVAL);
      break;
    default: return AVERROR(EINVAL);
  }
  // A position past the end is accepted; ReadPacket then reports EOF.
  if (target < 0) return AVERROR(EINVAL);
  self->FPosition = target;
  return target;
}
