#pragma once
// Reads a small file whole. The file is opened without blocking (a FIFO must not stall the
// window), anything but a regular file is refused, and a file over maxBytes is refused before a
// byte is read, so a hostile name costs neither time nor memory.

#include "io/FileCode.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct TSmallFileRead {
  TFileCode Code = TFileCode::CannotOpen;
  std::string Reason;               // empty when Done
  std::vector<std::uint8_t> Bytes;  // the whole file when Done, otherwise empty
};

TSmallFileRead ReadSmallRegularFile(const std::string& path, std::size_t maxBytes);
