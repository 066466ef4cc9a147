#pragma once
// Opening a file for reading, the one way every reader of the program does it.

#include "files/FileResult.h"

#include <cstdint>
#include <string>

// Opens path for reading. Only a regular file is accepted: a pipe, device, socket or folder is
// refused with a reason, and the open itself never waits for a pipe's writer or a device. A path
// that cannot be opened says why ("the file does not exist", "the path leads round a loop of
// symbolic links", "permission denied: ..."). On success fd is a descriptor with ordinary blocking
// reads, closed on exec and owned by the caller, and size is the file's size in bytes; on failure
// fd is -1.
TFileResult OpenFileForReading(const std::string& path, int& fd, std::int64_t& size);
