#pragma once
// Colour sets: the colour dialog's 16 custom colours, kept as the lines of a ".clr" file. Lines
// "ColorA=value" .. "ColorP=value" give slots 1..16; value is the colour in hexadecimal as
// 0x00BBGGRR (blue in the high byte, red in the low byte: "ColorA=0000ff" is pure red). Every
// other line is kept as it is and means nothing to the slots.

#include "io/FileCode.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr std::size_t kCustomColourSlots = 16;
// A slot without a colour.
constexpr std::int32_t kNoCustomColour = -1;
// A colour set is a few hundred bytes; larger files are refused unread.
constexpr std::size_t kMaxColourSetBytes = 1 << 20;

using TCustomColours = std::array<std::int32_t, kCustomColourSlots>;

// The slots the lines give. A name matches in any letter case and blanks around the name and the
// value are ignored; the first line of a name counts. A slot gets kNoCustomColour when no line
// names it, or when its value is not 1 to 8 hexadecimal digits ("ffffffff", which is how an empty
// slot is written, reads back as kNoCustomColour).
TCustomColours CustomColoursOf(const std::vector<std::string>& lines);

// Writes the slots into lines in the form "ColorA=%.6x": the first line of each name is replaced
// where it stands, later lines of the same name (which never counted) are dropped, and names
// without a line are added at the end in slot order. Every other line stays as it was.
void StoreCustomColours(std::vector<std::string>& lines, const TCustomColours& colours);

// The lines of a colour-set file's bytes: "\n" ends a line, carriage returns before it are
// dropped, and a last line without an end counts. ColourSetLines(ColourSetText(lines)) == lines
// for any lines read this way.
std::vector<std::string> ColourSetLines(std::string_view text);
// The file's bytes for lines: each line followed by "\n".
std::string ColourSetText(const std::vector<std::string>& lines);

struct TColourSetResult {
  TFileCode Code = TFileCode::CannotOpen;
  std::string Reason;  // a sentence for the user when not Done
  explicit operator bool() const { return Code == TFileCode::Done; }
};

// Replaces lines by the lines (ColourSetLines) of the colour-set file at path. On any failure
// lines keep their contents.
TColourSetResult LoadColourSet(const std::string& path, std::vector<std::string>& lines);

// Writes ColourSetText(lines), replacing the file at path atomically: a failure leaves any
// previous file whole.
TColourSetResult SaveColourSet(const std::string& path, const std::vector<std::string>& lines);
