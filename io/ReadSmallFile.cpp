#include "io/ReadSmallFile.h"

#include "files/FileErrors.h"
#include "files/ReadableFile.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TSmallFileRead Refused(TFileCode code, std::string reason) { return {code, std::move(reason), {}}; }

// The code for a path the shared opener refused; stat never opens, so it cannot wait on a pipe.
TFileCode RefusalCode(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return errno == ENOENT ? TFileCode::Missing : TFileCode::CannotOpen;
  return S_ISREG(info.st_mode) ? TFileCode::CannotOpen : TFileCode::NotRegularFile;
}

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
  int fd = -1;
  std::int64_t size = 0;
  if (TFileResult opened = OpenFileForReading(path, fd, size); !opened)
    return Refused(RefusalCode(path), std::move(opened.Reason));
  const TDescriptor file(fd);
  const auto announced = static_cast<std::uint64_t>(size);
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
    if (got < 0) return Refused(TFileCode::CannotRead, "the file cannot be read: " + FileErrorText(errno));
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  bytes.resize(filled);
  return {TFileCode::Done, {}, std::move(bytes)};
}
