#pragma once
// Replacing a file whole or not at all: the one path by which the program writes every file.
//
// The bytes go to a new hidden file in the target's folder, which is flushed to the disk, given
// the old file's permission bits (and owner and group where allowed) and then renamed over the
// target; the folder is synced last. A failure at any point (disk full, a killed process, a
// power cut) leaves the previous file exactly as it was.
//
//   TAtomicFile file;
//   if (TFileResult opened = file.Open(path); !opened) return opened;
//   file.Write(header, headerBytes);    // a failed write is remembered ...
//   file.Write(pixels, pixelBytes);
//   return file.Commit();               // ... and reported here; nothing is replaced then
//
// Targets: a missing file is created; a regular file is replaced; a symbolic link to a regular
// file replaces the file it points to. Refused before anything is written, each with a reason:
// a folder, pipe, device or socket (never opened, so a pipe cannot make the save wait), a link
// that leads nowhere or round a loop, and a file without write permission ("the file is
// write-protected"; its permission bits are honoured even by root).
//
// When the folder refuses a new file (no permission, read-only) but the file itself may be
// written, the file is overwritten in place instead: the only way to save there, though a
// failure in the middle of it can leave the file damaged, which the reason then says.
//
// Temporary names are ".<hash of the target's name>.celwright-<process id>-<6 random>": short
// whatever the target's length, hidden, and tied to one target and one process. Opening a target
// removes the temporaries of that target left by processes that no longer exist (a killed
// save), and nothing else.

#include "files/FileResult.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <sys/stat.h>

class TAtomicFile {
 public:
  TAtomicFile() = default;
  TAtomicFile(const TAtomicFile&) = delete;
  TAtomicFile& operator=(const TAtomicFile&) = delete;
  // An uncommitted file is abandoned: the target stays as it was.
  ~TAtomicFile() { Abort(); }

  // Checks the target and prepares the new file. On failure nothing has been created.
  TFileResult Open(const std::string& path);
  // Appends count bytes. After a failure the remaining writes do nothing and Commit reports the
  // first failure; returns false from then on.
  bool Write(const void* data, std::size_t count);
  // Flushes the new file to the disk and puts it in place of the target.
  TFileResult Commit();
  // Drops the new file and leaves the target alone (a file being overwritten in place keeps what
  // has been written). Does nothing when no file is open.
  void Abort();

 private:
  TFileResult CreateTemporary();
  TFileResult OpenInPlace(int temporaryError);
  void RemoveStaleTemporaries() const;
  void SyncFolder() const;
  void CloseAll();

  int fd_ = -1;
  int folder_ = -1;          // the target's folder, for the *at calls
  std::string target_;       // the file replaced, links resolved
  std::string name_;         // its name inside folder_
  std::string temporary_;    // the new file's name inside folder_; empty when writing in place
  bool existed_ = false;
  struct stat existing_ {};  // the replaced file's mode, owner and group
  std::uint64_t written_ = 0;
  std::string failure_;      // the first write failure
};

// Replaces the file at path with bytes, through TAtomicFile.
TFileResult ReplaceFileContents(const std::string& path, std::span<const std::uint8_t> bytes);
