#include "io/ReadSmallFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TSmallFileRead Refused(TFileCode code, std::string reason) { return {code, std::move(reason), {}}; }

std::string SystemReason(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

class TDescriptor {
 public:
  explicit TDescriptor(int fd) : fd_(fd) {}
  TDescriptor(const TDescriptor&) = delete;
  TDescriptor& operator=(const TDescriptor&) = delete;
  ~TDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int Get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

TSmallFileRead ReadSmallRegularFile(const std::string& path, std::size_t maxBytes) {
  const TDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.Get() < 0) {
    if (errno == ENOENT) return Refused(TFileCode::Missing, "the file does not exist");
    return Refused(TFileCode::CannotOpen, SystemReason("the file cannot be opened"));
  }
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0)
    return Refused(TFileCode::CannotRead, SystemReason("the file cannot be read"));
  if (!S_ISREG(info.st_mode)) return Refused(TFileCode::NotRegularFile, "the path is not a regular file");
  const auto announced = static_cast<std::uint64_t>(info.st_size);
  if (announced > maxBytes)
    return Refused(TFileCode::TooLarge, "the file is too large: " + std::to_string(announced) +
                                            " bytes, at most " + std::to_string(maxBytes) + " expected");

  // The file may change while it is read (files under /proc even announce 0 bytes), so the read
  // runs to the end, growing the buffer as needed, and one byte past the limit tells it is too large.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(announced) + 1);
  std::size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) {
      if (filled > maxBytes)
        return Refused(TFileCode::TooLarge, "the file is too large: more than " + std::to_string(maxBytes) + " bytes");
      bytes.resize(std::min(filled * 2, maxBytes + 1));
    }
    const ssize_t got = ::read(file.Get(), bytes.data() + filled, bytes.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Refused(TFileCode::CannotRead, SystemReason("the file cannot be read"));
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  bytes.resize(filled);
  return {TFileCode::Done, {}, std::move(bytes)};
}
