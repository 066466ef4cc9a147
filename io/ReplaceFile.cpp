/*
 * Replaces a file's contents in one step: the bytes go to a temporary file beside the target,
 * which is flushed, given the target's permissions and renamed over it, so a reader sees either
 * the old file or the new one whole. A symbolic link is followed first so that the link itself
 * survives. Any failure unlinks the temporary and returns a reason, and an empty string means
 * success.
 */
#include "io/ReplaceFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string SystemReason(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

std::string WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return SystemReason("the file cannot be written");
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  // Flushed before the rename, so the rename cannot publish a file whose bytes are not yet on
  // disk.
  if (::fsync(fd) != 0) return SystemReason("the file cannot be written");
  return {};
}

// Writing over a symbolic link replaces the file it points to, not the link.
std::string ResolveTarget(const std::string& path) {
  std::error_code error;
  if (std::filesystem::is_symlink(path, error)) {
    const auto resolved = std::filesystem::canonical(path, error);
    if (!error) return resolved.string();
  }
  return path;
}

// Makes the rename itself durable; a folder that cannot be synced still holds the new file.
void SyncDirectoryOf(const std::string& target) {
  const std::string directory = std::filesystem::path(target).parent_path().string();
  const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// A replaced file keeps its permissions; a new one gets the usual ones.
mode_t NewFileMode(const std::string& target) {
  struct stat info {};
  if (::stat(target.c_str(), &info) == 0) return info.st_mode & 07777;
  // umask can only be read by setting it, so the old mask is put back at once; with a mask of 022
  // a new file gets 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

std::string ReplaceFileAtomically(const std::string& path, std::string_view bytes) {
  const std::string target = ResolveTarget(path);
  struct stat info {};
  if (::stat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return "the path is not a regular file";
  // mkostemp replaces the six X's with a unique suffix in the target's own folder, so the rename
  // stays within one file system.
  std::string temporary = target + ".XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return SystemReason("the file cannot be created");

  std::string error = WriteAll(fd, bytes);
  if (error.empty() && ::fchmod(fd, NewFileMode(target)) != 0) error = SystemReason("the file cannot be created");
  if (::close(fd) != 0 && error.empty()) error = SystemReason("the file cannot be written");
  if (error.empty() && ::rename(temporary.c_str(), target.c_str()) != 0)
    error = SystemReason("the file cannot be replaced");
  if (!error.empty()) {
    ::unlink(temporary.c_str());
    return error;
  }
  SyncDirectoryOf(target);
  return {};
}
