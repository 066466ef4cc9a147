// Drawing frames into buffers: area-averaged scaling, exact colours at 16, 24 and 32 bits, the
// nearest sprite colour at 8 bits, and clipping to the buffer.

#include "VideoTestSupport.h"

#include <cstdlib>

namespace {

// 320 x 240: the upper half white in every fifth column and black elsewhere, the lower half
// rust on the left and sky blue on the right.
std::vector<uint8_t> averaging_movie()
{
    return WriteTestMovie({.Width = 320, .Height = 240, .Frames = 1}, [](int, std::vector<uint8_t>& rgb) {
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x) {
                uint8_t* p = &rgb[(static_cast<std::size_t>(y) * 320 + x) * 3];
                const TRgb c = y < 120 ? (x % 5 == 0 ? TRgb{255, 255, 255} : TRgb{0, 0, 0})
                                       : (x < 160 ? TRgb{200, 40, 0} : TRgb{0, 80, 240});
                p[0] = c.Red;
                p[1] = c.Green;
                p[2] = c.Blue;
            }
    });
}

void expect_near(TRgb actual, TRgb expected, int x, int y)
{
    EXPECT_LE(std::abs(actual.Red - expected.Red), 1) << x << "," << y;
    EXPECT_LE(std::abs(actual.Green - expected.Green), 1) << x << "," << y;
    EXPECT_LE(std::abs(actual.Blue - expected.Blue), 1) << x << "," << y;
}

TEST_F(VideoTest, ScalingDownAveragesTheCoveredPixels)
{
    TMovie movie;
    ASSERT_TRUE(movie.OpenMemory(averaging_movie()));
    open_new_buffer(24, 64, 47);
    ASSERT_TRUE(movie.DrawFrame(0, 0, 0, 64, 47));
    // Output row 23 straddles the halves (source rows 117.4 to 122.6); the others lie in one.
    for (int y = 0; y < 47; ++y)
        for (int x = 0; x < 64; ++x) {
            if (y == 23)
                continue;
            const TRgb expected = y < 23 ? TRgb{51, 51, 51} : (x < 32 ? TRgb{200, 40, 0} : TRgb{0, 80, 240});
            expect_near(colour_at(x, y), expected, x, y);
        }
}

// A 4 x 2 frame of eight colours that use every bit of each component.
const TRgb kEight[8] = {{0, 0, 0},     {255, 255, 255}, {1, 2, 3},       {254, 129, 7},
                        {8, 252, 131}, {127, 128, 126}, {200, 100, 50}, {3, 250, 249}};

std::vector<uint8_t> eight_colour_movie()
{
    return WriteTestMovie({.Width = 4, .Height = 2, .Frames = 1}, [](int, std::vector<uint8_t>& rgb) {
        for (int i = 0; i < 8; ++i) {
            rgb[3 * i] = kEight[i].Red;
            rgb[3 * i + 1] = kEight[i].Green;
            rgb[3 * i + 2] = kEight[i].Blue;
        }
    });
}

class DirectDepthTest : public VideoTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(DirectDepthTest, UnscaledFramesKeepTheirColoursToTheDepthsPrecision)
{
    TMovie movie;
    ASSERT_TRUE(movie.OpenMemory(eight_colour_movie()));
    open_new_buffer(GetParam(), 4, 2);
    ASSERT_TRUE(movie.DrawFrame(0, 0, 0, 4, 2));
    for (int i = 0; i < 8; ++i) {
        const TRgb c = kEight[i];
        const int32_t expected = GetParam() == 16 ? ((c.Red >> 3) << 11) | ((c.Green >> 2) << 5) | (c.Blue >> 3)
                                                  : (c.Red << 16) | (c.Green << 8) | c.Blue;
        EXPECT_EQ(ras_get_pixel(i % 4, i / 4), expected) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, DirectDepthTest, ::testing::Values(16, 24, 32),
                         [](const auto& param_info) { return "Depth" + std::to_string(param_info.param); });

// Index of the entry in 10..245 nearest to c, lowest index first, from the engine's palette.
int nearest_entry(TRgb c)
{
    int best = -1;
    int best_distance = 0;
    for (int i = 10; i <= 245; ++i) {
        int32_t r = 0;
        int32_t g = 0;
        int32_t b = 0;
        ras_get_rgb(i, &r, &g, &b);
        const int distance = (r - c.Red) * (r - c.Red) + (g - c.Green) * (g - c.Green) + (b - c.Blue) * (b - c.Blue);
        if (best < 0 || distance < best_distance) {
            best = i;
            best_distance = distance;
        }
    }
    return best;
}

TEST_F(VideoTest, EightBitBuffersTakeTheNearestSpriteColour)
{
    TMovie movie;
    ASSERT_TRUE(movie.OpenMemory(eight_colour_movie()));
    const int32_t buffer = open_new_buffer(8, 4, 2);
    // Two palettes in turn: the second must not be answered from what the first one cached.
    for (int shift : {0, 97}) {
        std::vector<uint8_t> rgb(236 * 3);
        for (int i = 0; i < 236; ++i) {
            rgb[3 * i] = static_cast<uint8_t>(i + shift);
            rgb[3 * i + 1] = static_cast<uint8_t>(255 - i);
            rgb[3 * i + 2] = static_cast<uint8_t>((i * 7 + shift) % 256);
        }
        ras_palette* palette = ras_make_palette(10, 236, rgb.data());
        ras_open_buffer(buffer);
        ASSERT_TRUE(movie.DrawFrame(0, 0, 0, 4, 2));
        for (int i = 0; i < 8; ++i) {
            const int32_t index = ras_get_pixel(i % 4, i / 4);
            EXPECT_GE(index, 10);
            EXPECT_LE(index, 245);
            EXPECT_EQ(index, nearest_entry(kEight[i])) << "colour " << i << ", palette shift " << shift;
        }
        ras_delete_palette(palette);
    }
}

TEST_F(VideoTest, DrawingIsClippedToTheBuffer)
{
    TMovie movie;
    ASSERT_TRUE(movie.OpenMemory(WriteSolidMovie({.Frames = 2})));
    open_new_buffer(24, 8, 8);
    ras_set_color(0x0000FF);
    ras_fill_buffer();
    ASSERT_TRUE(movie.DrawFrame(1, -3, 5, 8, 8));
    const int32_t drawn = (FrameColour(1).Red << 16) | (FrameColour(1).Green << 8) | FrameColour(1).Blue;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(ras_get_pixel(x, y), x < 5 && y >= 5 ? drawn : 0x0000FF) << x << "," << y;
}

TEST_F(VideoTest, RequestsOutsideTheMovieOrWithoutABufferChangeNothing)
{
    TMovie movie;
    ASSERT_TRUE(movie.OpenMemory(WriteSolidMovie({.Frames = 2})));
    EXPECT_TRUE(movie.DrawFrame(1, 0, 0, 4, 4)); // no active buffer: nothing to draw into
    open_new_buffer(24, 4, 4);
    for (const auto& [position, width, height] : {std::tuple{2, 4, 4}, {-1, 4, 4}, {INT32_MAX, 4, 4}, {0, 0, 4}, {0, 4, -1}, {0, 9000, 4}}) {
        const TMovieResult drawn = movie.DrawFrame(position, 0, 0, width, height);
        EXPECT_EQ(drawn.Failure, TMovieFailure::FrameUnavailable) << position << " " << width << "x" << height;
        EXPECT_FALSE(drawn.Reason.empty());
    }
    EXPECT_EQ(ras_get_pixel(0, 0), 0);
}

} // namespace
