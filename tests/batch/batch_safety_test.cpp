// A write that is cut short, by a file-size limit or by kill -9, leaves the old file whole.

#include "tests/batch/BatchRunner.h"

#include <chrono>

namespace {

// True once a temporary of the atomic writer (a hidden ".…celwright-…" file) is in folder.
bool TemporaryExists(const std::string& folder) {
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().find(".celwright-") != std::string::npos) return true;
  return false;
}

}  // namespace

TEST_F(BatchTest, AWriteStoppedByTheFileSizeLimitLeavesTheOldFilesWhole) {
  SaveSprite(pattern_sprite(100, 100, 24, 40), "big.spr");
  ASSERT_EQ(Batch({"export", "big.spr", "--format", "bmp", "-o", "sheet.bmp"}).Code, 0);
  ASSERT_EQ(Batch({"new", "small.spr", "--size", "100x100", "--depth", "24"}).Code, 0);
  const std::string sheet = ReadWholeFile(path("sheet.bmp"));
  const std::string small = ReadWholeFile(path("small.spr"));

  // A new sheet of other pixels and a sprite grown by 40 cels, each larger than the limit allows.
  SaveSprite(pattern_sprite(100, 100, 24, 41), "big.spr");
  const TBatchRun exported = Batch({"export", "big.spr", "--format", "bmp", "-o", "sheet.bmp"}, 100000);
  const TBatchRun appended = Batch({"import", "sheet.bmp", "--append", "small.spr"}, 100000);
  EXPECT_EQ(exported.Code, 128 + SIGXFSZ);
  EXPECT_EQ(appended.Code, 128 + SIGXFSZ);
  EXPECT_EQ(ReadWholeFile(path("sheet.bmp")), sheet);
  EXPECT_EQ(ReadWholeFile(path("small.spr")), small);
}

TEST_F(BatchTest, AnExportKilledWhileWritingLeavesTheOldSheetWhole) {
  SaveSprite(pattern_sprite(200, 200, 24, 100), "big.spr");
  ASSERT_EQ(Batch({"export", "big.spr", "--format", "bmp", "-o", "sheet.bmp"}).Code, 0);
  const std::string sheet = ReadWholeFile(path("sheet.bmp"));
  SaveSprite(pattern_sprite(200, 200, 24, 99), "big.spr");

  const pid_t child = StartBatch(Folder(), {"export", "big.spr", "--format", "bmp", "-o", "sheet.bmp"});
  // The temporary appears when the writer opens it, before the first of the sheet's 12 MB.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!TemporaryExists(Folder()) && std::chrono::steady_clock::now() < deadline) {
  }
  ::kill(child, SIGKILL);
  const TBatchRun run = FinishBatch(Folder(), child);
  if (run.Code == 0) GTEST_SKIP() << "the export finished before it could be killed";
  EXPECT_EQ(run.Code, 128 + SIGKILL);
  EXPECT_EQ(ReadWholeFile(path("sheet.bmp")), sheet);
}
