// Replacing files whole or not at all: what is replaced and what is refused, what the new file
// keeps of the old one, and that no failure ever damages the old file or leaves litter behind.

#include "FilesTestSupport.h"
#include "files/AtomicFile.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/Unprivileged.h"

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

// The two contents differ in length, 3 bytes against 5, so a save that left stale tail bytes or
// cut the file short would show in every comparison.
const Bytes kOld = {'o', 'l', 'd'};
const Bytes kNew = {'n', 'e', 'w', '!', '\n'};

// The first save creates the file and the second replaces it; the final listing shows that neither
// save left a temporary file beside the target.
TEST(AtomicFile, CreatesAndReplacesRegularFiles) {
  TScratchFolder folder;
  ASSERT_TRUE(folder.Made());
  ASSERT_TRUE(ReplaceFileContents(folder / "a.spr", kOld));
  EXPECT_EQ(ReadBytes(folder / "a.spr"), kOld);
  ASSERT_TRUE(ReplaceFileContents(folder / "a.spr", kNew));
  EXPECT_EQ(ReadBytes(folder / "a.spr"), kNew);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.spr"});
}

// Three saves go to one target: one aborted, one dropped without Commit and one committed. Only
// the committed one may change the bytes on disk.
TEST(AtomicFile, StreamsPiecesAndAbortLeavesTheTargetAlone) {
  TScratchFolder folder;
  ASSERT_TRUE(folder.Made());
  WriteBytes(folder / "a.pcx", kOld);
  {
    TAtomicFile file;
    ASSERT_TRUE(file.Open(folder / "a.pcx"));
    EXPECT_TRUE(file.Write("ne", 2));
    EXPECT_TRUE(file.Write("w!\n", 3));
    // Abort after two successful writes has to discard them; the target is read back below to show
    // that.
    file.Abort();
  }
  EXPECT_EQ(ReadBytes(folder / "a.pcx"), kOld);
  {
    TAtomicFile file;
    ASSERT_TRUE(file.Open(folder / "a.pcx"));
    // This object goes out of scope with neither Commit nor Abort called, so its pending write has
    // to be dropped when it is destroyed.
    file.Write("ne", 2);
  }  // never committed
  EXPECT_EQ(ReadBytes(folder / "a.pcx"), kOld);
  // Both abandoned saves must also have removed their temporary files, so only the target remains.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.pcx"});

  TAtomicFile file;
  ASSERT_TRUE(file.Open(folder / "a.pcx"));
  file.Write("ne", 2);
  file.Write("w!\n", 3);
  // The two writes append, so the committed file holds "ne" then "w!\n", which together make kNew.
  ASSERT_TRUE(file.Commit());
  EXPECT_EQ(ReadBytes(folder / "a.pcx"), kNew);
}

// Every refusal happens before anything is written; the alarm ends the test process if a pipe
// makes the save wait.
TEST(AtomicFile, RefusesTargetsThatAreNotRegularFiles) {
  TScratchFolder folder;
  ASSERT_TRUE(folder.Made());
  // Nothing holds this pipe open at either end, so a save that opened it for writing would block;
  // the alarm in the loop guards against that.
  ASSERT_EQ(::mkfifo((folder / "pipe.bmp").c_str(), 0600), 0);
  fs::create_directory(folder / "folder.bmp");
  // The link leads to /dev/null, so the save meets a character device through a symbolic link.
  fs::create_symlink("/dev/null", folder / "device.bmp");
  // gone.bmp is never created, so this link dangles.
  fs::create_symlink(folder / "gone.bmp", folder / "dangling.bmp");
  // These two links name each other, so following either one never reaches a file.
  fs::create_symlink("loop-b.bmp", folder / "loop-a.bmp");
  fs::create_symlink("loop-a.bmp", folder / "loop-b.bmp");
  WriteBytes(folder / "protected.bmp", kOld);
  // Only read bits are set, so the owner has no write permission.
  fs::permissions(folder / "protected.bmp", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // This listing is taken before any save, so the loop can show that no refusal created or removed
  // an entry.
  const std::vector<std::string> before = folder.Names();
  struct Case { const char* name; const char* reason; };
  const Case cases[] = {
      {"pipe.bmp", "the path is a pipe, not a regular file"},
      {"folder.bmp", "the path is a folder, not a regular file"},
      {"device.bmp", "the path is a device, not a regular file"},
      {"dangling.bmp", "the path is a symbolic link to a file that does not exist"},
      {"loop-a.bmp", "the file cannot be saved: the path leads round a loop of symbolic links"},
      {"protected.bmp", "the file is write-protected"},
      {"no/such/folder.bmp", "the file cannot be created: the folder does not exist"},
      {"", "no file name was given"},
  };
  for (const Case& c : cases) {
    ::alarm(5);
    const TFileResult result = ReplaceFileContents(folder / c.name, kNew);
    ::alarm(0);
    EXPECT_FALSE(result) << c.name;
    // The reason is compared as an exact string, so rewording any refusal breaks this check.
    EXPECT_EQ(result.Reason, c.reason) << c.name;
  }
  EXPECT_EQ(folder.Names(), before);
  // The pipe is still a pipe and has not been swapped for a regular file.
  EXPECT_TRUE(fs::is_fifo(folder / "pipe.bmp"));
  // The device behind the link is untouched as well.
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_EQ(ReadBytes(folder / "protected.bmp"), kOld);
}

// The link is followed and the file in real/ is replaced, while link.bmp stays a symbolic link.
TEST(AtomicFile, SavingThroughALinkReplacesTheFileItPointsTo) {
  TScratchFolder folder;
  ASSERT_TRUE(folder.Made());
  fs::create_directory(folder / "real");
  WriteBytes(folder / "real/sheet.bmp", kOld);
  fs::create_symlink("real/sheet.bmp", folder / "link.bmp");
  ASSERT_TRUE(ReplaceFileContents(folder / "link.bmp", kNew));
  EXPECT_TRUE(fs::is_symlink(folder / "link.bmp"));
  EXPECT_EQ(ReadBytes(folder / "real/sheet.bmp"), kNew);
  // The top level holds only the link and the folder, so nothing was renamed over the link itself.
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"link.bmp", "real"}));
}

// The mode is set to 0640 and, when possible, the owner is changed, so the values carried over can
// be told apart from the defaults a new file gets.
TEST(AtomicFile, AReplacedFileKeepsItsPermissionsOwnerAndGroup) {
  TScratchFolder folder;
  ASSERT_TRUE(folder.Made());
  const std::string path = folder / "kept.spr";
  WriteBytes(path, kOld);
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  const passwd* nobody = ::getpwnam("nobody");
  // Only root can hand a file to "nobody". Otherwise the ownership checks compare the current
  // user's own uid and gid.
  const bool giveAway = ::geteuid() == 0 && nobody != nullptr;
  if (giveAway) {
    ASSERT_EQ(::chown(path.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
  }
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);

  ASSERT_TRUE(ReplaceFileContents(path, kNew));
  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
  // file-type bits.
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
  // A new inode shows a different file took the old name, so the matching mode, owner and group
  // above were carried over to it.
  EXPECT_NE(after.st_ino, before.st_ino) << "the file is replaced, not rewritten";
}

TEST(AtomicFile, TheLongestFileNamesSave) {
  TScratchFolder folder;
  ASSERT_TRUE(folder.Made());
  // Names from 249 to 255 bytes are tried; at 255 it is 251 'n's plus ".spr". Each must save even
  // though the temporary file for the save has to be named in the same folder.
  for (std::size_t length = 249; length <= 255; ++length) {
    const std::string name = std::string(length - 4, 'n') + ".spr";
    const TFileResult result = ReplaceFileContents(folder / name, kNew);
    ASSERT_TRUE(result) << length << ": " << result.Reason;
    // The second save replaces a file whose long name already exists, not just creates one.
    ASSERT_TRUE(ReplaceFileContents(folder / name, kOld)) << length;
    EXPECT_EQ(ReadBytes(folder / name), kOld) << length;
  }
  // Seven lengths give seven files and nothing else, so no temporary file survived.
  EXPECT_EQ(folder.Names().size(), 7u);
}

TEST(AtomicFile, AFailedWriteKeepsTheOldFileAndLeavesNothingBehind) {
  TScratchFolder folder;
  ASSERT_TRUE(folder.Made());
  WriteBytes(folder / "keep.spr", kOld);
  TFileResult result;
  {
    // The limit lasts only for this scope and caps files at 1000 bytes, so the 5000-byte save
    // fails partway through writing.
    TFileSizeLimit limit(1000);
    // The result is kept outside the scope so the limit is lifted before the file is read back.
    result = ReplaceFileContents(folder / "keep.spr", Bytes(5000, 1));
  }
  EXPECT_FALSE(result);
  EXPECT_EQ(result.Reason, "the file cannot be written: the file would be larger than the system allows");
  EXPECT_EQ(ReadBytes(folder / "keep.spr"), kOld);
  // The partly written temporary file is gone as well.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"keep.spr"});
}

// A process that no longer exists, for naming a killed save's leftovers.
pid_t DeadProcess() {
  // The child exits at once and waitpid reaps it, so the returned pid names a process that no
  // longer exists, unless the system reuses it.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

// Leftovers are named as a tag for the target, then ".celwright-", a process id and a suffix. Only
// one made for the same target by a process that no longer exists may be removed.
TEST(AtomicFile, ASaveRemovesOnlyItsTargetsLeftoversOfDeadProcesses) {
  TScratchFolder folder;
  ASSERT_TRUE(folder.Made());
  WriteBytes(folder / "a.spr", kOld);
  WriteBytes(folder / "b.spr", kOld);
  // The temporary name of an unfinished save shows the pattern a killed one leaves.
  auto pendingTemporary = [&folder](const std::string& name) {
    // This object lives only inside the lambda: the temporary name is read while the save is
    // pending, and the unfinished save is dropped when the lambda returns.
    TAtomicFile file;
    EXPECT_TRUE(file.Open(folder / name));
    // The first name starting with a dot is taken to be the temporary file; the target names here
    // never start with one.
    for (const std::string& entry : folder.Names())
      if (entry.front() == '.') return entry;
    return std::string();
  };
  const std::string own = pendingTemporary("a.spr");
  // The temporary name holds this process's id between ".celwright-" and the next "-".
  ASSERT_NE(own.find(".celwright-" + std::to_string(::getpid()) + "-"), std::string::npos) << own;
  // Whatever comes before the marker is the tag tied to the target.
  const std::string tag = own.substr(0, own.find(".celwright-"));
  // Cutting b.spr's temporary name to the same length gives the tag a save of b.spr uses.
  const std::string otherTag = pendingTemporary("b.spr").substr(0, tag.size());
  EXPECT_NE(otherTag, tag) << "each target has its own tag";

  const std::string dead = std::to_string(DeadProcess());
  // stale carries a.spr's tag and a dead pid, so it is the one name the save of a.spr should
  // remove.
  const std::string stale = tag + ".celwright-" + dead + "-abcdef";
  // The parent process is alive, so this leftover has to stay.
  const std::string live = tag + ".celwright-" + std::to_string(::getppid()) + "-abcdef";
  // This one has a dead pid but b.spr's tag, so a save of a.spr must leave it.
  const std::string otherTarget = otherTag + ".celwright-" + dead + "-abcdef";
  // No tag at all, so it belongs to no target.
  const std::string unrelated = ".celwright-" + dead + "-abcdef";
  for (const std::string& name : {stale, live, otherTarget, unrelated}) WriteBytes(folder / name, kOld);

  ASSERT_TRUE(ReplaceFileContents(folder / "a.spr", kNew));
  // stale is absent from the expected listing, so it is the only entry removed.
  std::vector<std::string> expected = {live, otherTarget, unrelated, "a.spr", "b.spr"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(folder.Names(), expected);
}

// The folder refuses a new file; the file itself may still be written, so it is written in place.
TEST(AtomicFile, AReadOnlyFolderFallsBackToWritingInPlace) {
  // The body runs as an unprivileged user, because permission bits do not stop root; a status of 0
  // means every check inside passed.
  const int status = RunUnprivileged([] {
    TScratchFolder folder;
    if (!folder.Made()) return 2;
    // The 100 bytes are longer than kNew, so an in-place write that did not shorten the file would
    // leave trailing 'x' bytes.
    WriteBytes(folder / "writable.spr", Bytes(100, 'x'));
    WriteBytes(folder / "protected.spr", kOld);
    ::chmod((folder / "protected.spr").c_str(), 0444);
    ::chmod(folder.Path().c_str(), 0555);
    // Checks here count and print their failures instead of using gtest assertions, because the
    // outcome has to come back as the lambda's return value.
    int failures = 0;
    auto check = [&failures](bool ok, const char* what, const std::string& detail) {
      if (!ok) std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
      failures += ok ? 0 : 1;
    };
    const TFileResult inPlace = ReplaceFileContents(folder / "writable.spr", kNew);
    check(inPlace.Ok, "in place", inPlace.Reason);
    // The content must be exactly kNew, which shows the in-place write also cut the file to the
    // new length.
    check(ReadBytes(folder / "writable.spr") == kNew, "in place", "the new bytes, and only them");
    const TFileResult protectedFile = ReplaceFileContents(folder / "protected.spr", kNew);
    check(!protectedFile && protectedFile.Reason == "the file is write-protected", "protected", protectedFile.Reason);
    check(ReadBytes(folder / "protected.spr") == kOld, "protected", "unchanged");
    const TFileResult created = ReplaceFileContents(folder / "new.spr", kNew);
    // The folder's mode is 0555, so a new file cannot be created, and there is no existing file to
    // write in place.
    check(!created && created.Reason == "the file cannot be created: permission denied", "new", created.Reason);
    // Written in place, a failed write cannot keep the old bytes, and says so.
    TFileResult tooLarge;
    {
      TFileSizeLimit limit(1000);
      // The same 1000-byte limit, now on the in-place path, where the old bytes are already partly
      // overwritten.
      tooLarge = ReplaceFileContents(folder / "writable.spr", Bytes(5000, 1));
    }
    check(!tooLarge && tooLarge.Reason ==
                           "the file cannot be written: the file would be larger than the system allows; "
                           "it was being written in place and may be damaged",
          "in place, too large", tooLarge.Reason);
    // The read-only folder could hold no temporary file, and no failed save created new.spr.
    check(folder.Names() == std::vector<std::string>{"protected.spr", "writable.spr"}, "folder", "no litter");
    return failures;
  });
  // A kNoUnprivilegedUser status means no user was available to drop to, so the test is skipped
  // rather than failed.
  if (status == kNoUnprivilegedUser) GTEST_SKIP() << "no unprivileged user to run as";
  EXPECT_EQ(status, 0);
}

}  // namespace
