#pragma once
// Where a movie's bytes come from: an open regular file or a copy held in memory. FFmpeg reads
// either through one AVIOContext made here, so a path is never handed to FFmpeg (which would
// open it again, after our regular-file check, and might wait on a pipe).

#include <cstdint>
#include <string>
#include <vector>

extern "C" {
#include <libavformat/avio.h>
}

class TByteSource {
 public:
  TByteSource() = default;
  TByteSource(const TByteSource&) = delete;
  TByteSource& operator=(const TByteSource&) = delete;
  ~TByteSource();

  // Opens path without blocking and keeps it only if it is a regular file; otherwise returns a
  // reason and holds nothing.
  std::string OpenFile(const std::string& path);
  void HoldBytes(std::vector<std::uint8_t> bytes);

  std::int64_t Size() const { return FSize; }

  // A reading context over the source (owned by this object); null when memory runs out.
  AVIOContext* Context();

 private:
  static int ReadPacket(void* opaque, std::uint8_t* target, int size);
  static std::int64_t Seek(void* opaque, std::int64_t offset, int whence);

  int FFd = -1;
  std::vector<std::uint8_t> FBytes;
  std::int64_t FSize = 0;
  std::int64_t FPosition = 0;
  AVIOContext* FContext = nullptr;
};
