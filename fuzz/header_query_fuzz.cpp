// The header, dimension, window and palette queries of both codecs on any bytes.

#include "FuzzSupport.h"

#include "raster/codecs/bmp.h"
#include "raster/codecs/pcx.h"


// Writes the bytes to a file once and runs both codecs' queries on it. Each require states a
// property that must hold for every input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    using fuzz_support::require;
    const char* name = fuzz_support::write_input(data, size);

    // 54 bytes is the header area ras_bmp_header fills, and the least input it may accept.
    uint8_t bmp_header[54];
    const int32_t bmp_result = ras_bmp_header(name, bmp_header);
    require(bmp_result == 0 || bmp_result == -2, "BMP header result");
    // The header is accepted exactly when the input has at least 54 bytes and starts with "BM".
    // For instance, a 53-byte input beginning "BM" must give -2.
    require((bmp_result == 0) == (size >= 54 && data[0] == 'B' && data[1] == 'M'), "BMP header accepted exactly");
    if (bmp_result == 0) {
        int32_t width = 0;
        int32_t height = 0;
        // Dimensions are asked only of an accepted header, and must then succeed.
        require(ras_bmp_dimensions(bmp_header, &width, &height) == 0, "dimensions result");
    }
    ras_bmp_info info;
    if (ras_bmp_info_of(name, &info) == RAS_CODEC_DONE) {
        // A found layout needs an accepted header, unless the input is shorter than 54 bytes.
        require(bmp_result == 0 || size < 54, "BMP layout only for a BMP");
        require(info.width >= 1 && info.width <= RAS_CODEC_MAX_ROW_PIXELS && info.rows >= 1, "BMP layout size");
        require(info.pixel_offset >= 26 && (info.run_length == (info.row_bytes == 0)), "BMP layout rows");
    }
    // 768 bytes hold 256 RGB triples. The extra byte is a guard, and it must still read 0xA5 after
    // each palette read.
    uint8_t rgb[768 + 1];
    rgb[768] = 0xA5;
    const int32_t bmp_entries = ras_bmp_palette(name, rgb);
    // Allowed counts are -2 and 0 to 256; -1 must never come back.
    require(bmp_entries >= -2 && bmp_entries <= 256 && bmp_entries != -1, "BMP palette count");
    require(rgb[768] == 0xA5, "BMP palette wrote past its area");

    uint8_t pcx_header[128];
    const int32_t pcx_result = ras_pcx_header(name, pcx_header);
    require(pcx_result == 0 || pcx_result == -2, "PCX header result");
    require((pcx_result == 0) == (size >= 128 && data[0] == 10), "PCX header accepted exactly");
    // The window query reads a header buffer, not a file, so it gets a 128-byte prefix of the
    // input.
    const auto padded = fuzz_support::padded_prefix<128>(data, size);
    int32_t window[4];
    ras_pcx_window(padded.data(), &window[0], &window[1], &window[2], &window[3]);
    require((window[0] == -1) == (padded[0] != 10), "PCX window marks a wrong manufacturer");
    const int32_t pcx_colours = ras_pcx_palette(name, rgb);
    require(pcx_colours == 256 || pcx_colours == 16 || pcx_colours == 0 || pcx_colours == -2, "PCX palette count");
    // The palette read gives -2 exactly when the header was refused.
    require((pcx_colours == -2) == (pcx_result == -2), "PCX palette and header agree");
    require(rgb[768] == 0xA5, "PCX palette wrote past its area");
    return 0;
}
