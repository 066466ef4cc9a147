// Sheet import and export on a 2048 x 2048 picture cut into 32 x 32 cels (4,096 cels), at 8 and
// 24 bits, in PCX and BMP. Each benchmark times the whole io command (open, load, cut and append;
// or place every cel and write) and then, the same number of times in the same run, the codec's
// plain load into a new buffer or plain save of the same picture. Reported per call in
// milliseconds, with added_pct = how much the command adds to the codec's own time, in percent.
// Times are thread CPU time (user and system).

#include "BenchSupport.h"

#include "io/PictureImport.h"
#include "io/SheetExport.h"
#include "raster/codecs/bmp.h"
#include "raster/codecs/pcx.h"
#include "raster/raster.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <malloc.h>
#include <string>

namespace {

using bench_support::cpu_seconds;
using bench_support::bench_file;

constexpr int32_t kSide = 2048;
constexpr int32_t kCel = 32;

const TPictureFormat& format_of(bool pcx) { return *FindPictureFormat(pcx ? "x.pcx" : "x.bmp"); }

// A fresh engine with one active sheet buffer of the depth: tiles of one colour, each with a band
// of noise, so that run-length coding meets both long runs and none.
int32_t sheet_buffer(int32_t depth)
{
    ras_init();
    ras_delete_palette(ras_make_default_palette());
    ras_set_buffer_depth(depth);
    const int32_t handle = ras_alloc_buffer(kSide, kSide);
    ras_open_buffer(handle);
    const int32_t bytes = depth / 8;
    for (int32_t y = 0; y < kSide; ++y) {
        uint8_t* row = ras_row_address(y);
        for (int32_t x = 0; x < kSide * bytes; ++x) {
            uint32_t n = static_cast<uint32_t>((x / (kCel * bytes)) * 7 + (y / kCel) * 13) * 0x9E3779B9u;
            if (y % kCel >= 12 && y % kCel < 20)
                n = static_cast<uint32_t>(x * 31 + y * 17) * 2654435761u;
            row[x] = static_cast<uint8_t>(n >> 24);
        }
    }
    return handle;
}

std::string write_sheet(bool pcx, int32_t depth, const std::string& name)
{
    const std::string path = bench_file(name);
    if (pcx)
        ras_save_pcx(0, kSide - 1, 0, kSide - 1, path.c_str());
    else
        ras_save_bmp(0, kSide - 1, 0, kSide - 1, depth == 8 ? 8 : 24, path.c_str());
    return path;
}

// Keeps freed memory in the process, so that every run of either side finds its buffers and cels
// already mapped and both are timed at their steady pace, not at the pace of the kernel handing
// out fresh pages (glibc otherwise returns and re-maps the 12 MB picture on many runs).
void keep_freed_memory()
{
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
}

void report(benchmark::State& state, double io_seconds, double codec_seconds)
{
    const double runs = static_cast<double>(state.iterations());
    state.counters["io_ms"] = io_seconds / runs * 1e3;
    state.counters["codec_ms"] = codec_seconds / runs * 1e3;
    state.counters["added_pct"] = (io_seconds / codec_seconds - 1) * 100;
}

void import_sheet(benchmark::State& state, bool pcx, int32_t depth)
{
    keep_freed_memory();
    sheet_buffer(depth);
    const std::string path = write_sheet(pcx, depth, std::string("sheet") + std::to_string(depth) + format_of(pcx).Extension);
    double io = 0;
    for (auto _ : state) {
        // Throwing the cels away afterwards is not part of the import: the sprite is made and
        // destroyed outside the timed part.
        TSpriteUnit sprite(kCel, kCel, depth);
        const double start = cpu_seconds();
        TPictureInfo info;
        TLoadedPicture picture;
        int32_t added = 0;
        if (!OpenPicture(path, info) || !LoadPicture(info, sprite, picture) ||
            !CutCels(picture, {1, 1, kSide / kCel * (kSide / kCel)}, sprite, added) || added != 4096)
            state.SkipWithError("the sheet could not be imported");
        picture = TLoadedPicture();
        benchmark::DoNotOptimize(sprite.GetCel(0));
        io += cpu_seconds() - start;
    }
    const double start = cpu_seconds();
    for (int64_t i = 0; i < static_cast<int64_t>(state.iterations()); ++i) {
        ras_set_buffer_depth(depth);
        const int32_t handle = ras_alloc_buffer(kSide, kSide);
        ras_open_buffer(handle);
        const int32_t result = pcx ? ras_load_pcx(path.c_str(), depth == 8 ? RAS_PCX_KEEP_PALETTE : 0)
                                   : ras_load_bmp(path.c_str(), 0);
        benchmark::DoNotOptimize(result);
        ras_close_buffer();
        ras_free_buffer(handle);
    }
    report(state, io, cpu_seconds() - start);
    ras_shutdown();
}

void export_sheet(benchmark::State& state, bool pcx, int32_t depth)
{
    keep_freed_memory();
    // The sprite holds the 4,096 cells of the 2048 x 2048 sheet.
    sheet_buffer(depth);
    constexpr int32_t columns = kSide / kCel;
    TSpriteUnit sprite(kCel, kCel, depth);
    for (int32_t i = 0; i < kSide / kCel * (kSide / kCel); ++i) {
        TCelBlock cel = sprite.NewCelBlock();
        ras_move_to((i % columns) * kCel, (i / columns) * kCel + kCel - 1);
        if (depth == 8)
            ras_get_block8(cel.data(), kCel, kCel);
        else
            ras_get_block(cel.data(), kCel, kCel);
        sprite.AddCel(std::move(cel));
    }
    const std::string path = bench_file(std::string("export") + format_of(pcx).Extension);
    double io = 0;
    for (auto _ : state) {
        const double start = cpu_seconds();
        if (!ExportSheet(sprite, format_of(pcx), path))
            state.SkipWithError("the sheet could not be written");
        io += cpu_seconds() - start;
    }
    // The export's sheet is 10 cels wide (320 x 13,120 pixels): the codec writes that picture.
    TSheetLayout layout;
    SheetLayoutOf(sprite.CelCount(), kCel, kCel, layout);
    ras_set_buffer_depth(depth);
    const int32_t handle = ras_alloc_buffer(layout.Width, layout.Height);
    ras_open_buffer(handle);
    if (pcx)
        ras_load_pcx(path.c_str(), RAS_PCX_KEEP_PALETTE);
    else
        ras_load_bmp(path.c_str(), RAS_BMP_KEEP_PALETTE);
    const std::string plain = bench_file(std::string("plain") + format_of(pcx).Extension);
    const double start = cpu_seconds();
    for (int64_t i = 0; i < static_cast<int64_t>(state.iterations()); ++i) {
        const int32_t result = pcx ? ras_save_pcx(0, layout.Width - 1, 0, layout.Height - 1, plain.c_str())
                                   : ras_save_bmp(0, layout.Width - 1, 0, layout.Height - 1, depth == 8 ? 8 : 24,
                                                  plain.c_str());
        benchmark::DoNotOptimize(result);
    }
    report(state, io, cpu_seconds() - start);
    ras_shutdown();
}

void ImportPcx8(benchmark::State& state) { import_sheet(state, true, 8); }
void ImportPcx24(benchmark::State& state) { import_sheet(state, true, 24); }
void ImportBmp8(benchmark::State& state) { import_sheet(state, false, 8); }
void ImportBmp24(benchmark::State& state) { import_sheet(state, false, 24); }
void ExportPcx8(benchmark::State& state) { export_sheet(state, true, 8); }
void ExportPcx24(benchmark::State& state) { export_sheet(state, true, 24); }
void ExportBmp8(benchmark::State& state) { export_sheet(state, false, 8); }
void ExportBmp24(benchmark::State& state) { export_sheet(state, false, 24); }

BENCHMARK(ImportPcx8)->Name("SheetImport/pcx/8")->Unit(benchmark::kMillisecond);
BENCHMARK(ImportPcx24)->Name("SheetImport/pcx/24")->Unit(benchmark::kMillisecond);
BENCHMARK(ImportBmp8)->Name("SheetImport/bmp/8")->Unit(benchmark::kMillisecond);
BENCHMARK(ImportBmp24)->Name("SheetImport/bmp/24")->Unit(benchmark::kMillisecond);
BENCHMARK(ExportPcx8)->Name("SheetExport/pcx/8")->Unit(benchmark::kMillisecond);
BENCHMARK(ExportPcx24)->Name("SheetExport/pcx/24")->Unit(benchmark::kMillisecond);
BENCHMARK(ExportBmp8)->Name("SheetExport/bmp/8")->Unit(benchmark::kMillisecond);
BENCHMARK(ExportBmp24)->Name("SheetExport/bmp/24")->Unit(benchmark::kMillisecond);

} // namespace
