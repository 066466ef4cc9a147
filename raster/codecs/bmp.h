#pragma once
// Reading and writing Windows device-independent bitmap files (BMP) with the core (12-byte) or
// any info header. The loader reads 1, 4, 8 and 24 bits per pixel, 8 and 4 bits run-length coded,
// and 16 and 32 bits with or without colour masks (without: 5-5-5 and 8-8-8; an alpha channel is
// ignored); the writer stores 1, 4, 8 or 24 bits, uncompressed. The loader reads into the active
// buffer or hands its rows to a row sink; the writer stores a rectangle of the active buffer or
// the rows a row source gives. File names are paths in the system's 8-bit character set. The
// calls share the engine's one file state: not re-entrant.
//
// Results of the loaders, the writers and ras_bmp_info_of are those below and the shared codes
// of codec_result.h (5 and up); ras_codec_failure_reason() gives a sentence for the last failure.

#include "raster/codecs/codec_result.h"
#include "raster/codecs/row_sink.h"
#include "raster/codecs/row_source.h"

#include <cstdint>

// Results specific to BMP files.
enum : int32_t {
    RAS_BMP_CANNOT_OPEN = 1,     // load: the file cannot be opened. save: no active buffer, a
                                 // bit count other than 1, 4, 8, 24, or the file cannot be
                                 // written (not a regular file, write-protected, no folder)
    RAS_BMP_NOT_BMP = 2,         // the file does not begin with "BM"
    RAS_BMP_UNSUPPORTED = 3,     // 16, 24 or 32 bits per pixel for an 8-bit buffer
    RAS_BMP_COMPRESSED = 4,      // a compression the loader does not read: a JPEG or PNG picture
                                 // inside the file, or an unknown kind (the field's low byte
                                 // names it)
};

// Flags of ras_load_bmp.
enum : int32_t {
    RAS_BMP_KEEP_PALETTE = 1, // leave the palette alone: the file's colours are skipped
};

// Reads the first 54 bytes of the file into header. 0 when all 54 arrived and they begin with
// "BM"; -1 when the file cannot be opened; -2 for fewer than 54 bytes, a read error or no "BM".
int32_t ras_bmp_header(const char* name, uint8_t* header);

// Width and height from the 54 header bytes: the 16-bit fields of a core header (header size
// 12), otherwise the signed 32-bit fields. A top-down picture (negative height) reports its
// height as a positive number of rows, so that a buffer of that size can be made for it; the
// one value without a positive counterpart, -2^31, is reported as stored. Bytes not beginning
// with "BM" give -1 for both. Always 0.
int32_t ras_bmp_dimensions(const uint8_t* header, int32_t* width, int32_t* height);

// What the loader reads of a picture from the file's headers, before any pixel.
struct ras_bmp_info {
    int32_t width = 0;
    int64_t rows = 0;         // rows stored, whichever way round
    int32_t bits = 0;         // bits per pixel: 1, 4, 8, 16, 24 or 32
    bool run_length = false;  // rows are 8- or 4-bit run-length coded
    int64_t pixel_offset = 0; // where the pixel data begins in the file
    int64_t row_bytes = 0;    // bytes of one stored row, padding included; 0 when run-length coded
};

// Reads the file's headers as ras_load_bmp does, without reading pixels or changing any state
// but the failure reason: RAS_CODEC_DONE with info filled in for a picture the loader reads into
// a buffer of 16 or more bits, otherwise the code and reason ras_load_bmp would give.
int32_t ras_bmp_info_of(const char* name, ras_bmp_info* info);

// The file's colour table as up to 256 triples red, green, blue into rgb (768 bytes). Returns the
// number of entries delivered (0: no colour table); -1 when the file cannot be opened; -2 for a
// short or damaged header, no "BM", or a colour table the file ends before.
int32_t ras_bmp_palette(const char* name, uint8_t* rgb);

// Places the picture with its top-left pixel at (0, 0) of the active buffer; columns and rows
// beyond the buffer are not stored. Rows may be stored bottom-up (positive height) or top-down.
// For an 8-bit buffer, 1- and 4-bit pictures become indices 10 and up and their colours entries
// 10 and up of the palette; an 8-bit picture's colours are fitted into entries 10..245 with
// ras_reduce_colors (every pixel of the buffer inside its clip rectangle is renumbered). For a
// 16-, 24- or 32-bit buffer an indexed picture's colours are installed in the palette first
// (at entry 10 for 1 and 4 bits, at 0 for 8 bits) and the pixels converted through them; a
// colour channel of a 16- or 32-bit pixel narrower than 8 bits is widened so that its largest
// value is 255. In run-length coded pictures, pixels the codes pass over take index 0 and codes
// beyond a row's end or the picture's last row write nothing. A compression that does not suit
// the bits per pixel, and colour masks that are empty, overlap or are not one run of bits, are
// refused as RAS_CODEC_BAD_HEADER. Every refusal happens before a pixel or palette entry changes.
// 0 done (also with no active buffer: nothing is read); RAS_BMP_* and RAS_CODEC_* otherwise.
int32_t ras_load_bmp(const char* name, int32_t flags);

// As ras_load_bmp, with the rows handed to sink instead of stored: the picture is placed in an
// area of the sink's size at the active buffer's depth, and an 8-bit picture's colour reduction
// counts the pixels of that area and renumbers them through the sink. RAS_CODEC_BAD_RECTANGLE,
// before anything is read, without an active buffer, without a row callback, or for an area
// with a side below 1, wider than 16384 pixels or of more than 2^32 - 1 pixels.
int32_t ras_load_bmp_to(const char* name, int32_t flags, const ras_row_sink& sink);

// Writes columns x1..x2, rows y1..y2 (inclusive) of the active buffer with bits 1, 4 or 8 from an
// 8-bit buffer or 24 from a 16-, 24- or 32-bit one; a file that exists is replaced whole, or
// left exactly as it was when the save fails (TAtomicFile). 1 and 4 bits
// store the lowest bit and (index - 10) mod 16 of each index, with colour table entries 10..11
// and 10..25; 8 bits store the indices with all 256 entries. 0 written; RAS_BMP_CANNOT_OPEN,
// RAS_CODEC_BAD_RECTANGLE, RAS_CODEC_TOO_WIDE (no file is created for any of these) or
// RAS_CODEC_WRITE_FAILED.
int32_t ras_save_bmp(int32_t x1, int32_t x2, int32_t y1, int32_t y2, int32_t bits, const char* name);

// As ras_save_bmp, for the picture source gives row by row at the active buffer's depth (the
// active buffer's pixels play no part). RAS_CODEC_BAD_RECTANGLE also for a source without pixels
// or a picture too large for the file's 32-bit size; RAS_CODEC_STOPPED when the source gives no
// row.
int32_t ras_save_bmp_from(int32_t bits, const char* name, const ras_row_source& source);
