#include "files/ReadableFile.h"

#include "files/FileErrors.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string OpenFailureText(int error) {
  if (error == EACCES || error == EPERM)
    return "permission denied: the file or a folder on its path may not be read";
  return FileErrorText(error);
}

}  // namespace

TFileResult OpenFileForReading(const std::string& path, int& fd, std::int64_t& size) {
  fd = -1;
  size = 0;
  if (path.empty()) return TFileResult::Failed("no file name was given");
  // O_NONBLOCK keeps the open from waiting for a pipe's writer or a device; the mode of what was
  // really opened is checked on the descriptor, so nothing can be swapped in between.
  const int opened = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (opened < 0) return TFileResult::Failed(OpenFailureText(errno));
  struct stat info {};
  std::string refusal;
  if (::fstat(opened, &info) != 0)
    refusal = "the file cannot be read: " + FileErrorText(errno);
  else if (!S_ISREG(info.st_mode))
    refusal = NotRegularFileText(info.st_mode);
  else if (const int flags = ::fcntl(opened, F_GETFL); flags < 0 || ::fcntl(opened, F_SETFL, flags & ~O_NONBLOCK) != 0)
    refusal = "the file cannot be read: " + FileErrorText(errno);
  if (!refusal.empty()) {
    ::close(opened);
    return TFileResult::Failed(refusal);
  }
  fd = opened;
  size = static_cast<std::int64_t>(info.st_size);
  return TFileResult::Done();
}
