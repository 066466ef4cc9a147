#pragma once
// Shared set-up for the io tests: the codec fixture (a fresh engine with the default palette and
// a scratch folder per test) plus sprites with known pixels and a way to read a cel's pixel.

#include "document/Spritedata.h"
#include "io/Progress.h"
#include "tests/codecs/CodecTestSupport.h"

#include <cstdint>
#include <vector>

using IoTest = CodecTest;

// A progress that cancels at its n-th look (1: the first) and counts the looks.
struct cancel_at_look : TProgress {
    explicit cancel_at_look(int32_t n) : cancel_at(n) {}
    bool Cancelled() override { return ++looks == cancel_at; }
    int32_t cancel_at;
    int32_t looks = 0;
};

// The bytes of pixel (x, y) of a cel block (rows bottom-up) at the sprite's depth.
inline std::vector<uint8_t> cel_pixel(const TSpriteUnit& sprite, int32_t cel, int32_t x, int32_t y)
{
    const int32_t b = CelBytesPerPixel(sprite.FDepth);
    const uint8_t* p = sprite.GetCel(cel) + (static_cast<std::ptrdiff_t>(sprite.FHeight - 1 - y) * sprite.FWidth + x) * b;
    return std::vector<uint8_t>(p, p + b);
}

inline void set_cel_pixel(TSpriteUnit& sprite, int32_t cel, int32_t x, int32_t y, const std::vector<uint8_t>& value)
{
    const int32_t b = CelBytesPerPixel(sprite.FDepth);
    uint8_t* p = sprite.GetCel(cel) + (static_cast<std::ptrdiff_t>(sprite.FHeight - 1 - y) * sprite.FWidth + x) * b;
    std::copy(value.begin(), value.end(), p);
}

// A pixel value that differs between cels, columns and rows, valid at the depth: an index
// 10..200 at 8 bits, any 5-6-5 value at 16, three colour bytes at 24 and 32.
inline std::vector<uint8_t> pattern_value(int32_t depth, int32_t cel, int32_t x, int32_t y)
{
    const uint32_t n = static_cast<uint32_t>(cel * 131 + x * 17 + y * 29 + 1) * 2654435761u;
    if (depth == 8)
        return {static_cast<uint8_t>(10 + (n >> 24) % 191)};
    if (depth == 16)
        return {static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n >> 16)};
    return {static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n >> 16), static_cast<uint8_t>(n >> 24)};
}

// A sprite of count cels of width x height at depth filled with pattern_value; cel 0 current.
inline TSpriteUnit pattern_sprite(int32_t width, int32_t height, int32_t depth, int32_t count)
{
    TSpriteUnit sprite(width, height, depth);
    for (int32_t i = 0; i < count; ++i) {
        sprite.AddCel(sprite.NewCelBlock());
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                set_cel_pixel(sprite, i, x, y, pattern_value(depth, i, x, y));
    }
    sprite.FCurrent = 0;
    return sprite;
}

// True when no raster buffer slot is in use.
inline bool all_slots_free()
{
    for (int32_t handle = 0; handle < 32; ++handle)
        if (ras_open_buffer(handle) != -2)
            return false;
    return true;
}
