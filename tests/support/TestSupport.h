#pragma once
// Helpers shared by the test folders: a buffer made and opened in one call, test names for the
// four depths, a scratch folder that lives as long as the test, and a palette whose entries all
// differ. Free of any test framework, so GoogleTest and Qt Test programs both use it.

#include "raster/raster.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <unistd.h>

namespace test_support {

// Makes a buffer of the depth and opens it; returns its handle. A buffer that cannot be made or
// opened throws, which fails the test that asked for it.
inline int32_t open_new_buffer(int32_t depth, int32_t width, int32_t height)
{
    ras_set_buffer_depth(depth);
    const int32_t handle = ras_alloc_buffer(width, height);
    if (handle < 0)
        throw std::runtime_error("no buffer of " + std::to_string(width) + " x " + std::to_string(height) + " at depth " + std::to_string(depth));
    if (ras_open_buffer(handle) != 0)
        throw std::runtime_error("buffer " + std::to_string(handle) + " does not open");
    return handle;
}

// "Depth8" .. "Depth32": names a test run once per depth, given its parameter (the depth). An
// object rather than a function template, so that it can be handed on as a name generator.
inline constexpr auto depth_name = [](const auto& info) { return "Depth" + std::to_string(info.param); };

// A fresh empty folder under the system's temporary folder, removed with everything in it when
// the object goes. Each object has its own, so tests run in parallel never share files.
class temp_folder {
public:
    explicit temp_folder(const std::string& tag)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / ("celwright-" + tag + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a folder like " + pattern);
        root_ = pattern;
    }
    ~temp_folder()
    {
        // A test may have taken away the write permission to provoke a failure.
        std::error_code ignored;
        std::filesystem::permissions(root_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(root_, ignored);
    }
    temp_folder(const temp_folder&) = delete;
    temp_folder& operator=(const temp_folder&) = delete;

    const std::filesystem::path& root() const { return root_; }
    std::string path(const std::string& name) const { return (root_ / name).string(); }

private:
    std::filesystem::path root_;
};

struct rgb {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};

// A palette whose 256 entries differ at every depth and survive 6 bits per component: entry i is
// ((i >> 6) << 6, (i & 63) << 2, 255 - i), so the top bits of red and green's six bits tell the
// index, and no entry is black.
inline std::array<rgb, 256> distinct_palette()
{
    std::array<rgb, 256> palette{};
    for (int i = 0; i < 256; ++i)
        palette[static_cast<std::size_t>(i)] = {static_cast<uint8_t>((i >> 6) << 6), static_cast<uint8_t>((i & 63) << 2),
                                                static_cast<uint8_t>(255 - i)};
    return palette;
}

} // namespace test_support
