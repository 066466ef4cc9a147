#pragma once
// Makes a raster buffer active for the life of the scope and gives the engine back the buffer
// that was active before (or none) on every way out, so the io functions borrow the engine's
// active buffer without leaving it changed.

#include "raster/raster.h"

#include <cstdint>

class TActiveBufferScope {
 public:
  explicit TActiveBufferScope(std::int32_t handle) : FPrevious(ras_get_active_buffer()) {
    ras_open_buffer(handle);
    ras_refresh_colors();
  }
  ~TActiveBufferScope() {
    if (FPrevious >= 0) {
      ras_open_buffer(FPrevious);
      ras_refresh_colors();
    } else {
      ras_close_buffer();
    }
  }
  TActiveBufferScope(const TActiveBufferScope&) = delete;
  TActiveBufferScope& operator=(const TActiveBufferScope&) = delete;

 private:
  std::int32_t FPrevious;
};
