#pragma once
// Helpers the benchmarks share: the calling thread's processor time, and scratch file names.

#include <ctime>
#include <filesystem>
#include <string>

namespace bench_support {

// Processor time of the calling thread, in seconds: unlike wall time, other processes on the
// machine barely move it.
inline double cpu_seconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// A file in the system's temporary folder, named for the benchmarks.
inline std::string bench_file(const std::string& name)
{
    return (std::filesystem::temp_directory_path() / ("celwright-bench-" + name)).string();
}

} // namespace bench_support
