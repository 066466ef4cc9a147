// ras_load_bmp on any bytes, into buffers of every depth.

#include "FuzzSupport.h"

#include "raster/codecs/bmp.h"
#include "raster/raster.h"


extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    // The 54-byte prefix, zero-padded, is what ras_bmp_dimensions reads. A width or height it
    // leaves at 0 becomes 1 in buffer_for_picture.
    const char* name = fuzz_support::write_input(data, size);
    const auto header = fuzz_support::padded_prefix<54>(data, size);
    int32_t width = 0;
    int32_t height = 0;
    ras_bmp_dimensions(header.data(), &width, &height);
    // The -1 ends the list for exercise_loader.
    static const int32_t allowed[] = {RAS_CODEC_DONE,      RAS_BMP_NOT_BMP,    RAS_BMP_UNSUPPORTED,
                                      RAS_BMP_COMPRESSED,  RAS_CODEC_TOO_WIDE, RAS_CODEC_TRUNCATED,
                                      RAS_CODEC_BAD_HEADER, -1};
    const fuzz_support::codec bmp{ras_load_bmp, ras_load_bmp_to, [](const char* file) {
                                      // 8-bit buffers are written as 8-bit files and all others as
                                      // 24-bit, so 16- and 32-bit buffers round-trip through 24
                                      // bits.
                                      const int32_t bits = ras_get_memory_dc()->depth == 8 ? 8 : 24;
                                      return ras_save_bmp(0, ras_max_x(), 0, ras_max_y(), bits, file);
                                  }};
    fuzz_support::exercise_loader(bmp, name, size, width, height, allowed);
    // libFuzzer expects 0; failures are reported by aborting in require.
    return 0;
}
