// A new sprite's size rule and its blank cels, as New and the batch program make them.

#include "io/BlankSprite.h"
#include "io/NewSpriteSize.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// Sizes run from 6 to 200 on each side, both ends allowed; each side outside that range adds one
// message, width's before height's, so 0 x 201 yields the low-width message and then the
// high-height one.
TEST(NewSpriteSizeTest, EachSideOutsideSixTo200HasItsOwnMessageInOrder) {
  struct TCase {
    std::int64_t Width, Height;
    std::vector<std::string> Faults;
  };
  const std::vector<TCase> cases = {
      {6, 200, {}},
      {200, 6, {}},
      {5, 20, {"Low value for width!"}},
      {201, 20, {"High value for width!"}},
      {20, 0, {"Low value for height!"}},
      {20, 999999999, {"High value for height!"}},
      {0, 201, {"Low value for width!", "High value for height!"}},
      {-1, -1, {"Low value for width!", "Low value for height!"}},
  };
  for (const TCase& c : cases) {
    // The faults come back as C strings and are copied into std::string, so the vectors compare by
    // text rather than by pointer.
    const std::vector<const char*> faults = NewSpriteSizeFaults(c.Width, c.Height);
    EXPECT_EQ(std::vector<std::string>(faults.begin(), faults.end()), c.Faults) << c.Width << "x" << c.Height;
  }
}

TEST(BlankSpriteTest, MakesBlankCelsWithTheFirstCurrent) {
  std::unique_ptr<TSpriteUnit> sprite;
  ASSERT_TRUE(MakeBlankSprite(7, 5, 16, 3, sprite));
  EXPECT_EQ(sprite->CelCount(), 3);
  EXPECT_EQ(sprite->FCurrent, 0);
  // Three cels of 7 x 5 pixels at depth 16, two bytes a pixel, make 3 * 7 * 5 * 2 = 210 bytes in
  // one zero-filled block.
  EXPECT_EQ(sprite->FCels.size(), std::size_t{3 * 7 * 5 * 2});
  EXPECT_TRUE(std::all_of(sprite->FCels.begin(), sprite->FCels.end(), [](std::uint8_t b) { return b == 0; }));
}

TEST(BlankSpriteTest, RefusesWhatNoSpriteCanBeAndLeavesTheOldOne) {
  struct TCase {
    std::int32_t Width, Height, Depth, Cels;
    TIoCode Code;
  };
  const std::vector<TCase> cases = {
      {7, 5, 8, 0, TIoCode::BadRequest},
      {0, 5, 8, 1, TIoCode::BadRequest},
      {7, 5, 12, 1, TIoCode::BadRequest},
      {200, 200, 24, 2147483647, TIoCode::NoMemory},
  };
  for (const TCase& c : cases) {
    // Each case starts from a 9 x 9 sprite, so the pointer check shows that a refusal leaves the
    // caller's old sprite in place rather than a new or empty one.
    std::unique_ptr<TSpriteUnit> sprite = std::make_unique<TSpriteUnit>(9, 9, 8);
    const TSpriteUnit* before = sprite.get();
    const TIoResult made = MakeBlankSprite(c.Width, c.Height, c.Depth, c.Cels, sprite);
    EXPECT_EQ(made.Code, c.Code) << c.Width << "x" << c.Height << " " << c.Depth << " " << c.Cels;
    EXPECT_FALSE(made.Reason.empty());
    EXPECT_EQ(sprite.get(), before);
  }
}
