// Cel blocks go through the transfer their depth calls for: index blocks at 8 bits, direct blocks
// otherwise, and come back unchanged.

#include "RasterFixture.h"

#include "raster/CelBlocks.h"

#include <vector>

namespace {

using CelBlocksTest = DepthTest;

TEST_P(CelBlocksTest, PutsTheBlockAtTheLowerLeftAndReadsItBack)
{
    const int32_t bytesPerPixel = depth() == 8 ? 1 : depth() == 16 ? 2 : 3;
    // A 3 x 2 cel: the bottom row first, every byte different.
    std::vector<uint8_t> cel(static_cast<size_t>(3 * 2 * bytesPerPixel));
    for (size_t i = 0; i < cel.size(); ++i)
        cel[i] = static_cast<uint8_t>(0x21 + 13 * i);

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

INSTANTIATE_TEST_SUITE_P(AllDepths, CelBlocksTest, ::testing::Values(8, 16, 24, 32), depth_name);

}  // namespace
