// Resize Sprite and the Sprite Stats figures, without a window.

#include "io/BlankSprite.h"
#include "io/CelStorageLimit.h"
#include "io/ResizeSprite.h"
#include "io/SpriteStats.h"
#include "tests/io/IoTestSupport.h"

#include <memory>

namespace {

// Depth is in bits. Each case gives the old size and the new size, and each axis may shrink, grow
// or stay the same.
struct resize_case {
    int32_t depth;
    int32_t width, height;
    int32_t new_width, new_height;
};

// Every pixel of every resized cel against the rule: the old pixel where both sizes have it,
// otherwise 0.
TEST(ResizeSprite, CropsAndPadsKeepingTheTopLeftCorner)
{
    // The cases cover an unchanged size (32 bits, 7x5 to 7x5), only the width growing, and an
    // extreme reshape from 6x6 to 200x1.
    const resize_case cases[] = {
        {8, 20, 20, 10, 10},  {8, 10, 10, 20, 15},  {16, 30, 20, 20, 30}, {24, 7, 5, 9, 5},
        {32, 7, 5, 9, 5},     {32, 9, 5, 7, 3},     {32, 7, 5, 7, 5},     {32, 1, 1, 3, 2},
        {16, 11, 13, 3, 17},  {24, 6, 6, 200, 1},
    };
    for (const resize_case& c : cases) {
        // Each pattern sprite has three cels. The resize must keep the depth and the cel count and
        // reset the current cel to 0.
        const TSpriteUnit sprite = pattern_sprite(c.width, c.height, c.depth, 3);
        std::unique_ptr<TSpriteUnit> resized;
        ASSERT_TRUE(ResizeSprite(sprite, c.new_width, c.new_height, resized));
        ASSERT_NE(resized, nullptr);
        EXPECT_EQ(resized->FWidth, c.new_width);
        EXPECT_EQ(resized->FHeight, c.new_height);
        EXPECT_EQ(resized->FDepth, c.depth);
        EXPECT_EQ(resized->FCurrent, 0);
        ASSERT_EQ(resized->CelCount(), 3);
        // zero is one pixel's worth of zero bytes for the depth, and every padded pixel must equal
        // it.
        const std::vector<uint8_t> zero(static_cast<std::size_t>(CelBytesPerPixel(c.depth)), 0);
        for (int32_t i = 0; i < 3; ++i)
            for (int32_t y = 0; y < c.new_height; ++y)
                for (int32_t x = 0; x < c.new_width; ++x) {
                    // For 10x10 grown to 20x15, pixel (12, 3) lies outside the old width, so it
                    // must be zero. For 20x20 shrunk to 10x10, every pixel is kept.
                    const bool kept = x < c.width && y < c.height;
                    ASSERT_EQ(cel_pixel(*resized, i, x, y), kept ? cel_pixel(sprite, i, x, y) : zero)
                        << c.depth << " bits " << c.width << "x" << c.height << " -> " << c.new_width << "x"
                        << c.new_height << " cel " << i << " pixel " << x << "," << y;
                }
    }
}

TEST(ResizeSprite, ThirtyTwoBitRowsAreThreeBytesAPixel)
{
    // A 3 x 2 cel at 32 bits, rows bottom-up: bottom row pixels 1 2 3, top row 4 5 6 (each
    // pixel three equal bytes). Resized to 2 x 3 it keeps 4 5 as its top row, 1 2 below, then 0.
    TSpriteUnit sprite(3, 2, 32);
    sprite.AddCel(TCelBlock{1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6});
    std::unique_ptr<TSpriteUnit> resized;
    ASSERT_TRUE(ResizeSprite(sprite, 2, 3, resized));
    // Each row is 2 pixels times 3 bytes, which is 6 bytes. Rows are stored bottom-up, so the new
    // zero row at the bottom comes first in memory, followed by 1 2 and then 4 5.
    EXPECT_EQ(std::vector<uint8_t>(resized->GetCel(0), resized->GetCel(0) + resized->FCelBytes),
              (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 4, 4, 4, 5, 5, 5}));
}

TEST(ResizeSprite, RefusalsAndCancelLeaveTheResultAlone)
{
    const TSpriteUnit sprite = pattern_sprite(8, 8, 16, 2);
    std::unique_ptr<TSpriteUnit> resized;
    // A zero or negative side is BadRequest. A 65536 x 65536 sprite is refused with a reason.
    EXPECT_EQ(ResizeSprite(sprite, 0, 8, resized).Code, TIoCode::BadRequest);
    EXPECT_EQ(ResizeSprite(sprite, 8, -1, resized).Code, TIoCode::BadRequest);
    EXPECT_EQ(ResizeSprite(sprite, 65536, 65536, resized).Reason, "A sprite cannot be 65536 x 65536 pixels.");
    // The cancel object cancels at the first look at progress.
    cancel_at_look cancel(1);
    EXPECT_EQ(ResizeSprite(sprite, 6, 6, resized, cancel).Code, TIoCode::Cancelled);
    // After all of these calls resized is still null, so none of them set the result.
    EXPECT_EQ(resized, nullptr);
}

// A million 1 x 1 cels grown to 100 x 100 would take 10 GB: refused before any memory is asked
// for, like New.
TEST(ResizeSprite, ResultsPastTheSpriteLimitAreRefusedFirst)
{
    std::unique_ptr<TSpriteUnit> many;
    // One million 8-bit cels of 1x1 take 1 MB. At 100x100 each cel takes 10000 bytes, so 10^10
    // bytes in all, which is over 4 GiB.
    ASSERT_TRUE(MakeBlankSprite(1, 1, 8, 1000000, many));
    std::unique_ptr<TSpriteUnit> resized;
    const TIoResult result = ResizeSprite(*many, 100, 100, resized);
    EXPECT_EQ(result.Code, TIoCode::NoMemory);
    EXPECT_EQ(result.Reason, "There is not enough memory for 1000000 cels: a sprite may take at most 4 GiB.");
    EXPECT_EQ(resized, nullptr);
}

TEST(CelStorageLimit, BytesAndCount)
{
    // 1024 cels of 4 MiB each make exactly 4 GiB, which is allowed, while 1025 cels are refused. A
    // count above 2147483647 is refused on the count alone, even at 1 byte a cel.
    EXPECT_TRUE(CheckCelStorage(1024, 4 << 20));
    EXPECT_EQ(CheckCelStorage(1025, 4 << 20).Reason,
              "There is not enough memory for 1025 cels: a sprite may take at most 4 GiB.");
    EXPECT_EQ(CheckCelStorage(int64_t{2147483647} + 1, 1).Reason,
              "There is not enough memory for 2147483648 cels: a sprite holds at most 2147483647 cels.");
}

TEST(SpriteStats, TheFourFiguresAsTheDialogShowsThem)
{
    // The figures are strings, and the depth carries the word " Bits".
    TSpriteUnit sprite(20, 20, 8);
    sprite.AddCel(sprite.NewCelBlock());
    const TSpriteStats stats = SpriteStatsOf(sprite);
    EXPECT_EQ(stats.Width, "20");
    EXPECT_EQ(stats.Height, "20");
    EXPECT_EQ(stats.Depth, "8 Bits");
    EXPECT_EQ(stats.Cels, "1");

    const TSpriteStats grown = SpriteStatsOf(pattern_sprite(7, 200, 16, 12));
    EXPECT_EQ(grown.Width, "7");
    EXPECT_EQ(grown.Height, "200");
    EXPECT_EQ(grown.Depth, "16 Bits");
    EXPECT_EQ(grown.Cels, "12");
}

} // namespace
