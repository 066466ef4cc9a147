// Saving through a row source: the file is byte for byte what saving a buffer holding the same
// rows writes, at every depth and bit count; a source that gives no row stops the save without
// touching the old file, and a picture no file can hold is refused before any row is asked for.

#include "raster/codecs/bmp.h"
#include "raster/codecs/pcx.h"
#include "tests/codecs/CodecTestSupport.h"

#include <filesystem>

namespace {

// Rows taken from a copy of a buffer's pixels; row stop_at (if any) is refused.
struct copied_rows {
    std::vector<bytes> rows;
    int32_t stop_at = -1;
    int32_t asked = 0;

    static const uint8_t* row(void* context, int32_t y)
    {
        auto& r = *static_cast<copied_rows*>(context);
        ++r.asked;
        return y == r.stop_at ? nullptr : r.rows[static_cast<std::size_t>(y)].data();
    }

    ras_row_source source(int32_t width)
    {
        ras_row_source s;
        s.width = width;
        s.height = static_cast<int32_t>(rows.size());
        s.context = this;
        s.row = copied_rows::row;
        return s;
    }
};

class RowSource : public CodecTest {
protected:
    // A buffer of the depth whose bytes all differ from their neighbours (8 bits: indices 10 and
    // up), and its rows.
    copied_rows pattern_buffer(int32_t depth, int32_t width, int32_t height)
    {
        open_new_buffer(depth, width, height);
        copied_rows rows;
        const int32_t row_bytes = width * depth / 8;
        for (int32_t y = 0; y < height; ++y) {
            uint8_t* row = ras_row_address(y);
            for (int32_t i = 0; i < row_bytes; ++i)
                row[i] = static_cast<uint8_t>(depth == 8 ? 10 + (i * 3 + y * 7) % 200 : i * 29 + y * 71 + 5);
            rows.rows.emplace_back(row, row + row_bytes);
        }
        return rows;
    }
};

TEST_F(RowSource, WritesWhatTheBufferWrites)
{
    const int32_t width = 13;
    const int32_t height = 6;
    for (int32_t depth : {8, 16, 24, 32}) {
        copied_rows rows = pattern_buffer(depth, width, height);
        const std::vector<int32_t> bit_counts = depth == 8 ? std::vector<int32_t>{1, 4, 8} : std::vector<int32_t>{24};
        std::vector<bytes> from_buffer;
        for (int32_t bits : bit_counts) {
            ASSERT_EQ(ras_save_bmp(0, width - 1, 0, height - 1, bits, path("buffer.bmp").c_str()), 0);
            from_buffer.push_back(read_file(path("buffer.bmp")));
        }
        ASSERT_EQ(ras_save_pcx(0, width - 1, 0, height - 1, path("buffer.pcx").c_str()), 0);
        const bytes pcx_from_buffer = read_file(path("buffer.pcx"));

        // The source's rows must be what is written: the active buffer now holds none of them.
        open_new_buffer(depth, 1, 1);
        const ras_row_source source = rows.source(width);
        for (std::size_t i = 0; i < bit_counts.size(); ++i) {
            ASSERT_EQ(ras_save_bmp_from(bit_counts[i], path("source.bmp").c_str(), source), 0);
            EXPECT_EQ(read_file(path("source.bmp")), from_buffer[i]) << "BMP, " << bit_counts[i] << " bits from " << depth;
        }
        ASSERT_EQ(ras_save_pcx_from(path("source.pcx").c_str(), source), 0);
        EXPECT_EQ(read_file(path("source.pcx")), pcx_from_buffer) << "PCX from " << depth;
    }
}

TEST_F(RowSource, ASourceWithoutARowStopsTheSaveAndKeepsTheOldFile)
{
    copied_rows rows = pattern_buffer(24, 9, 5);
    const bytes old_file(300, 0x5A);
    for (const bool pcx : {false, true}) {
        for (int32_t stop_at : {0, 2, 4}) {
            const std::string name = write_file(pcx ? "old.pcx" : "old.bmp", old_file);
            rows.stop_at = stop_at;
            const ras_row_source source = rows.source(9);
            const int32_t result = pcx ? ras_save_pcx_from(name.c_str(), source) : ras_save_bmp_from(24, name.c_str(), source);
            EXPECT_EQ(result, RAS_CODEC_STOPPED) << (pcx ? "PCX" : "BMP") << " stopped at row " << stop_at;
            EXPECT_EQ(read_file(name), old_file) << (pcx ? "PCX" : "BMP") << " stopped at row " << stop_at;
            for (const auto& entry : std::filesystem::directory_iterator(path("")))
                EXPECT_TRUE(entry.path().filename() == "old.bmp" || entry.path().filename() == "old.pcx")
                    << entry.path() << " is left";
        }
    }
}

TEST_F(RowSource, APictureNoFileCanHoldIsRefusedBeforeAnyRow)
{
    open_new_buffer(24, 1, 1);
    copied_rows rows;
    const struct {
        const char* name;
        bool pcx;
        int32_t width, height, code;
    } cases[] = {
        {"BMP without columns", false, 0, 4, RAS_CODEC_BAD_RECTANGLE},
        {"BMP without rows", false, 4, 0, RAS_CODEC_BAD_RECTANGLE},
        {"BMP over 4 GB", false, 16384, 100000, RAS_CODEC_BAD_RECTANGLE},
        {"BMP too wide", false, 16385, 1, RAS_CODEC_TOO_WIDE},
        {"PCX without rows", true, 4, 0, RAS_CODEC_BAD_RECTANGLE},
        {"PCX taller than a window", true, 4, 0x10001, RAS_CODEC_BAD_RECTANGLE},
        {"PCX too wide", true, 16385, 1, RAS_CODEC_TOO_WIDE},
    };
    for (const auto& c : cases) {
        ras_row_source source;
        source.width = c.width;
        source.height = c.height;
        source.context = &rows;
        source.row = copied_rows::row;
        const std::string name = path("refused");
        const int32_t result = c.pcx ? ras_save_pcx_from(name.c_str(), source) : ras_save_bmp_from(24, name.c_str(), source);
        EXPECT_EQ(result, c.code) << c.name;
        EXPECT_FALSE(std::filesystem::exists(name)) << c.name;
    }
    EXPECT_EQ(rows.asked, 0);
    copied_rows one = pattern_buffer(24, 1, 1);
    EXPECT_EQ(ras_save_bmp_from(8, path("eight").c_str(), one.source(1)), RAS_CODEC_BAD_RECTANGLE)
        << "8 bits from a 24-bit buffer";
}

} // namespace
