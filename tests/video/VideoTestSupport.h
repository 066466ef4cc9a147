#pragma once
// Shared set-up for the video tests: a fresh raster engine with the default palette, buffers
// made and opened in one call, pixels read back as colours, and patches of AVI header fields.

#include "MovieWriter.h"

#include "raster/raster.h"
#include "tests/support/TestSupport.h"
#include "video/Movie.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using test_support::open_new_buffer;

class VideoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ras_init();
        FPalette = ras_make_default_palette();
    }
    void TearDown() override
    {
        ras_shutdown();
        ras_delete_palette(FPalette);
    }

    // The colour of pixel (x, y) of the active 16-, 24- or 32-bit buffer.
    static TRgb colour_at(int32_t x, int32_t y)
    {
        int32_t r = 0;
        int32_t g = 0;
        int32_t b = 0;
        ras_color_to_rgb(ras_get_pixel(x, y), &r, &g, &b);
        return {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
    }

    ras_palette* FPalette = nullptr;
};

// Offset of the first occurrence of the four characters tag in the file; fails the test if absent.
inline std::size_t find_tag(const std::vector<uint8_t>& file, const char* tag)
{
    const auto at = std::search(file.begin(), file.end(), tag, tag + 4);
    EXPECT_NE(at, file.end()) << tag;
    return static_cast<std::size_t>(at - file.begin());
}

inline void put_u32(std::vector<uint8_t>& file, std::size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        file.at(offset + i) = static_cast<uint8_t>(value >> (8 * i));
}

// AVI header fields, counted from the start of the chunk's data (after its tag and size).
constexpr std::size_t kAvihTotalFrames = 16;
constexpr std::size_t kStrhType = 0;
constexpr std::size_t kStrhHandler = 4;
constexpr std::size_t kStrhLength = 32;
constexpr std::size_t kStrfWidth = 4;
constexpr std::size_t kStrfHeight = 8;
constexpr std::size_t kStrfCompression = 16;

inline std::size_t chunk_data(const std::vector<uint8_t>& file, const char* tag)
{
    return find_tag(file, tag) + 8;
}
