// The codecs' shared file state over POSIX file calls.

#include "raster/codecs/FileState.h"
#include "raster/codecs/codec_result.h"

#include "files/AtomicFile.h"
#include "files/ReadableFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace codec_internal {

file_state files;

namespace {

TAtomicFile written_file;
std::string failure_reason;
std::string file_failure_reason;

bool fail_with(const char* what, const TFileResult& result)
{
    file_failure_reason = std::string(what) + result.Reason + ".";
    return false;
}

void reset_buffer()
{
    // Forgets every buffered byte. A seek or commit needs this so bytes buffered for the old
    // position are never delivered or written afterwards.
    files.io_next = 0;
    files.io_count = 0;
    files.at_end = false;
}

// Reads until count bytes arrived, the file ended or a read failed (an interrupted read is
// repeated).
std::size_t read_fully(uint8_t* out, std::size_t count)
{
    std::size_t got = 0;
    while (got < count) {
        // A read of 0 bytes (end of file) or a failure other than EINTR ends the loop, so the
        // result falls short of count.
        const ssize_t n = ::read(files.fd, out + got, count - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    return got;
}

} // namespace

bool open_for_reading(const char* name)
{
    // Any file still open is closed first, and an uncommitted written file is dropped, so the
    // shared buffer starts empty for the new file.
    close_file();
    if (name == nullptr)
        return fail_with("The file cannot be opened: ", TFileResult::Failed("no file name was given"));
    std::int64_t size = 0;
    if (const TFileResult opened = OpenFileForReading(name, files.fd, size); !opened)
        return fail_with("The file cannot be opened: ", opened);
    return true;
}

bool create_for_writing(const char* name)
{
    close_file();
    if (name == nullptr)
        return fail_with("The file cannot be saved: ", TFileResult::Failed("no file name was given"));
    if (const TFileResult opened = written_file.Open(name); !opened)
        return fail_with("The file cannot be saved: ", opened);
    return true;
}

bool commit_written_file()
{
    // The bytes waiting in io must reach written_file before Commit. reset_buffer then sets
    // io_next back to 0 so the next file starts with an empty buffer.
    flush_writes();
    reset_buffer();
    if (const TFileResult committed = written_file.Commit(); !committed)
        return fail_with("Writing the file failed: ", committed);
    return true;
}

void close_file()
{
    // Gives up a file being written and not committed; nothing when none is.
    written_file.Abort();
    // fd -1 means no file is open; refill and file_size check for it.
    if (files.fd >= 0)
        ::close(files.fd);
    files.fd = -1;
    reset_buffer();
}

const std::string& file_failure()
{
    return file_failure_reason;
}

int64_t file_size()
{
    struct stat info {};
    // Returns -1 both when no file is open and when fstat fails.
    if (files.fd < 0 || ::fstat(files.fd, &info) != 0)
        return -1;
    return static_cast<int64_t>(info.st_size);
}

bool seek_to(int64_t offset)
{
    reset_buffer();
    // On failure at_end is set, so read_bytes, skip_bytes and read_byte deliver nothing until a
    // later seek succeeds.
    if (offset < 0 || ::lseek(files.fd, static_cast<off_t>(offset), SEEK_SET) < 0) {
        files.at_end = true;
        return false;
    }
    return true;
}

bool refill()
{
    files.io_next = 0;
    files.io_count = 0;
    if (files.at_end || files.fd < 0)
        return false;
    // Near the end of the file the block can be shorter than 4,096 bytes. For example, with 100
    // bytes left, io_count becomes 100.
    files.io_count = read_fully(files.io, kIoBufferBytes);
    if (files.io_count == 0) {
        files.at_end = true;
        return false;
    }
    return true;
}

std::size_t read_bytes(uint8_t* out, std::size_t count)
{
    std::size_t got = 0;
    while (got < count) {
        // What is left of a large request bypasses the I/O buffer: one call instead of a block
        // at a time.
        if (files.io_next == files.io_count && count - got >= kIoBufferBytes && !files.at_end) {
            const std::size_t direct = read_fully(out + got, count - got);
            got += direct;
            // A short direct read means the file ended or failed, so later reads stop at once.
            if (got < count)
                files.at_end = true;
            break;
        }
        if (files.io_next == files.io_count && !refill())
            break;
        const std::size_t take = std::min(count - got, files.io_count - files.io_next);
        std::memcpy(out + got, files.io + files.io_next, take);
        files.io_next += take;
        got += take;
    }
    return got;
}

bool skip_bytes(int64_t count)
{
    while (count > 0) {
        if (files.io_next == files.io_count && !refill())
            return false;
        const std::size_t held = files.io_count - files.io_next;
        // Takes the smaller of what is left to skip and what the buffer holds. For example,
        // skipping 5,000 with 100 held takes 100, then refills.
        const std::size_t take = count < static_cast<int64_t>(held) ? static_cast<std::size_t>(count) : held;
        files.io_next += take;
        count -= static_cast<int64_t>(take);
    }
    return true;
}

void write_bytes(const uint8_t* data, std::size_t count)
{
    if (count >= kIoBufferBytes) {
        // The queued small writes go out first so the large block follows them in file order.
        flush_writes();
        written_file.Write(data, count);
        return;
    }
    while (count > 0) {
        // A full buffer goes out before more bytes are copied in, so io never overflows.
        if (files.io_next == kIoBufferBytes)
            flush_writes();
        const std::size_t take = std::min(count, kIoBufferBytes - files.io_next);
        std::memcpy(files.io + files.io_next, data, take);
        files.io_next += take;
        data += take;
        count -= take;
    }
}

void flush_writes()
{
    written_file.Write(files.io, files.io_next);
    files.io_next = 0;
}

int32_t finish(int32_t code, std::string_view reason)
{
    // A code of 0 stores an empty reason, so a later query after a success reports nothing.
    failure_reason = code == 0 ? std::string_view() : reason;
    return code;
}

} // namespace codec_internal

const char* ras_codec_failure_reason()
{
    // The pointer belongs to failure_reason and may be invalidated when the next finish call
    // reassigns it.
    return codec_internal::failure_reason.c_str();
}
