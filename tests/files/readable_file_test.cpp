// Opening files for reading: only regular files, never a wait on a pipe, and a reason that names
// the real fault.

#include "FilesTestSupport.h"
#include "files/ReadableFile.h"
#include "tests/support/Unprivileged.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// A 10-byte file opens with its size reported as 10.
TEST(ReadableFile, OpensARegularFileForOrdinaryReads) {
  TScratchFolder folder;
  ASSERT_TRUE(folder.Made());
  WriteBytes(folder / "a.bin", Bytes(10, 7));
  int fd = -1;
  std::int64_t size = 0;
  const TFileResult result = OpenFileForReading(folder / "a.bin", fd, size);
  ASSERT_TRUE(result) << result.Reason;
  EXPECT_EQ(size, 10);
  // Only the O_NONBLOCK bit is tested, so other status flags on the descriptor do not matter.
  EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0) << "reads must wait for the disk as usual";
  // FD_CLOEXEC must be set, so the descriptor is closed across exec in any child program.
  EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
  ::close(fd);
}

// Each case must be refused at once with its reason; the alarm ends the test process if an open
// waits (a pipe without a writer would wait forever).
TEST(ReadableFile, RefusesWhatIsNotARegularFileWithItsReason) {
  TScratchFolder folder;
  ASSERT_TRUE(folder.Made());
  // Nothing holds this FIFO open for writing, so a blocking open of it would never return.
  ASSERT_EQ(::mkfifo((folder / "pipe.spr").c_str(), 0600), 0);
  std::filesystem::create_directory(folder / "folder.spr");
  std::filesystem::create_symlink("loop-b", folder / "loop-a");
  std::filesystem::create_symlink("loop-a", folder / "loop-b");
  // A dangling link is reported the same way as a missing file, as the cases below expect.
  std::filesystem::create_symlink(folder / "gone", folder / "dangling");
  struct Case { std::string path; const char* reason; };
  const Case cases[] = {
      {folder / "missing.spr", "the file does not exist"},
      {folder / "pipe.spr", "the path is a pipe, not a regular file"},
      {folder / "folder.spr", "the path is a folder, not a regular file"},
      {"/dev/null", "the path is a device, not a regular file"},
      {folder / "loop-a", "the path leads round a loop of symbolic links"},
      {folder / "dangling", "the file does not exist"},
      {"", "no file name was given"},
  };
  for (const Case& c : cases) {
    // fd starts at 0, not -1, so the check below shows that a refusal itself sets fd to -1.
    int fd = 0;
    std::int64_t size = -1;
    ::alarm(5);
    const TFileResult result = OpenFileForReading(c.path, fd, size);
    ::alarm(0);
    EXPECT_FALSE(result) << c.path;
    EXPECT_EQ(result.Reason, c.reason) << c.path;
    // On every refusal the descriptor must come back as -1, not left open or holding its old
    // value.
    EXPECT_EQ(fd, -1) << c.path;
  }
}

TEST(ReadableFile, AnUnreadableFolderIsReportedAsPermissionDenied) {
  // Mode 0 on the folder makes a.spr unreachable; this only holds for a user who is not root,
  // hence the unprivileged run.
  const int status = RunUnprivileged([] {
    TScratchFolder folder;
    if (!folder.Made()) return 2;
    WriteBytes(folder / "a.spr", Bytes(4, 1));
    ::chmod(folder.Path().c_str(), 0);
    int fd = -1;
    std::int64_t size = 0;
    const TFileResult result = OpenFileForReading(folder / "a.spr", fd, size);
    // The reason must begin with "permission denied", since find returns 0 only for a match at the
    // start; an open that succeeds also counts as unexpected.
    if (result || result.Reason.find("permission denied") != 0) {
      std::fprintf(stderr, "unexpected outcome: %s\n", result.Reason.c_str());
      return 1;
    }
    return 0;
  });
  if (status == kNoUnprivilegedUser) GTEST_SKIP() << "no unprivileged user to run as";
  EXPECT_EQ(status, 0);
}

}  // namespace
