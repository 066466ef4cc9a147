/*
 * Checks the custom colour set: CustomColoursOf reads slots from ColorA to ColorP lines,
 * StoreCustomColours writes slots back into a list of lines, and LoadColourSet and SaveColourSet
 * carry that list through a file. The cases settle which lines count as a slot, how empty slots
 * are written, how line endings are split, and that a failed load or save leaves the list, or
 * whatever sits at the path, as it was.
 */
#include "io/ColourSet.h"

#include "tests/io/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Sets every slot to kNoCustomColour, the empty value the expected results build on.
TCustomColours AllEmpty() {
  TCustomColours colours;
  colours.fill(kNoCustomColour);
  return colours;
}

TEST(CustomColoursTest, OnlyTheColorLinesGiveSlots) {
  struct TCase {
    const char* What;
    Lines Text;
    TCustomColours Expected;
  };
  TCustomColours onlyGreen = AllEmpty();
  // ColorC is slot 2, counting ColorA as slot 0.
  onlyGreen[2] = 0x00ff00;
  TCustomColours mixed = AllEmpty();
  // From the third case: ColorA, "colore" (the name is matched without regard to case), the
  // space-padded ColorF and ColorP fill slots 0, 4, 5 and 15. The other lines there give nothing:
  // a comment, ColorQ past the last slot, nine digits, a sign, a 0x prefix and an inner space.
  mixed[0] = 0x0000ff;
  mixed[4] = 0xff;
  mixed[5] = 0x123456;
  mixed[15] = 0x00abcdef;
  TCustomColours firstCounts = AllEmpty();
  // COLORA names the same slot, but only the first line for a name counts, so 0x222222 is ignored.
  firstCounts[0] = 0x111111;
  const TCase cases[] = {
      {"a single line", {"ColorC=00ff00"}, onlyGreen},
      {"an empty list", {}, AllEmpty()},
      {"blank lines, comments and bad values",
       {"", "; my colours", "ColorA=0000ff", "", "# ColorB=00ff00", "ColorB=xyz", "ColorC=123456789", "ColorD=",
        "colore=FF", " ColorF = 123456 ", "ColorP=ABCDEF", "ColorQ=000001", "Colour=000002", "ColorG=-1", "ColorH=0x10",
        "ColorI=12 34"},
       mixed},
      {"the first line of a name counts", {"ColorA=111111", "COLORA=222222"}, firstCounts},
      {"an empty slot written as ffffffff reads back empty", {"ColorC=ffffffff"}, AllEmpty()},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    EXPECT_EQ(CustomColoursOf(c.Text), c.Expected);
  }
}

TEST(CustomColoursTest, StoringWritesTheSixteenSlotsAndKeepsOtherLines) {
  // The list holds two ColorB lines, one in lower case, a ColorA line with a bad value and lines
  // of other kinds.
  Lines lines = {"; my colours", "colorb=0000FF", "", "ColorA=zz", "other=1", "ColorB=123456"};
  TCustomColours colours = AllEmpty();
  colours[0] = 0xff;
  colours[1] = 0x00ff00;
  // 0x1000000 needs seven hex digits; it is written as "1000000" and still reads back, as the last
  // check shows.
  colours[7] = 0x1000000;
  StoreCustomColours(lines, colours);
  // The first line for a slot is rewritten where it stands as "ColorX=" with lower-case hex padded
  // to six digits, and the second ColorB line is dropped. Slots with no line are added at the end
  // in order, with empty ones as ffffffff.
  const Lines expected = {"; my colours", "ColorB=00ff00", "", "ColorA=0000ff", "other=1",
                          "ColorC=ffffffff", "ColorD=ffffffff", "ColorE=ffffffff", "ColorF=ffffffff",
                          "ColorG=ffffffff", "ColorH=1000000", "ColorI=ffffffff", "ColorJ=ffffffff",
                          "ColorK=ffffffff", "ColorL=ffffffff", "ColorM=ffffffff", "ColorN=ffffffff",
                          "ColorO=ffffffff", "ColorP=ffffffff"};
  EXPECT_EQ(lines, expected);
  // Reading the stored lines gives back the same sixteen slots.
  EXPECT_EQ(CustomColoursOf(lines), colours);
}

TEST(ColourSetFileTest, LinesRoundTripThroughAFile) {
  TScratchFolder folder;
  // The file mixes CRLF endings, a blank line, "\r\r\n" and a last line with no ending.
  const std::string path = folder.Write("hero.clr", "; set for hero\r\n\r\nColorC=00ff00\r\n[section]\r\r\nColorA=0000ff");
  // The list starts non-empty, so a load has to replace its contents rather than append.
  Lines lines = {"previous"};
  ASSERT_TRUE(LoadColourSet(path, lines));
  // "\r\r\n" ends one line with no empty line after it, and the unterminated last line is still
  // read.
  EXPECT_EQ(lines, (Lines{"; set for hero", "", "ColorC=00ff00", "[section]", "ColorA=0000ff"}));

  TCustomColours colours = CustomColoursOf(lines);
  colours[3] = 0xabcdef;
  StoreCustomColours(lines, colours);
  // Saving the changed list must give back the same lines and leave the comment and section line
  // in place.
  const TColourSetResult saved = SaveColourSet(path, lines);
  ASSERT_TRUE(saved) << saved.Reason;
  Lines reread;
  ASSERT_TRUE(LoadColourSet(path, reread));
  EXPECT_EQ(reread, lines);
  EXPECT_EQ(CustomColoursOf(reread), colours);
  EXPECT_EQ(reread[0], "; set for hero");
  EXPECT_EQ(reread[3], "[section]");
  // Only hero.clr remains in the folder; PathOf("") gives the folder itself here.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.PathOf("")), {}), 1) << "no temporary file is left";
}

TEST(ColourSetFileTest, AFileThatCannotBeReadLeavesTheListAsItWas) {
  TScratchFolder folder;
  const std::string fifo = folder.PathOf("fifo.clr");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // One byte over kMaxColourSetBytes, so this file is refused as too large.
  const std::string tooLarge = folder.Write("large.clr", std::string(kMaxColourSetBytes + 1, '\n'));
  struct TCase {
    const char* What;
    std::string Path;
    TFileCode Code;
  };
  const TCase cases[] = {
      {"a missing file", folder.PathOf("missing.clr"), TFileCode::Missing},
      {"a FIFO", fifo, TFileCode::NotRegularFile},
      {"a folder", folder.PathOf(""), TFileCode::NotRegularFile},
      {"a file larger than any colour set", tooLarge, TFileCode::TooLarge},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    // The list starts with a known line, so each case can show that a failed load leaves it
    // untouched.
    Lines lines = {"ColorA=0000ff"};
    const TColourSetResult result = LoadColourSet(c.Path, lines);
    EXPECT_EQ(result.Code, c.Code);
    EXPECT_FALSE(result.Reason.empty());
    EXPECT_EQ(lines, Lines{"ColorA=0000ff"});
  }
}

TEST(ColourSetFileTest, AFailedSaveKeepsTheOldFileWhole) {
  TScratchFolder folder;
  const std::string folderAsTarget = folder.PathOf("taken.clr");
  std::filesystem::create_directory(folderAsTarget);
  // A folder in the way gives CannotWrite, and the folder is still there afterwards.
  const TColourSetResult intoFolder = SaveColourSet(folderAsTarget, {"ColorA=0000ff"});
  EXPECT_EQ(intoFolder.Code, TFileCode::CannotWrite);
  EXPECT_FALSE(intoFolder.Reason.empty());
  EXPECT_TRUE(std::filesystem::is_directory(folderAsTarget));

  // Saving under folders that do not exist also gives CannotWrite with a reason.
  const TColourSetResult nowhere = SaveColourSet(folder.PathOf("no/such/folder.clr"), {"ColorA=0000ff"});
  EXPECT_EQ(nowhere.Code, TFileCode::CannotWrite);
  EXPECT_FALSE(nowhere.Reason.empty());
}

}  // namespace
