#pragma once
// A raster buffer owned by one object: released when the owner goes, even while it is active
// (the engine never frees the active buffer, so it is closed first).

#include "io/IoResult.h"
#include "raster/ActiveBufferGuard.h"
#include "raster/raster.h"

#include <cstdint>
#include <string>
#include <utility>

class TRasterBuffer {
 public:
  TRasterBuffer() = default;
  explicit TRasterBuffer(std::int32_t handle) : FHandle(handle) {}
  ~TRasterBuffer() { Release(); }
  TRasterBuffer(TRasterBuffer&& other) noexcept : FHandle(std::exchange(other.FHandle, -1)) {}
  TRasterBuffer& operator=(TRasterBuffer&& other) noexcept {
    if (this != &other) {
      Release();
      FHandle = std::exchange(other.FHandle, -1);
    }
    return *this;
  }
  TRasterBuffer(const TRasterBuffer&) = delete;
  TRasterBuffer& operator=(const TRasterBuffer&) = delete;

  std::int32_t Handle() const { return FHandle; }

 private:
  void Release() {
    if (FHandle < 0)
      return;
    ReleaseBuffer(FHandle);
    FHandle = -1;
  }

  std::int32_t FHandle = -1;
};

// Makes a buffer of the depth and size into buffer. NoMemory when none can be made: "No raster
// buffer is free for <what>." when all are in use, otherwise noMemory.
inline TIoResult MakeRasterBuffer(std::int32_t depth, std::int32_t width, std::int32_t height,
                                  const std::string& what, const std::string& noMemory,
                                  TRasterBuffer& buffer) {
  ras_set_buffer_depth(depth);
  const std::int32_t handle = ras_alloc_buffer(width, height);
  if (handle < 0)
    return TIoResult::Failed(TIoCode::NoMemory,
                             handle == -1 ? "No raster buffer is free for " + what + "." : noMemory);
  buffer = TRasterBuffer(handle);
  return TIoResult::Done();
}
