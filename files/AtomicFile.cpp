#include "files/AtomicFile.h"

#include "files/FileErrors.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/random.h>
#include <unistd.h>

namespace {

TFileResult Failed(std::string reason) { return TFileResult::Failed(std::move(reason)); }

// FNV-1a: a stable 64-bit tag of the target's name, so a temporary is recognised as that
// target's without repeating its (possibly 255-byte) name.
std::string NameTag(const std::string& name) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (const unsigned char c : name) hash = (hash ^ c) * 0x100000001b3ull;
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

std::string TemporaryPrefix(const std::string& name) { return "." + NameTag(name) + ".celwright-"; }

std::string RandomLetters() {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  unsigned char noise[6] = {};
  if (::getrandom(noise, sizeof noise, 0) != static_cast<ssize_t>(sizeof noise)) {
    // Without the system's randomness the clock and a counter still make collisions rare, and
    // O_EXCL turns any collision into another try.
    static unsigned counter = 0;
    const unsigned long seed = static_cast<unsigned long>(::time(nullptr)) * 2654435761ul + counter++;
    for (std::size_t i = 0; i < sizeof noise; ++i) noise[i] = static_cast<unsigned char>(seed >> (5 * i));
  }
  std::string letters;
  for (const unsigned char n : noise) letters += kLetters[n % (sizeof kLetters - 1)];
  return letters;
}

// Finds the file a save to path replaces, following a symbolic link to its end.
TFileResult ResolveTarget(const std::string& path, std::string& target, bool& existed, struct stat& info) {
  existed = false;
  target = path;
  if (::lstat(path.c_str(), &info) != 0) {
    // A missing file is created; a missing folder is reported when the folder is opened.
    if (errno == ENOENT) return TFileResult::Done();
    return Failed("the file cannot be saved: " + FileErrorText(errno));
  }
  if (S_ISLNK(info.st_mode)) {
    if (::stat(path.c_str(), &info) != 0) {
      if (errno == ENOENT) return Failed("the path is a symbolic link to a file that does not exist");
      return Failed("the file cannot be saved: " + FileErrorText(errno));
    }
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) return Failed("the file cannot be saved: " + FileErrorText(errno));
    target = resolved;
    std::free(resolved);
  }
  existed = true;
  if (!S_ISREG(info.st_mode)) return Failed(NotRegularFileText(info.st_mode));
  return TFileResult::Done();
}

// Root may write any file, so the file's own permission bits are checked too: a file nobody
// may write is meant to stay as it is.
TFileResult CheckWritable(const std::string& target, const struct stat& info) {
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return Failed("the file is write-protected");
  if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
    if (errno == EACCES || errno == EPERM) return Failed("the file is write-protected");
    if (errno == EROFS) return Failed("the file cannot be saved: the disk is read-only");
  }
  return TFileResult::Done();
}

// Only root may give a file away; a member of the old group may still keep the group. When
// neither works the copy stays the saver's, as a new file would.
void KeepOwnerAndGroup(int fd, const struct stat& old) {
  if (::fchown(fd, old.st_uid, old.st_gid) == 0) return;
  const int groupKept = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
  static_cast<void>(groupKept);
}

bool FolderRefusesNewFiles(int error) { return error == EACCES || error == EPERM || error == EROFS; }

}  // namespace

TFileResult TAtomicFile::Open(const std::string& path) {
  Abort();
  if (path.empty() || path.back() == '/') return Failed("no file name was given");
  if (TFileResult resolved = ResolveTarget(path, target_, existed_, existing_); !resolved) return resolved;
  if (existed_)
    if (TFileResult writable = CheckWritable(target_, existing_); !writable) return writable;

  const std::size_t slash = target_.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target_.substr(0, slash);
  name_ = slash == std::string::npos ? target_ : target_.substr(slash + 1);
  // O_PATH needs no read permission: a folder that may be written but not listed still works.
  folder_ = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folder_ < 0) {
    const int error = errno;
    return Failed("the file cannot be created: " +
                  (error == ENOENT ? std::string("the folder does not exist") : FileErrorText(error)));
  }
  RemoveStaleTemporaries();
  TFileResult created = CreateTemporary();
  if (!created) CloseAll();
  return created;
}

TFileResult TAtomicFile::CreateTemporary() {
  const std::string prefix = TemporaryPrefix(name_) + std::to_string(::getpid()) + "-";
  // A file that exists keeps its mode, set at Commit; until then only its owner sees the copy.
  // A new file takes the usual mode through the process's umask.
  const mode_t mode = existed_ ? 0600 : 0666;
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary_ = prefix + RandomLetters();
    fd_ = ::openat(folder_, temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd_ >= 0) return TFileResult::Done();
    if (errno == EEXIST) continue;
    const int error = errno;
    temporary_.clear();
    if (existed_ && FolderRefusesNewFiles(error)) return OpenInPlace(error);
    return Failed("the file cannot be created: " + FileErrorText(error));
  }
  temporary_.clear();
  return Failed("the file cannot be created: no free temporary name was found");
}

TFileResult TAtomicFile::OpenInPlace(int temporaryError) {
  const std::string why = "the folder does not allow a new file (" + FileErrorText(temporaryError) + ")";
  // Opened without waiting and checked on the descriptor, in case the file was swapped meanwhile.
  const int fd = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return Failed(why + " and the file cannot be written in place: " + FileErrorText(errno));
  struct stat info {};
  std::string refusal;
  if (::fstat(fd, &info) != 0)
    refusal = FileErrorText(errno);
  else if (!S_ISREG(info.st_mode))
    refusal = NotRegularFileText(info.st_mode);
  else if (const int flags = ::fcntl(fd, F_GETFL); flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
    refusal = FileErrorText(errno);
  if (!refusal.empty()) {
    // Nothing is written to a descriptor that was refused.
    ::close(fd);
    return Failed(why + " and the file cannot be written in place: " + refusal);
  }
  fd_ = fd;
  return TFileResult::Done();
}

bool TAtomicFile::Write(const void* data, std::size_t count) {
  if (fd_ < 0 || !failure_.empty()) return false;
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  while (count > 0) {
    const ssize_t put = ::write(fd_, bytes, count);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      failure_ = "the file cannot be written: " + FileErrorText(put < 0 ? errno : ENOSPC);
      return false;
    }
    bytes += put;
    count -= static_cast<std::size_t>(put);
    written_ += static_cast<std::uint64_t>(put);
  }
  return true;
}

TFileResult TAtomicFile::Commit() {
  if (fd_ < 0) return Failed("the file cannot be written: it is not open");
  const bool inPlace = temporary_.empty();
  std::string failure = failure_;
  auto fail = [&failure](const char* what) {
    if (failure.empty()) failure = std::string(what) + FileErrorText(errno);
  };
  // Overwriting in place leaves the old bytes past the new end; they go now.
  if (failure.empty() && inPlace && ::ftruncate(fd_, static_cast<off_t>(written_)) != 0)
    fail("the file cannot be written: ");
  if (failure.empty() && !inPlace && existed_) {
    // Owner and group first: changing them clears set-id bits, which the mode then restores.
    KeepOwnerAndGroup(fd_, existing_);
    if (::fchmod(fd_, existing_.st_mode & 07777) != 0) fail("the file's permissions cannot be kept: ");
  }
  if (failure.empty() && ::fsync(fd_) != 0) fail("the file cannot be written: ");
  if (::close(fd_) != 0) fail("the file cannot be written: ");
  fd_ = -1;
  if (failure.empty() && !inPlace && ::renameat(folder_, temporary_.c_str(), folder_, name_.c_str()) != 0)
    fail("the file cannot be replaced: ");
  if (!failure.empty()) {
    if (inPlace) failure += "; it was being written in place and may be damaged";
    CloseAll();
    return Failed(failure);
  }
  temporary_.clear();
  SyncFolder();
  CloseAll();
  return TFileResult::Done();
}

void TAtomicFile::Abort() { CloseAll(); }

void TAtomicFile::CloseAll() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty() && folder_ >= 0) ::unlinkat(folder_, temporary_.c_str(), 0);
  temporary_.clear();
  if (folder_ >= 0) ::close(folder_);
  folder_ = -1;
  written_ = 0;
  failure_.clear();
}

// The rename is on the disk only once the folder is; a folder that cannot be synced still holds
// the new file.
void TAtomicFile::SyncFolder() const {
  const int fd = ::openat(folder_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// A temporary is stale when the process named in it no longer exists: it was killed while it
// saved. Only regular files of this user that carry this target's tag are considered, so a
// save never touches anything but its own leftovers. A live process's temporary is never taken.
void TAtomicFile::RemoveStaleTemporaries() const {
  const int listing = ::openat(folder_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return;  // a folder that cannot be listed keeps its leftovers
  DIR* folder = ::fdopendir(listing);
  if (folder == nullptr) {
    ::close(listing);
    return;
  }
  const std::string prefix = TemporaryPrefix(name_);
  while (const dirent* entry = ::readdir(folder)) {
    const std::string_view name = entry->d_name;
    if (!name.starts_with(prefix)) continue;
    const std::string_view rest = name.substr(prefix.size());
    const std::size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash > 9) continue;
    pid_t pid = 0;
    bool digits = true;
    for (const char c : rest.substr(0, dash)) {
      if (c < '0' || c > '9') digits = false;
      pid = pid * 10 + (c - '0');
    }
    if (!digits || pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
    struct stat info {};
    if (::fstatat(folder_, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode) ||
        info.st_uid != ::geteuid())
      continue;
    ::unlinkat(folder_, entry->d_name, 0);
  }
  ::closedir(folder);
}

TFileResult ReplaceFileContents(const std::string& path, std::span<const std::uint8_t> bytes) {
  TAtomicFile file;
  if (TFileResult opened = file.Open(path); !opened) return opened;
  file.Write(bytes.data(), bytes.size());
  return file.Commit();
}
