/*
 * Shared machinery for the codec fuzz targets. Each input is written to a per-process scratch
 * file, and the engine is started once, with its default palette reset before every run.
 * exercise_loader makes a buffer active, snapshots its pixels and palette, and loads the file
 * under every depth, both buffer shapes and both flag values. It then checks the result code, that
 * a refused load left the state unchanged, and the allocation bound. A successful load must also
 * survive the writer round trip and match a row-sink load. The allocation counter is one global
 * shared by the sanitizer hook and allocation_watch.
 */
#include "FuzzSupport.h"

#include "raster/codecs/codec_result.h"
#include "raster/raster.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CELWRIGHT_FUZZ_HAS_ASAN 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
// GCC has no __has_feature but defines __SANITIZE_ADDRESS__ under -fsanitize=address, so both
// compilers reach the hooks.
#define CELWRIGHT_FUZZ_HAS_ASAN 1
#endif

#ifdef CELWRIGHT_FUZZ_HAS_ASAN
#if __has_include(<sanitizer/allocator_interface.h>)
#include <sanitizer/allocator_interface.h>
#else
// g++ ships no header for the allocator hooks, though its AddressSanitizer runtime has them.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                         void (*free_hook)(const volatile void*));
#endif
#endif

namespace fuzz_support {

namespace {

// Read by the malloc hook on every allocation: sizes are added only while a watch is alive, so
// allocations outside a watch never count.
bool watching = false;
std::size_t watched_bytes = 0;

#ifdef CELWRIGHT_FUZZ_HAS_ASAN
void count_allocation(const volatile void*, std::size_t size)
{
    if (watching)
        watched_bytes += size;
}

// Frees are not subtracted, so a watch measures the total bytes allocated in its scope, not the
// most that was live at once.
void ignore_free(const volatile void*) {}
#endif

} // namespace

allocation_watch::allocation_watch()
{
#ifdef CELWRIGHT_FUZZ_HAS_ASAN
    // The static makes the install run once per process, on the first watch; a failed install
    // stays false, so every later watch aborts.
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(count_allocation, ignore_free) != 0;
    require(installed, "cannot watch allocations");
#endif
    // There is one counter, so a nested watch would reset the outer one's total; nesting aborts
    // instead.
    require(!watching, "allocation watches nest");
    // Without AddressSanitizer nothing ever adds to this, so bytes() returns 0 and every memory
    // bound passes.
    watched_bytes = 0;
    watching = true;
}

allocation_watch::~allocation_watch()
{
    watching = false;
}

std::size_t allocation_watch::bytes() const
{
    return watched_bytes;
}

buffer_size buffer_for_picture(int64_t width, int64_t height)
{
    // A width or height of 0 or less becomes 1. The height is limited so that w times h stays
    // within kMaxBufferPixels: with the row limit admitting a width of 1024, a height of 4096
    // becomes 1048576 / 1024 = 1024.
    const int64_t w = std::clamp<int64_t>(width, 1, RAS_CODEC_MAX_ROW_PIXELS + 8);
    const int64_t h = std::clamp<int64_t>(height, 1, kMaxBufferPixels / w);
    return {static_cast<int32_t>(w), static_cast<int32_t>(h)};
}

const char* write_input(const uint8_t* data, std::size_t size)
{
    // Computed once per process. It prefers /dev/shm when stat finds it, else /tmp, and the
    // process id keeps parallel fuzzing processes from sharing a file.
    static const std::string name = [] {
        struct stat info {};
        const std::string folder = ::stat("/dev/shm", &info) == 0 ? "/dev/shm" : "/tmp";
        return folder + "/celwright-fuzz-" + std::to_string(::getpid());
    }();
    // Registered once; at exit it removes both the scratch file and the ".copy" that
    // check_round_trip writes beside it.
    static const bool cleaned_at_exit = [] {
        std::atexit([] {
            std::remove(name.c_str());
            std::remove((name + ".copy").c_str());
        });
        return true;
    }();
    (void)cleaned_at_exit;
    // Mode "wb" truncates, so each input replaces the previous one in the same file.
    std::FILE* file = std::fopen(name.c_str(), "wb");
    require(file != nullptr, "cannot create the scratch file");
    // An empty input skips fwrite and leaves an empty file.
    if (size > 0)
        require(std::fwrite(data, 1, size, file) == size, "cannot write the scratch file");
    std::fclose(file);
    // The name is a function-local static, so the returned pointer stays valid for the rest of the
    // process.
    return name.c_str();
}

void start_engine_with_default_palette()
{
    // ras_init runs only on the first call, and ras_shutdown is registered for exit.
    static const bool started = [] {
        ras_init();
        std::atexit([] { ras_shutdown(); });
        return true;
    }();
    (void)started;
    // Unlike the start above, this runs on every call, so each input begins from the default
    // palette.
    ras_delete_palette(ras_make_default_palette());
}

int32_t make_active_buffer(int32_t depth, int32_t width, int32_t height)
{
    // The depth is set before the allocation, which takes no depth argument.
    ras_set_buffer_depth(depth);
    const int32_t handle = ras_alloc_buffer(width, height);
    // On failure nothing is opened, and every caller requires a handle of 0 or more.
    if (handle < 0)
        return -1;
    ras_open_buffer(handle);
    ras_refresh_colors();
    return handle;
}

void release_buffer(int32_t handle)
{
    // The buffer is closed before it is freed, so no active buffer refers to a freed handle.
    ras_close_buffer();
    ras_free_buffer(handle);
}

snapshot take_snapshot()
{
    snapshot shot;
    const ras_memory_dc* dc = ras_get_memory_dc();
    if (dc->pixels != nullptr)
        shot.pixels.assign(dc->pixels, dc->pixels + static_cast<std::size_t>(dc->bytes_per_line) * dc->height);
    shot.palette.resize(256 * 3);
    for (int32_t i = 0; i < 256; ++i)
        ras_get_rgb(i, &shot.palette[3 * i], &shot.palette[3 * i + 1], &shot.palette[3 * i + 2]);
    return shot;
}

namespace {

// Writes the active buffer with the codec and reads it back (palette kept) into a new buffer of
// the same size: every pixel must come back.
void check_round_trip(const codec& tested, const char* name, int32_t depth)
{
    const std::string copy = std::string(name) + ".copy";
    // make_active_buffer switches the active buffer, so the original is remembered for reopening
    // afterwards.
    const int32_t source = ras_get_active_buffer();
    const snapshot written = take_snapshot();
    require(tested.save_all(copy.c_str()) == 0, "the writer failed");
    const ras_memory_dc* dc = ras_get_memory_dc();
    const int32_t handle = make_active_buffer(depth, dc->width, dc->height);
    require(handle >= 0, "cannot make a buffer");
    // Flag 1 keeps the palette, so the indexes read back are compared against the same colours.
    require(tested.load(copy.c_str(), 1) == 0, "the loader refused the writer's file");
    require(take_snapshot().pixels == written.pixels, "pixels changed in a round trip");
    // The source is reopened before the copy's buffer is freed, so the caller's release_buffer
    // still closes and frees its own handle.
    ras_open_buffer(source);
    ras_free_buffer(handle);
    std::remove(copy.c_str());
}

// Loads the file again through a sink of the active buffer's size, into a fresh engine and a 1 x 1
// buffer of the depth: each row must arrive once and hold what the buffer's row holds, and the
// palette must end the same. A buffer's padding columns count in an 8-bit picture's colour
// reduction while a sink's area has none, so that case is compared only without padding.
void check_sink_matches(const codec& tested, const char* name, std::size_t file_size, int32_t flags, int32_t depth,
                        buffer_size size)
{
    // An 8-bit load that does not keep the palette runs colour reduction, which counts padding the
    // sink lacks. Widths that are multiples of 4 are treated as unpadded: width 7 is skipped,
    // width 8 is compared.
    if (depth == 8 && flags == 0 && size.width % 4 != 0)
        return;
    // Row bytes without padding: at 16 bits a width of 7 gives 14 bytes.
    const auto row_bytes = static_cast<std::size_t>(size.width) * static_cast<std::size_t>(depth == 32 ? 4 : depth / 8);
    struct rows {
        std::size_t row_bytes;
        std::vector<uint8_t> pixels;
        std::vector<int32_t> deliveries;
    };
    rows expected{row_bytes, {}, {}};
    // Gathered row by row through ras_row_address, so padding is left out, matching what the sink
    // receives.
    for (int32_t y = 0; y < size.height; ++y)
        expected.pixels.insert(expected.pixels.end(), ras_row_address(y), ras_row_address(y) + row_bytes);
    // Saved before the restart below puts the default palette back.
    const std::vector<int32_t> palette = take_snapshot().palette;

    start_engine_with_default_palette();
    // A 1 x 1 active buffer ensures the sink load cannot lean on a buffer of the picture's size.
    const int32_t handle = make_active_buffer(depth, 1, 1);
    require(handle >= 0, "cannot make a buffer");
    // Each row's delivery count starts at 0; take_row raises it.
    rows got{row_bytes, std::vector<uint8_t>(expected.pixels.size()), std::vector<int32_t>(static_cast<std::size_t>(size.height))};
    ras_row_sink sink;
    sink.width = size.width;
    sink.height = size.height;
    sink.context = &got;
    sink.take_row = [](void* context, int32_t y, const uint8_t* pixels) {
        auto& r = *static_cast<rows*>(context);
        std::memcpy(r.pixels.data() + static_cast<std::size_t>(y) * r.row_bytes, pixels, r.row_bytes);
        ++r.deliveries[static_cast<std::size_t>(y)];
    };
    // When the loader remaps indexes, every stored byte is passed through new_index, keeping
    // earlier rows consistent with the final palette.
    sink.renumber = [](void* context, const uint8_t* new_index) {
        for (uint8_t& p : static_cast<rows*>(context)->pixels)
            p = new_index[p];
    };
    int32_t result = 0;
    {
        const allocation_watch watch;
        result = tested.load_to(name, flags, sink);
        // The bound is the file's size plus 64 KiB, the same as for the buffer load.
        require(watch.bytes() <= file_size + 65536, "the sink load took more memory than the file justifies");
    }
    require(result == 0, "the sink was refused a file the buffer took");
    // A count of 0 means a row was missed, 2 or more means it was sent again.
    require(std::all_of(got.deliveries.begin(), got.deliveries.end(), [](int32_t n) { return n == 1; }),
            "a row reached the sink other than once");
    require(got.pixels == expected.pixels, "the sink's rows differ from the buffer's");
    require(take_snapshot().palette == palette, "the sink load left another palette");
    release_buffer(handle);
}

} // namespace

void exercise_loader(const codec& tested, const char* name, std::size_t size, int64_t width, int64_t height,
                     const int32_t* allowed)
{
    struct target {
        buffer_size size;
        bool clipped;
    };
    // One buffer sized for the picture and one fixed 7 x 3 buffer with a clip rectangle. With four
    // depths and two flag values, that is 16 loads per input.
    const target targets[2] = {{buffer_for_picture(width, height), false}, {{7, 3}, true}};
    for (const int32_t depth : {8, 16, 24, 32}) {
        for (const target& t : targets) {
            for (const int32_t flags : {0, 1}) {
                // Resetting the palette each time keeps one load's colours out of the next.
                start_engine_with_default_palette();
                const int32_t handle = make_active_buffer(depth, t.size.width, t.size.height);
                require(handle >= 0, "cannot make a buffer");
                if (t.clipped)
                    ras_set_clip(1, 5, 1, 2);
                const snapshot before = take_snapshot();
                int32_t result = 0;
                {
                    const allocation_watch watch;
                    result = tested.load(name, flags);
                    require(watch.bytes() <= size + 65536, "the loader took more memory than the file justifies");
                }
                bool known = false;
                // The list ends at its first negative entry.
                for (const int32_t* code = allowed; *code >= 0; ++code)
                    known = known || *code == result;
                require(known, "unexpected result code");
                // The failure reason must be empty exactly when the result is 0.
                require((result == 0) == (ras_codec_failure_reason()[0] == 0), "reason given exactly on failure");
                // A truncated file may already have filled part of the buffer, so only the other
                // refusals must leave the snapshot unchanged.
                if (result != 0 && result != RAS_CODEC_TRUNCATED)
                    require(take_snapshot() == before, "a refused file changed the buffer or the palette");
                if (result == 0 && flags == 1)
                    require(take_snapshot().palette == before.palette, "the palette changed although kept");
                if (result == 0)
                    check_round_trip(tested, name, depth);
                // Only the picture-sized, unclipped buffer can be matched by a sink of the same
                // size.
                if (result == 0 && !t.clipped)
                    check_sink_matches(tested, name, size, flags, depth, t.size);
                release_buffer(handle);
            }
        }
    }
}

void require(bool condition, const char* what)
{
    if (!condition) {
        // Aborting makes the fuzzer record the input as a crash, with this message on stderr.
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

} // namespace fuzz_support
