// Cel blocks go through the transfer their depth calls for: index blocks at 8 bits, direct blocks
// otherwise, and come back unchanged.

#include "RasterFixture.h"

#include "raster/CelBlocks.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using CelBlocksTest = DepthTest;

TEST_P(CelBlocksTest, PutsTheBlockAtTheLowerLeftAndReadsItBack)
{
    const int32_t bytesPerPixel = depth() == 8 ? 1 : depth() == 16 ? 2 : 3;
    // A 3 x 2 cel: the bottom row first, every byte different.
    // (Filled by std::generate: g++ 12 at -O3 falsely reports an indexed loop here as overflowing.)
    std::vector<uint8_t> cel(static_cast<size_t>(3 * 2 * bytesPerPixel));
    uint8_t next = 0x21;
    std::generate(cel.begin(), cel.end(), [&next] { return std::exchange(next, static_cast<uint8_t>(next + 13)); });

    open_new_buffer(depth(), 3, 2);
    ras_move_to(0, ras_max_y());
    EXPECT_EQ(PutCelBlock(cel.data(), 3, 2, depth()), 0);

    // The block's first pixel is the buffer's lower-left one, as the depth stores it.
    int32_t expected = cel[0];
    if (bytesPerPixel >= 2)
        expected |= cel[1] << 8;
    if (bytesPerPixel == 3)
        expected |= cel[2] << 16;
    EXPECT_EQ(ras_get_pixel(0, 1), expected);

    std::vector<uint8_t> back(cel.size(), 0);
    EXPECT_EQ(GetCelBlock(back.data(), 3, 2, depth()), 0);
    EXPECT_EQ(back, cel);
}

// A 3 x 2 cel of values 1..6 at the depth's bytes per pixel, the bottom row first.
std::vector<uint8_t> NumberedCel(int32_t depth)
{
    const int32_t bytesPerPixel = depth == 8 ? 1 : depth == 16 ? 2 : 3;
    std::vector<uint8_t> cel(static_cast<size_t>(6 * bytesPerPixel), 0);
    for (int32_t i = 0; i < 6; ++i)
        cel[static_cast<size_t>(i * bytesPerPixel)] = static_cast<uint8_t>(i + 1);
    return cel;
}

// The buffer's 4 x 2 pixels, the top row first (the buffer's width is rounded up to 4).
std::vector<int32_t> Pixels()
{
    std::vector<int32_t> pixels;
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 4; ++x)
            pixels.push_back(ras_get_pixel(x, y));
    return pixels;
}

TEST_P(CelBlocksTest, MirroredPutReversesEveryRowOverTheCelsWidth)
{
    open_new_buffer(depth(), 3, 2);
    ras_move_to(0, ras_max_y());
    const std::vector<uint8_t> cel = NumberedCel(depth());
    EXPECT_EQ(PutCelBlockMirror(cel.data(), 3, 2, depth()), 0);
    EXPECT_EQ(Pixels(), (std::vector<int32_t>{6, 5, 4, 0, 3, 2, 1, 0}));
}

TEST_P(CelBlocksTest, ClippedPutIsCutAtTheClipAndSkipsZero)
{
    open_new_buffer(depth(), 3, 2);
    ras_set_clip(0, 2, 0, 1);
    ras_move_to(1, ras_max_y());
    std::vector<uint8_t> cel = NumberedCel(depth());
    cel[0] = 0;  // the lower-left pixel leaves the buffer's pixel as it is
    ras_set_color(9);
    ras_point(1, 1);
    EXPECT_EQ(PutCelBlockClip(cel.data(), 3, 2, depth()), 0);
    EXPECT_EQ(Pixels(), (std::vector<int32_t>{0, 4, 5, 0, 0, 9, 2, 0}));
}

TEST_P(CelBlocksTest, FlipTurnsTheCelUpsideDown)
{
    open_new_buffer(depth(), 3, 2);
    std::vector<uint8_t> cel = NumberedCel(depth());
    EXPECT_EQ(FlipCelBlock(cel.data(), 3, 2, depth()), 0);
    ras_move_to(0, ras_max_y());
    PutCelBlock(cel.data(), 3, 2, depth());
    EXPECT_EQ(Pixels(), (std::vector<int32_t>{1, 2, 3, 0, 4, 5, 6, 0}));
}

INSTANTIATE_TEST_SUITE_P(AllDepths, CelBlocksTest, ::testing::Values(8, 16, 24, 32), depth_name);

}  // namespace
