#pragma once
// Palette files: reading the colours of a palette file for the sprite's own entries 10..245.
// The reader never touches the raster engine; the caller puts the colours into its palette with
// ApplyPaletteColors and builds the engine's palette from that.
//
// Layouts, told apart by content (the extension, ".pal", ".map" or ".gpl", says nothing):
//   RIFF     "RIFF", size, "PAL ", then chunks; the "data" chunk holds version, count and count
//            entries of red, green, blue, flags.
//   JASC     text: "JASC-PAL", a version line, the colour count, then one "r g b" line per colour.
//   GIMP     text: "GIMP Palette", optional "Name:" and "Columns:" lines and "#" comments, then
//            lines of "r g b" followed by an optional colour name.
//   raw      any other file of exactly 768 bytes: 256 entries of red, green, blue. Components are
//            6-bit (0..63, scaled by 255 / 63) unless some byte is above 63, which makes the whole
//            file 8-bit, taken as it is.
//   text     any other file: 13 lines skipped, each read as at most 29 characters (line end
//            included, CRLF counting as one), so a longer line counts as two or more; then 236
//            triples of decimal numbers separated by any white space, for entries 10..245.
// Text components keep the low 8 bits of the written number (300 gives 44, -1 gives 255),
// however many digits it has.
//
// Where the colours go: a palette of more than 236 colours gives its own entries 10..245 (as many
// as it has) to the same entries; a palette of at most 236 colours fills entries 10, 11, ... in its
// own order. Entries it does not reach keep their colours.

#include "document/Spritedata.h"
#include "io/FileCode.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

enum class TPaletteFormat { None, Riff, Jasc, Gimp, Raw6Bit, Raw8Bit, Text };

// The first entry a palette file fills, and how many entries at most.
constexpr std::size_t kFirstPaletteFileEntry = 10;
constexpr std::size_t kPaletteFileEntries = 236;
// No palette file of any layout comes near this; larger files are refused unread.
constexpr std::size_t kMaxPaletteFileBytes = 1 << 20;

struct TPaletteFileResult {
  TFileCode Code = TFileCode::BadContent;
  std::string Reason;  // a sentence for the user when refused, empty when Done
  TPaletteFormat Format = TPaletteFormat::None;
  // The colours of entries 10, 11, ... (1 to 236 of them) when Done; empty when refused.
  std::vector<TPaletteColor> Colors;
  explicit operator bool() const { return Code == TFileCode::Done; }
};

// Reads the palette file at path. A refused file yields no colours.
TPaletteFileResult ReadPaletteFile(const std::string& path);

// The same for a palette file's bytes already in memory.
TPaletteFileResult ParsePaletteFile(std::span<const std::uint8_t> bytes);

// Writes the colours of an accepted result into entries 10, 11, ... of palette; a refused result
// changes nothing.
void ApplyPaletteColors(const TPaletteFileResult& result, TSpritePalette& palette);

// Reads the palette file at path and writes its colours into entries 10, 11, ... of palette, as
// the Palette command does to the palette in use; a refused file leaves palette as it was and
// says why.
TPaletteFileResult ApplyPaletteFile(const std::string& path, TSpritePalette& palette);
