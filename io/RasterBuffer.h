#pragma once
// A raster buffer owned by one object: released when the owner goes, even while it is active
// (the engine never frees the active buffer, so it is closed first).

#include "raster/ActiveBufferGuard.h"

#include <cstdint>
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
