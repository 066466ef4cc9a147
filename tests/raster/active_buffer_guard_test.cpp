// The active-buffer guard gives back the buffer that was active on every way out, and
// ReleaseBuffer frees a buffer whether or not it is active.

#include "RasterFixture.h"

#include "raster/ActiveBufferGuard.h"

#include <stdexcept>

namespace {

using ActiveBufferGuardTest = RasterTest;

TEST_F(ActiveBufferGuardTest, RestoresThePreviousBufferOnReturnAndOnException)
{
    const int32_t owner = open_new_buffer(8, 4, 4);
    ras_set_buffer_depth(24);
    const int32_t borrowed = ras_alloc_buffer(6, 2);
    ASSERT_GE(borrowed, 0);
    {
        const TActiveBufferGuard guard(borrowed);
        EXPECT_EQ(ras_get_active_buffer(), borrowed);
        EXPECT_EQ(ras_max_x(), 7);
    }
    EXPECT_EQ(ras_get_active_buffer(), owner);
    EXPECT_EQ(ras_get_memory_dc()->depth, 8);

    EXPECT_THROW(
        {
            const TActiveBufferGuard guard(borrowed);
            throw std::runtime_error("drawing failed");
        },
        std::runtime_error);
    EXPECT_EQ(ras_get_active_buffer(), owner);
    EXPECT_EQ(ras_max_x(), 3);
}

TEST_F(ActiveBufferGuardTest, LeavesNoBufferActiveWhenNoneWasOrTheOldOneIsGone)
{
    ras_set_buffer_depth(8);
    const int32_t temporary = ras_alloc_buffer(4, 4);
    {
        const TActiveBufferGuard guard(temporary);
        EXPECT_EQ(ras_get_active_buffer(), temporary);
    }
    EXPECT_EQ(ras_get_active_buffer(), -1);

    const int32_t first = open_new_buffer(8, 4, 4);
    {
        const TActiveBufferGuard guard(temporary);
        ReleaseBuffer(first);
    }
    // The freed buffer is not reopened, and the temporary one does not stay active either.
    EXPECT_EQ(ras_get_active_buffer(), -1);
}

TEST_F(ActiveBufferGuardTest, ARefusedHandleKeepsTheActiveBuffer)
{
    const int32_t owner = open_new_buffer(8, 4, 4);
    {
        const TActiveBufferGuard guard(17);
        EXPECT_EQ(ras_get_active_buffer(), owner);
    }
    EXPECT_EQ(ras_get_active_buffer(), owner);
}

TEST_F(ActiveBufferGuardTest, ReleaseBufferFreesTheActiveBuffer)
{
    // Forty buffers made and released while active leave every one of the 32 slots free.
    for (int i = 0; i < 40; ++i) {
        const int32_t handle = open_new_buffer(16, 3, 3);
        ReleaseBuffer(handle);
        EXPECT_EQ(ras_get_active_buffer(), -1);
    }
    ras_set_buffer_depth(8);
    for (int32_t slot = 0; slot < 32; ++slot)
        EXPECT_EQ(ras_alloc_buffer(1, 1), slot);
}

}  // namespace
