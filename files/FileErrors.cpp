/*
 * Turns an errno value or a file mode that is not a regular file's into the fixed, readable
 * phrases that the file readers and writers put in their failure reasons.
 */
#include "files/FileErrors.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

std::string FileErrorText(int error) {
  switch (error) {
    case ENOENT: return "the file does not exist";
    case ENOTDIR: return "a part of the path is not a folder";
    case ELOOP: return "the path leads round a loop of symbolic links";
    // EACCES and EPERM share one phrase, so a reason cannot tell a mode refusal from an operation
    // the system forbids.
    case EACCES:
    case EPERM: return "permission denied";
    case ENAMETOOLONG: return "the file name is too long";
    case EROFS: return "the disk is read-only";
    case ENOSPC: return "the disk is full";
    case EDQUOT: return "the disk quota is used up";
    case EFBIG: return "the file would be larger than the system allows";
    case EISDIR: return "the path is a folder";
    default: return std::strerror(error);
  }
}

std::string NotRegularFileText(mode_t mode) {
  // Starts from the catch-all kind, so a mode that none of the tests match still yields a full
  // sentence.
  const char* kind = "a special file";
  if (S_ISDIR(mode)) kind = "a folder";
  else if (S_ISFIFO(mode)) kind = "a pipe";
  else if (S_ISCHR(mode) || S_ISBLK(mode)) kind = "a device";
  else if (S_ISSOCK(mode)) kind = "a socket";
  return std::string("the path is ") + kind + ", not a regular file";
}
