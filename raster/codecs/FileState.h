#pragma once
// The engine's file state, shared by the BMP and PCX codecs: one open file, the 4,096-byte I/O
// buffer every byte of it passes through, the row buffers for a row in transit and the scratch
// palette of triples taken from a file. It exists once and is reused by every call, so decoding
// and encoding never allocate; the codecs are not re-entrant.
//
// Small reads and writes go through the I/O buffer in blocks of at most 4,096 bytes; a request of
// a block or more (the BMP codec's batches of rows) goes to the file in one call.
//
// Reading stops quietly at the end of the file or at a read error: the read functions then
// deliver fewer bytes than asked and at_end() becomes true. A written file replaces its target
// whole or not at all (TAtomicFile): writing keeps going after a failed write but remembers it,
// and commit_written_file() reports it and leaves the target as it was.

#include "raster/codecs/codec_result.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace codec_internal {

// The widest picture row the codecs accept, in pixels.
constexpr int32_t kMaxRowPixels = RAS_CODEC_MAX_ROW_PIXELS;
constexpr std::size_t kIoBufferBytes = 4096;
// Room for the widest accepted row at the largest number of bytes per pixel a row can take in
// transit (4 for a 32-bit buffer row; 3 planes of 16,384 bytes for a 24-bit PCX).
constexpr std::size_t kRowBufferBytes = static_cast<std::size_t>(kMaxRowPixels) * 4;
constexpr std::size_t kPaletteBytes = 768;

struct file_state {
    int fd = -1;               // the file being read
    bool at_end = false;       // reading reached the end of the file or failed
    std::size_t io_next = 0;   // reading: next unread byte of io; writing: bytes waiting in io
    std::size_t io_count = 0;  // reading: bytes held in io
    uint8_t io[kIoBufferBytes];
    uint8_t row[kRowBufferBytes];
    uint8_t out_row[kRowBufferBytes]; // a converted row on its way to a row sink
    uint8_t palette[kPaletteBytes]; // 256 triples red, green, blue
};

extern file_state files;

// Opens name for reading (others may read too). False if it cannot be opened or is not a
// regular file (a pipe or device is refused without waiting); file_failure() then says why.
bool open_for_reading(const char* name);
// Prepares a new file that will replace name when committed. False if name cannot be written (it
// is not a regular file, is write-protected, its folder is missing...); file_failure() says why.
bool create_for_writing(const char* name);
// Writes out what waits in the I/O buffer and puts the written file in place of its target.
// False if any write failed or the file could not be put in place; file_failure() says why and
// the target is as it was.
bool commit_written_file();
// Closes the open file. A written file that was not committed is dropped: its target stays as
// it was. Does nothing when no file is open.
void close_file();
// A sentence for the last failure of open_for_reading, create_for_writing or
// commit_written_file ("The file cannot be opened: the file does not exist.").
const std::string& file_failure();

// Size of the open file in bytes; -1 if unknown.
int64_t file_size();
// Moves the read position to offset (counted from the start of the file). False if that fails.
bool seek_to(int64_t offset);
// Copies up to count bytes into out; returns how many arrived.
std::size_t read_bytes(uint8_t* out, std::size_t count);
// Passes over count bytes; false if the file ended first.
bool skip_bytes(int64_t count);
// Refills the I/O buffer with the next block; false when nothing more arrives.
bool refill();

// The next byte, or -1 at the end of the file.
inline int32_t read_byte()
{
    if (files.io_next == files.io_count && !refill())
        return -1;
    return files.io[files.io_next++];
}

// Queues bytes for writing; full blocks go out as they fill.
void write_bytes(const uint8_t* data, std::size_t count);
// Writes out the waiting bytes now.
void flush_writes();

// Records why the call now ending failed (reason: a sentence) and returns code; with
// RAS_CODEC_DONE (0) the reason is cleared.
int32_t finish(int32_t code, std::string_view reason = {});

// Closes the open file when the scope ends, on every return path; a written file that was not
// committed is dropped there, so a save that stops early replaces nothing.
class file_closer {
 public:
    file_closer() = default;
    file_closer(const file_closer&) = delete;
    file_closer& operator=(const file_closer&) = delete;
    ~file_closer() { close_file(); }
};

} // namespace codec_internal
