// The movie command: frames of a movie the test writes, imported in each of the dialog's ways,
// give the files the movie import function gives; bad ranges and names are refused.

#include "io/BlankSprite.h"
#include "io/MovieImport.h"
#include "tests/batch/BatchRunner.h"

#include <MovieWriter.h>

// Each test starts from a movie saved into the batch folder, so every command below can name
// clip.avi directly; frame numbers 1..6 and the width 40 checked later come from this layout.
class BatchMovieTest : public BatchTest {
 protected:
  void SetUp() override {
    BatchTest::SetUp();
    TTestMovieLayout layout;
    layout.Width = 40;
    layout.Height = 30;
    layout.Frames = 6;
    // The movie is 40 x 30 and has 6 frames, so ranges up to 6 are valid and a sprite sized to the
    // movie is 40 wide.
    SaveBytes(path("clip.avi"), WriteSolidMovie(layout));
  }

  // The io function run as the movie dialog runs it on sprite; saved with the palette in use.
  std::string ImportAsEditor(const TMovieImportRequest& request, TSpriteUnit& sprite, const std::string& name) {
    // ImportMovie either changes sprite in place or hands back a new sprite in recreated.
    // Whichever holds the result is saved, so callers can compare files without knowing which path
    // the import took.
    std::unique_ptr<TSpriteUnit> recreated;
    EXPECT_TRUE(ImportMovie(request, sprite, recreated));
    return SaveSprite(recreated ? *recreated : sprite, name);
  }
};

TEST_F(BatchMovieTest, EachWayOfImportingWritesWhatTheMovieImportMakes) {
  // The same four imports and comparisons run at each depth. SCOPED_TRACE tags any failure with
  // the depth it happened at.
  for (const int32_t depth : {8, 16, 24, 32}) {
    const std::string d = std::to_string(depth);
    SCOPED_TRACE(d);
    ASSERT_EQ(Batch({"movie", "clip.avi", "--depth", d, "-o", "fitted.spr", "--cel", "16x16", "--frames", "2-4"}).Code, 0);
    ASSERT_EQ(Batch({"movie", "clip.avi", "--depth", d, "-o", "own.spr", "--movie-size"}).Code, 0);
    // The two append runs overwrite end.spr and at.spr in place. Both start as the same 12 x 9
    // sprite of 3 cels that the io side rebuilds below.
    SaveSprite(pattern_sprite(12, 9, depth, 3), "end.spr");
    SaveSprite(pattern_sprite(12, 9, depth, 3), "at.spr");
    ASSERT_EQ(Batch({"movie", "clip.avi", "--append", "end.spr", "--frames", "5-6"}).Code, 0);
    ASSERT_EQ(Batch({"movie", "clip.avi", "--append", "at.spr", "--insert-at", "2", "--frames", "1-3"}).Code, 0);

    std::unique_ptr<TSpriteUnit> blank;
    // The fitted run is matched against an import into a fresh blank sprite of one 16 x 16 cel at
    // the same depth, which is what --cel 16x16 asks for.
    ASSERT_TRUE(MakeBlankSprite(16, 16, depth, 1, blank));
    EXPECT_EQ(ReadWholeFile(path("fitted.spr")),
              ReadWholeFile(ImportAsEditor({path("clip.avi"), 2, 4, TMovieAddMode::Replace}, *blank, "io.spr")));
    // The blank is made again because the previous import may have changed it.
    ASSERT_TRUE(MakeBlankSprite(16, 16, depth, 1, blank));
    const TSpriteUnit own = [&] {
      std::unique_ptr<TSpriteUnit> recreated;
      EXPECT_TRUE(ImportMovie({path("clip.avi"), 1, 6, TMovieAddMode::Replace, TMovieSizing::AnimationSize}, *blank, recreated));
      return *recreated;
    }();
    // A width of 40 rather than the blank's 16 shows the sprite took the movie's own size.
    EXPECT_EQ(own.FWidth, 40);
    EXPECT_EQ(ReadWholeFile(path("own.spr")), ReadWholeFile(SaveSprite(own, "io.spr")));
    TSpriteUnit end = pattern_sprite(12, 9, depth, 3);
    EXPECT_EQ(ReadWholeFile(path("end.spr")),
              ReadWholeFile(ImportAsEditor({path("clip.avi"), 5, 6, TMovieAddMode::InsertAtEnd}, end, "io.spr")));
    TSpriteUnit at = pattern_sprite(12, 9, depth, 3);
    // Setting FCurrent to 1 with InsertAtCurrent matches --insert-at 2, because the command line
    // counts cels from 1 and FCurrent counts from 0.
    at.FCurrent = 1;
    EXPECT_EQ(ReadWholeFile(path("at.spr")),
              ReadWholeFile(ImportAsEditor({path("clip.avi"), 1, 3, TMovieAddMode::InsertAtCurrent}, at, "io.spr")));
  }
}

TEST_F(BatchMovieTest, BadRangesNamesAndModesAreRefusedAndWriteNothing) {
  SaveSprite(pattern_sprite(12, 9, 24, 3), "hero.spr");
  // The .mov file has readable content but the wrong kind. fake.avi holds only a 12-byte RIFF/AVI
  // header with no frames.
  write_file("clip.mov", bytes{1, 2, 3});
  write_file("fake.avi", bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '});
  // Code 2 marks arguments that are wrong on their own: missing or clashing size options, --depth
  // with --append, --insert-at without --append, and reversed, zero-based or single-number ranges.
  // Code 1 marks valid arguments that the files cannot satisfy: frame 7 of 6, cel 4 of 3, a
  // 300-wide cel, or a movie that is not an AVI, is empty or is missing.
  const std::vector<std::pair<std::vector<std::string>, int>> table = {
      {{"movie", "clip.avi", "--depth", "24", "-o", "out.spr"}, 2},
      {{"movie", "clip.avi", "--depth", "24", "-o", "out.spr", "--cel", "16x16", "--movie-size"}, 2},
      {{"movie", "clip.avi", "-o", "out.spr", "--movie-size"}, 2},
      {{"movie", "clip.avi", "--append", "hero.spr", "--depth", "24"}, 2},
      {{"movie", "clip.avi", "--depth", "24", "-o", "out.spr", "--movie-size", "--insert-at", "1"}, 2},
      {{"movie", "clip.avi", "--append", "hero.spr", "--frames", "4-2"}, 2},
      {{"movie", "clip.avi", "--append", "hero.spr", "--frames", "0-2"}, 2},
      {{"movie", "clip.avi", "--append", "hero.spr", "--frames", "3"}, 2},
      {{"movie", "clip.avi", "--append", "hero.spr", "--insert-at", "0"}, 2},
      {{"movie", "clip.avi", "--append", "hero.spr", "--frames", "2-7"}, 1},
      {{"movie", "clip.avi", "--append", "hero.spr", "--insert-at", "4"}, 1},
      {{"movie", "clip.avi", "--depth", "24", "-o", "out.spr", "--cel", "300x20"}, 1},
      {{"movie", "clip.mov", "--append", "hero.spr"}, 1},
      {{"movie", "fake.avi", "--append", "hero.spr"}, 1},
      {{"movie", "missing.avi", "--append", "hero.spr"}, 1},
  };
  // The folder is snapshotted before any run, so a refusal that leaves behind a partial output or
  // a changed hero.spr shows up as a difference.
  const auto before = FolderContents(Folder());
  for (const auto& [args, code] : table) {
    std::string line;
    // The arguments are joined into one line so a failure message shows which row failed.
    for (const std::string& arg : args) line += arg + " ";
    const TBatchRun run = Batch(args);
    EXPECT_EQ(run.Code, code) << line << "\n" << run.Err;
    EXPECT_NE(run.Err, "") << line;
    EXPECT_EQ(FolderContents(Folder()), before) << line;
  }
  // The .mov refusal must also name its reason in the error text, not just return the code.
  EXPECT_NE(Batch({"movie", "clip.mov", "--append", "hero.spr"}).Err.find("Can only do AVIs!"), std::string::npos);
}
