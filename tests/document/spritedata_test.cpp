/*
 * Checks how TSpriteUnit sizes its cels from width, height and depth, and which shapes it refuses.
 * It also checks how adding, inserting, deleting and freeing cels move the current index FCurrent.
 * Each cel is filled with one byte value, so reading a cel's first byte shows where it ended up.
 * Cels copied from the sprite's own storage must arrive whole while that storage grows. Bad
 * indices and wrong-sized cels must throw.
 */
#include "document/Spritedata.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A sprite of the given number of cels, each filled with its own index so moves are visible.
TSpriteUnit MakeSprite(int cels) {
  // 2 x 2 pixels at 1 byte each gives 4-byte cels, the size every TCelBlock(4, ...) below must
  // match.
  TSpriteUnit sprite(2, 2, 8);
  for (int i = 0; i < cels; ++i) sprite.AddCel(TCelBlock(4, static_cast<std::uint8_t>(i)));
  return sprite;
}

std::vector<int> CelTags(TSpriteUnit& sprite) {
  std::vector<int> tags;
  for (int i = 0; i < sprite.CelCount(); ++i) tags.push_back(sprite.GetCel(i)[0]);
  return tags;
}

TEST(SpriteUnit, CelBytesFollowTheDepth) {
  struct Case { int depth; int bytes; };
  // 10 x 4 gives 40 pixels; the expected bytes show 1, 2 or 3 bytes per pixel, with depth 32 also
  // stored as 3.
  for (Case c : {Case{8, 40}, Case{16, 80}, Case{24, 120}, Case{32, 120}}) {
    TSpriteUnit sprite(10, 4, c.depth);
    EXPECT_EQ(sprite.FPixelCount, 40);
    EXPECT_EQ(sprite.FCelBytes, c.bytes) << "depth " << c.depth;
    EXPECT_EQ(sprite.NewCelBlock().size(), std::size_t(c.bytes));
  }
}

TEST(SpriteUnit, RejectsImpossibleShapes) {
  EXPECT_THROW(TSpriteUnit(10, 4, 12), std::invalid_argument);
  EXPECT_THROW(TSpriteUnit(0, 4, 8), std::invalid_argument);
  EXPECT_THROW(TSpriteUnit(4, -1, 8), std::invalid_argument);
  // 40000 * 40000 * 3 is about 4.8e9 bytes, beyond the range of an int.
  EXPECT_THROW(TSpriteUnit(40000, 40000, 24), std::invalid_argument);
  EXPECT_THROW(TSpriteUnit(0x7fffffff, 0x7fffffff, 32), std::invalid_argument);
}

TEST(SpriteUnit, AddMakesTheNewCelCurrent) {
  TSpriteUnit sprite = MakeSprite(2);
  // Each AddCel in MakeSprite made its cel current, so two cels leave FCurrent at 1.
  EXPECT_EQ(sprite.FCurrent, 1);
  EXPECT_EQ(sprite.AddCel(TCelBlock(4, 9)), 2);
  EXPECT_EQ(sprite.FCurrent, 2);
  EXPECT_EQ(sprite.CurrentCel()[0], 9);
}

TEST(SpriteUnit, InsertPutsTheCelAtTheCurrentIndex) {
  TSpriteUnit sprite = MakeSprite(3);
  sprite.FCurrent = 0;
  sprite.InsertCel(TCelBlock(4, 7));
  EXPECT_EQ(sprite.FCurrent, 0);
  EXPECT_EQ(CelTags(sprite), (std::vector<int>{7, 0, 1, 2}));
  sprite.FCurrent = 2;
  sprite.InsertCel(TCelBlock(4, 8));
  EXPECT_EQ(CelTags(sprite), (std::vector<int>{7, 0, 8, 1, 2}));
  EXPECT_EQ(sprite.CurrentCel()[0], 8);
}

TEST(SpriteUnit, DeleteKeepsCurrentInsideTheList) {
  struct Case { int current; int index; std::vector<int> tags; int currentAfter; };
  // Deleting cel 0 with FCurrent 2 leaves two cels, so FCurrent is pulled back to 1.
  const Case cases[] = {
      {2, 2, {0, 1}, 1},     // the last cel while it is current
      {2, 0, {1, 2}, 1},     // an earlier cel: the current index now points past the end
      {0, 1, {0, 2}, 0},
  };
  for (const Case& c : cases) {
    TSpriteUnit sprite = MakeSprite(3);
    sprite.FCurrent = c.current;
    sprite.DeleteCel(c.index);
    EXPECT_EQ(CelTags(sprite), c.tags) << "deleting " << c.index;
    EXPECT_EQ(sprite.FCurrent, c.currentAfter) << "deleting " << c.index;
  }
}

TEST(SpriteUnit, DeleteNeverRemovesTheOnlyCel) {
  TSpriteUnit sprite = MakeSprite(1);
  sprite.DeleteCel(0);
  EXPECT_EQ(sprite.CelCount(), 1);
  EXPECT_EQ(sprite.FCurrent, 0);
}

TEST(SpriteUnit, FreeCelsEmptiesTheListAndKeepsCurrent) {
  TSpriteUnit sprite = MakeSprite(3);
  sprite.FreeCels();
  EXPECT_EQ(sprite.CelCount(), 0);
  // FCurrent stays 2 with no cels, so CurrentCel would throw until cels are added again.
  EXPECT_EQ(sprite.FCurrent, 2);
}

// The cels live in one block of storage that moves as it grows; a cel of the sprite itself
// handed to AddCel or InsertCel must still arrive whole.
TEST(SpriteUnit, ACopyOfItsOwnCelArrivesWholeWhileTheStorageGrows) {
  TSpriteUnit sprite = MakeSprite(3);
  // 64 appends force the storage to grow while the argument points into it.
  for (int i = 0; i < 64; ++i) sprite.AddCel({sprite.GetCel(1), 4});
  for (int i = 3; i < sprite.CelCount(); ++i)
    EXPECT_EQ(std::vector<int>(sprite.GetCel(i), sprite.GetCel(i) + 4), std::vector<int>(4, 1)) << i;
  sprite.FCurrent = 0;
  // Each insert at index 0 shifts the cels by one, so CelCount() - 65 always names the cel filled
  // with 2.
  for (int i = 0; i < 64; ++i) sprite.InsertCel({sprite.GetCel(sprite.CelCount() - 65), 4});
  EXPECT_EQ(CelTags(sprite).front(), 2);
  EXPECT_EQ(sprite.CelCount(), 3 + 64 + 64);
}

TEST(SpriteUnit, OutOfRangeAccessFailsLoudly) {
  TSpriteUnit sprite = MakeSprite(2);
  EXPECT_THROW(sprite.GetCel(2), std::out_of_range);
  EXPECT_THROW(sprite.GetCel(-1), std::out_of_range);
  EXPECT_THROW(sprite.DeleteCel(5), std::out_of_range);
  sprite.FCurrent = 7;
  EXPECT_THROW(sprite.CurrentCel(), std::out_of_range);
  // A 3-byte cel does not match the sprite's 4-byte cels.
  EXPECT_THROW(sprite.AddCel(TCelBlock(3)), std::invalid_argument);
}

}  // namespace
