/*
 * Tests a recent-files list that keeps the newest path first and holds at most five. The list is
 * built by calls to Add, read from a name-to-value store through a lookup callback, written back
 * out as a count plus MRUFile keys, and shown through captions. Added replays paths through Add in
 * order. ReadFrom wraps a std::map in the lookup that TRecentFileList::Read takes. The
 * table-driven tests use SCOPED_TRACE so that a failing expectation names its case.
 */
#include "io/RecentFiles.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using Paths = std::vector<std::string>;
using Store = std::map<std::string, std::string>;

// The lambda holds store by reference. For a key that is present it returns the stored value, and
// for an absent key it returns nullopt, which is how a missing key reaches Read.
TRecentFileList ReadFrom(const Store& store) {
  return TRecentFileList::Read([&store](const std::string& name) -> std::optional<std::string> {
    const auto found = store.find(name);
    if (found == store.end()) return std::nullopt;
    return found->second;
  });
}

// Paths are added in the order given, so the last one ends up first: {"/1.spr", "/2.spr"} gives
// {"/2.spr", "/1.spr"}.
TRecentFileList Added(const Paths& paths) {
  TRecentFileList list;
  for (const std::string& path : paths) list.Add(path);
  return list;
}

TEST(RecentFileListTest, AddingKeepsTheFiveNewestFirst) {
  struct TCase {
    const char* What;
    Paths Added;
    Paths Expected;
  };
  // In "six files leave five", the sixth Add pushes out /1.spr, the oldest. Adding a path that is
  // already listed moves it to the front instead of adding it again, so the list does not grow.
  // Paths are compared with letter case.
  const TCase cases[] = {
      {"one file", {"/a/one.spr"}, {"/a/one.spr"}},
      {"six files leave five", {"/1.spr", "/2.spr", "/3.spr", "/4.spr", "/5.spr", "/6.spr"},
       {"/6.spr", "/5.spr", "/4.spr", "/3.spr", "/2.spr"}},
      {"a listed file moves to the front", {"/1.spr", "/2.spr", "/3.spr", "/2.spr"}, {"/2.spr", "/3.spr", "/1.spr"}},
      {"the oldest file moves to the front of a full list", {"/1.spr", "/2.spr", "/3.spr", "/4.spr", "/5.spr", "/1.spr"},
       {"/1.spr", "/5.spr", "/4.spr", "/3.spr", "/2.spr"}},
      {"letter case makes another file", {"/art/hero.spr", "/art/Hero.spr"}, {"/art/Hero.spr", "/art/hero.spr"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    EXPECT_EQ(Added(c.Added).Entries(), c.Expected);
  }
}

TEST(RecentFileListTest, AddingTheFirstEntryAgainChangesNothing) {
  TRecentFileList list = Added({"/1.spr", "/2.spr"});
  // Add returns false when the path is already first and the list does not change. It returns true
  // when it moves /1.spr from second place to the front.
  EXPECT_FALSE(list.Add("/2.spr"));
  EXPECT_EQ(list.Entries(), (Paths{"/2.spr", "/1.spr"}));
  EXPECT_TRUE(list.Add("/1.spr"));
}

TEST(RecentFileListTest, ReadingTheStoreTakesOnlyRealEntries) {
  struct TCase {
    const char* What;
    Store Stored;
    Paths Expected;
  };
  // The count says 7 and seven keys are present, yet only MRUFile0 to MRUFile4 are read, so the
  // five-entry cap also holds on reading.
  const Store seven = {{"count", "7"},         {"MRUFile0", "/0.spr"}, {"MRUFile1", "/1.spr"}, {"MRUFile2", "/2.spr"},
                       {"MRUFile3", "/3.spr"}, {"MRUFile4", "/4.spr"}, {"MRUFile5", "/5.spr"}, {"MRUFile6", "/6.spr"}};
  // The count decides which MRUFile indices are looked up, so MRUFile2 is ignored when the count
  // is 2. A missing key or an empty value is skipped, and a repeated path is kept once, at its
  // first place. A count that is absent, not a number, negative or too large to parse gives an
  // empty list.
  const TCase cases[] = {
      {"an empty store", {}, {}},
      {"count 7 reads five", seven, {"/0.spr", "/1.spr", "/2.spr", "/3.spr", "/4.spr"}},
      {"count 3 without MRUFile1", {{"count", "3"}, {"MRUFile0", "/0.spr"}, {"MRUFile2", "/2.spr"}}, {"/0.spr", "/2.spr"}},
      {"count missing", {{"MRUFile0", "/0.spr"}}, {}},
      {"count not a number", {{"count", "two"}, {"MRUFile0", "/0.spr"}}, {}},
      {"count negative", {{"count", "-2"}, {"MRUFile0", "/0.spr"}}, {}},
      {"count too large for any number", {{"count", "99999999999999999999"}, {"MRUFile0", "/0.spr"}}, {}},
      {"count 2 of more values", {{"count", "2"}, {"MRUFile0", "/0.spr"}, {"MRUFile1", "/1.spr"}, {"MRUFile2", "/2.spr"}},
       {"/0.spr", "/1.spr"}},
      {"an empty value and a repeated path",
       {{"count", "4"}, {"MRUFile0", "/0.spr"}, {"MRUFile1", ""}, {"MRUFile2", "/0.spr"}, {"MRUFile3", "/3.spr"}},
       {"/0.spr", "/3.spr"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    EXPECT_EQ(ReadFrom(c.Stored).Entries(), c.Expected);
  }
}

TEST(RecentFileListTest, ValuesRoundTripThroughTheStore) {
  const TRecentFileList list = Added({"/a/1.spr", "/b/2.spr", "/c/3.spr"});
  // Values puts count first, then MRUFile0 upward in list order, newest first.
  const std::vector<std::pair<std::string, std::string>> values = list.Values();
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"count", "3"}, {"MRUFile0", "/c/3.spr"}, {"MRUFile1", "/b/2.spr"}, {"MRUFile2", "/a/1.spr"}};
  EXPECT_EQ(values, expected);
  // Although std::map reorders the pairs by key, Read looks each key up by name, so the round trip
  // still gives back the same list.
  EXPECT_EQ(ReadFrom(Store(values.begin(), values.end())).Entries(), list.Entries());
  // An empty list still writes its count, as "0".
  EXPECT_EQ(TRecentFileList().Values(), (std::vector<std::pair<std::string, std::string>>{{"count", "0"}}));
}

TEST(RecentFileListTest, CaptionIsTheFileNameWithItsExtension) {
  // Caption drops the folder part and keeps the extension, and a bare file name comes back
  // unchanged.
  EXPECT_EQ(TRecentFileList::Caption("/home/ann/art/Hero.spr"), "Hero.spr");
  EXPECT_EQ(TRecentFileList::Caption("hero.spr"), "hero.spr");
}

}  // namespace
