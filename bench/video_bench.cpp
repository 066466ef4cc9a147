// Movie import speed (bench/video_bench.sh makes the movies with the ffmpeg program and names
// their folder in CELWRIGHT_BENCH_MOVIES; without it these benchmarks are skipped).
//   MovieImport/24, MovieImport/8: open a 320 x 240 MJPEG movie of 100 frames and draw every
//     frame scaled to 64 x 48 into a buffer of that depth, then copy it out as a cel, as the
//     import does. Beside it, FfmpegCommand runs the ffmpeg program on the same file doing the
//     same decoding and area scaling to raw 24-bit frames, in the same run. Wall time per
//     import in milliseconds (the ffmpeg figure includes starting its process); the CPU column
//     is ours, and ffmpeg_cpu_ms the program's processor time, for a loaded machine.
//   MovieStep/forward, MovieStep/back: one frame further or one frame back on a 320 x 240
//     MPEG-4 movie with a key frame every 12 frames, drawn at 64 x 47 (a step back decodes
//     from the key frame before); MovieStep/back_worst always steps back from a key frame.

#include "raster/raster.h"
#include "video/Movie.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

constexpr int32_t kImportFrames = 100;

// The path of a movie the script made, or empty when the benchmarks run without the script.
std::string bench_movie(const char* name)
{
    const char* folder = std::getenv("CELWRIGHT_BENCH_MOVIES");
    return folder == nullptr ? std::string() : std::string(folder) + "/" + name;
}

int32_t fresh_buffer(int32_t depth, int32_t width, int32_t height, ras_palette*& palette)
{
    ras_init();
    palette = ras_make_default_palette();
    ras_set_buffer_depth(depth);
    const int32_t handle = ras_alloc_buffer(width, height);
    ras_open_buffer(handle);
    return handle;
}

void MovieImport(benchmark::State& state)
{
    const std::string path = bench_movie("import.avi");
    if (path.empty()) {
        state.SkipWithError("CELWRIGHT_BENCH_MOVIES is not set (run bench/video_bench.sh)");
        return;
    }
    const auto depth = static_cast<int32_t>(state.range(0));
    ras_palette* palette = nullptr;
    fresh_buffer(depth, 64, 48, palette);
    std::vector<uint8_t> cel(static_cast<std::size_t>(64 * 48 * 3));
    for (auto _ : state) {
        TMovie movie;
        if (!movie.Open(path) || movie.FrameCount() < kImportFrames) {
            state.SkipWithError("the movie cannot be read");
            break;
        }
        for (int32_t frame = 0; frame < kImportFrames; ++frame) {
            movie.DrawFrame(frame, 0, 0, 64, 48);
            ras_move_to(0, ras_max_y());
            if (depth == 8)
                ras_get_block8(cel.data(), 64, 48);
            else
                ras_get_block(cel.data(), 64, 48);
            benchmark::DoNotOptimize(cel.data());
        }
    }
    ras_shutdown();
    ras_delete_palette(palette);
}
BENCHMARK(MovieImport)->Arg(24)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

void FfmpegCommand(benchmark::State& state)
{
    const std::string path = bench_movie("import.avi");
    if (path.empty()) {
        state.SkipWithError("CELWRIGHT_BENCH_MOVIES is not set (run bench/video_bench.sh)");
        return;
    }
    const std::string threads = std::to_string(state.range(0));
    std::vector<std::string> words = {"ffmpeg", "-nostdin", "-v", "error", "-threads", threads, "-i", path,
                                      "-frames:v", std::to_string(kImportFrames), "-vf", "scale=64:48:flags=area",
                                      "-pix_fmt", "bgr24", "-f", "rawvideo", "-y", "/dev/null"};
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    double child_cpu_seconds = 0;
    for (auto _ : state) {
        pid_t child = 0;
        int status = 0;
        rusage usage{};
        if (posix_spawnp(&child, "ffmpeg", nullptr, nullptr, argv.data(), environ) != 0 ||
            wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the ffmpeg program failed (apt-get install ffmpeg)");
            break;
        }
        child_cpu_seconds += static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                             static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    }
    // The program's own processor time (user and system, all its threads) per run, in ms.
    state.counters["ffmpeg_cpu_ms"] =
        benchmark::Counter(child_cpu_seconds * 1e3 / static_cast<double>(state.iterations()));
}
// Argument: ffmpeg's decoder threads (0 lets it use every core, 1 decodes on one as we do).
BENCHMARK(FfmpegCommand)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void MovieStep(benchmark::State& state)
{
    const std::string path = bench_movie("steps.avi");
    if (path.empty()) {
        state.SkipWithError("CELWRIGHT_BENCH_MOVIES is not set (run bench/video_bench.sh)");
        return;
    }
    ras_palette* palette = nullptr;
    fresh_buffer(24, 64, 47, palette);
    TMovie movie;
    if (!movie.Open(path) || movie.FrameCount() < 48) {
        state.SkipWithError("the movie cannot be read");
        return;
    }
    const auto mode = state.range(0); // 0 forward, 1 back, 2 back from a key frame
    int32_t position = mode == 0 ? 0 : movie.FrameCount() - 1;
    movie.DrawFrame(position, 0, 0, 64, 47);
    for (auto _ : state) {
        if (mode == 2) {
            state.PauseTiming();
            movie.DrawFrame(24, 0, 0, 64, 47);
            state.ResumeTiming();
            position = 23;
        } else {
            position = mode == 0 ? (position + 1) % movie.FrameCount()
                                 : (position + movie.FrameCount() - 1) % movie.FrameCount();
        }
        if (!movie.DrawFrame(position, 0, 0, 64, 47)) {
            state.SkipWithError("a frame cannot be read");
            break;
        }
    }
    ras_shutdown();
    ras_delete_palette(palette);
}
BENCHMARK(MovieStep)->Arg(0)->Arg(1)->Arg(2)->ArgName("forward_back_backworst")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
