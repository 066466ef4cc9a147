// Index-block transfers checked against a pixel-by-pixel model over many random placements,
// sizes and clip rectangles, most of them reaching outside the buffer: every buffer pixel and
// every block pixel must end as the model says.

#include "RasterFixture.h"

#include <vector>

namespace {

// The model and every check cover all 12 stored columns, so the 3 padding columns right of the
// width count as inside the buffer and can be written and read like any other.
constexpr int32_t kWidth = 9; // stored width 12
constexpr int32_t kStored = 12;
constexpr int32_t kHeight = 6;

// A fixed-seed xorshift generator, so every run replays the same 600 rounds and a failure
// message's round number can be reproduced.
struct Random {
    uint32_t state = 2463534242u;
    int32_t between(int32_t low, int32_t high) // inclusive
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // high must be at least low, or the modulus is 0; the result is low plus the remainder, so
        // between(0, 3) gives 0..3.
        return low + static_cast<int32_t>(state % static_cast<uint32_t>(high - low + 1));
    }
};

using BlockModelTest = DepthTest;

TEST_P(BlockModelTest, IndexTransfersMatchThePixelModel)
{
    load_distinct_palette();
    open_new_buffer(depth(), kWidth, kHeight);
    Random random;
    for (int round = 0; round < 600; ++round) {
        // The buffer starts as index (x + 12 y) % 250 + 1 everywhere, so every pixel is known.
        std::vector<int32_t> model(kStored * kHeight);
        // Rows go bottom first from the current position, so placing at y = 5 puts start's row 0
        // on the bottom row and its row 5 on y = 0.
        ras_move_to(0, kHeight - 1);
        std::vector<uint8_t> start(kStored * kHeight);
        // Only 72 pixels, so the values are 1..72 and never 0; each pixel's starting index is
        // known and distinct.
        for (int32_t i = 0; i < kStored * kHeight; ++i)
            start[static_cast<size_t>(i)] = static_cast<uint8_t>(i % 250 + 1);
        ras_set_clip(0, kStored - 1, 0, kHeight - 1);
        ras_put_block8(start.data(), kStored, kHeight);
        // Inverts the bottom-first layout: pixel (3, 5) reads start[0 * 12 + 3] = 4.
        for (int32_t y = 0; y < kHeight; ++y)
            for (int32_t x = 0; x < kStored; ++x)
                model[static_cast<size_t>(y * kStored + x)] = start[static_cast<size_t>((kHeight - 1 - y) * kStored + x)];

        // Positions and sizes reach past every edge, and a width or height of 0 gives an empty
        // block.
        const int32_t x = random.between(-8, 14);
        const int32_t y = random.between(-4, 10);
        const int32_t w = random.between(0, 15);
        const int32_t h = random.between(0, 9);
        // Clip edges are drawn independently, so left may exceed right or top exceed bottom,
        // leaving an empty clip rectangle that a clipped put must respect.
        const int32_t left = random.between(-3, 13);
        const int32_t right = random.between(-3, 13);
        const int32_t top = random.between(-3, 8);
        const int32_t bottom = random.between(-3, 8);
        const bool clipped = random.between(0, 1) == 1;
        std::vector<uint8_t> block(static_cast<size_t>(w * h));
        for (uint8_t& b : block)
            b = static_cast<uint8_t>(random.between(0, 3) == 0 ? 0 : random.between(1, 255));

        ras_set_clip(left, right, top, bottom);
        ras_move_to(x, y);
        if (clipped)
            ras_put_block8_clip(block.data(), w, h);
        else
            ras_put_block8(block.data(), w, h);
        for (int32_t r = 0; r < h; ++r)
            for (int32_t c = 0; c < w; ++c) {
                const int32_t bx = x + c;
                // Column c goes right from x and row r goes up from y, matching the bottom-first
                // row order.
                const int32_t by = y - r;
                const uint8_t v = block[static_cast<size_t>(r * w + c)];
                const bool in_buffer = bx >= 0 && bx < kStored && by >= 0 && by < kHeight;
                const bool in_clip = bx >= left && bx <= right && by >= top && by <= bottom;
                // The rule under test: an unclipped put writes every pixel inside the buffer, zero
                // included, whatever the clip; a clipped one writes only non-zero pixels inside
                // the clip rectangle.
                if (in_buffer && (!clipped || (in_clip && v != 0)))
                    model[static_cast<size_t>(by * kStored + bx)] = v;
            }
        for (int32_t py = 0; py < kHeight; ++py)
            for (int32_t px = 0; px < kStored; ++px) {
                const int32_t index = model[static_cast<size_t>(py * kStored + px)];
                // Above 8 bits the buffer stores the palette conversion of the index, and the
                // distinct palette makes a wrong index show as a wrong value.
                const int32_t expected = depth() == 8 ? index : static_cast<int32_t>(raster_internal::state.conversion[index]);
                ASSERT_EQ(ras_get_pixel(px, py), expected)
                    << "round " << round << (clipped ? " clipped" : "") << " put at " << x << "," << y << " " << w
                    << "x" << h << " clip " << left << ".." << right << ", " << top << ".." << bottom << "; pixel "
                    << px << "," << py;
            }

        // Getting the same rectangle back: pixels inside the buffer come back, the rest stay.
        std::vector<uint8_t> back(block.size(), 0xEE);
        // Reads from the position set for the put and ignores the clip; above 8 bits the indices
        // come back only because the distinct palette's conversions are unique.
        ras_get_block8(back.data(), w, h);
        for (int32_t r = 0; r < h; ++r)
            for (int32_t c = 0; c < w; ++c) {
                const int32_t bx = x + c;
                const int32_t by = y - r;
                const bool in_buffer = bx >= 0 && bx < kStored && by >= 0 && by < kHeight;
                const int32_t expected = in_buffer ? model[static_cast<size_t>(by * kStored + bx)] : 0xEE;
                ASSERT_EQ(back[static_cast<size_t>(r * w + c)], expected)
                    << "round " << round << " get at " << x << "," << y << " " << w << "x" << h << "; block pixel "
                    << c << "," << r;
            }
    }
}

INSTANTIATE_FOR_ALL_DEPTHS(BlockModelTest);

} // namespace
