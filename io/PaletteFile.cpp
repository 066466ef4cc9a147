/*
 * Tells a palette's layout apart by content, testing in turn for a RIFF tag, a JASC header line, a
 * GIMP header line, an exact 768-byte size, and otherwise reading it as fixed-position text. The
 * RIFF, JASC and GIMP parsers keep at most the first 246 colours plus the total count, and Placed
 * turns these into the colours for entries 10, 11, ... The text layout always yields exactly 236
 * colours. ReadPaletteFile reads the file within the size limit before parsing, and
 * ApplyPaletteColors copies an accepted result into the caller's palette.
 */
#include "io/PaletteFile.h"

#include "io/PaletteText.h"
#include "io/ReadSmallFile.h"

#include <algorithm>
#include <cstring>

namespace {

// 256 entries of three bytes each.
constexpr std::size_t kRawPaletteBytes = 768;
// The text layout's header: 13 lines, each read at most 29 characters at a time.
constexpr std::size_t kSkippedTextLines = 13;
constexpr std::size_t kSkippedLineChars = 29;
// Raw components at or below this are taken as 6-bit.
constexpr std::size_t kMax6BitComponent = 63;
// A palette's own entries that can reach the sprite's: 0..245 of a palette of more than 236 colours.
constexpr std::size_t kOwnEntriesUsed = kFirstPaletteFileEntry + kPaletteFileEntries;

// A refusal carries no colours, so its operator bool is false and ApplyPaletteColors writes
// nothing for it.
TPaletteFileResult Refused(std::string reason) {
  return {TFileCode::BadContent, "the file is not a palette: " + std::move(reason), TPaletteFormat::None, {}};
}

TPaletteFileResult Accepted(TPaletteFormat format, std::vector<TPaletteColor> colors) {
  return {TFileCode::Done, {}, format, std::move(colors)};
}

// Where a palette's own colours go: more than 236 colours keep their indices (entries 10..245 from
// the palette's 10..245), fewer fill entries 10, 11, ... in order. own holds the palette's first
// colours (at least its first 246); count is how many the palette has in all.
TPaletteFileResult Placed(TPaletteFormat format, std::vector<TPaletteColor> own, std::size_t count) {
  // An empty palette is refused, so an accepted result never has empty Colors.
  if (count == 0) return Refused("it holds no colours");
  // Up to 236 colours are kept in file order for entries 10, 11, ...
  if (count <= kPaletteFileEntries) return Accepted(format, std::move(own));
  // A 256-colour palette arrives with 246 kept colours, stays at 246 and loses its first 10,
  // leaving 236 for entries 10..245. A 240-colour palette keeps 230, which fill entries 10..239.
  own.resize(std::min(own.size(), kOwnEntriesUsed));
  own.erase(own.begin(), own.begin() + kFirstPaletteFileEntry);
  return Accepted(format, std::move(own));
}

// Little-endian readers for the RIFF fields.
std::uint32_t ReadLittle16(const std::uint8_t* p) { return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8; }
std::uint32_t ReadLittle32(const std::uint8_t* p) { return ReadLittle16(p) | ReadLittle16(p + 2) << 16; }

bool HasTag(std::span<const std::uint8_t> bytes, std::size_t offset, const char (&tag)[5]) {
  return bytes.size() >= offset + 4 && std::memcmp(bytes.data() + offset, tag, 4) == 0;
}

std::string_view WithoutTrailingBlanks(std::string_view line) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
  return line;
}

std::string_view FirstLine(std::span<const std::uint8_t> bytes) {
  TPaletteTextReader reader(bytes);
  return WithoutTrailingBlanks(reader.ReadLine());
}

// "RIFF" at byte 0 and the form type "PAL " at byte 8; a match needs at least 12 bytes, so the
// 12-byte start offset in ParseRiff is in range.
bool IsRiffPalette(std::span<const std::uint8_t> bytes) { return HasTag(bytes, 0, "RIFF") && HasTag(bytes, 8, "PAL "); }
// Trailing blanks on the JASC line are ignored; a GIMP first line only has to start with its tag.
bool IsJascPalette(std::span<const std::uint8_t> bytes) { return FirstLine(bytes) == "JASC-PAL"; }
bool IsGimpPalette(std::span<const std::uint8_t> bytes) { return FirstLine(bytes).starts_with("GIMP Palette"); }

TPaletteFileResult ParseRiff(std::span<const std::uint8_t> bytes) {
  // Chunks follow the 12-byte RIFF header; each is padded to an even length.
  std::size_t offset = 12;
  // Loops while an 8-byte chunk header still fits; offset never passes the end because of the
  // check after each step.
  while (bytes.size() - offset >= 8) {
    const std::size_t body = offset + 8;
    const std::size_t length = ReadLittle32(bytes.data() + offset + 4);
    // Compares against the bytes remaining, so a huge length cannot make body + length wrap.
    if (length > bytes.size() - body) return Refused("a chunk runs past the end of the file");
    if (HasTag(bytes, offset, "data")) {
      if (length < 4) return Refused("the colour data is truncated");
      // The data body is a 2-byte version, a 2-byte count, then 4-byte entries; 256 colours need a
      // length of at least 1028.
      const std::size_t count = ReadLittle16(bytes.data() + body + 2);
      if (count * 4 > length - 4) return Refused("the colour data is truncated");
      std::vector<TPaletteColor> own;
      for (std::size_t i = 0; i < std::min(count, kOwnEntriesUsed); ++i) {
        const std::uint8_t* entry = bytes.data() + body + 4 + 4 * i;
        own.push_back({entry[0], entry[1], entry[2]});
      }
      return Placed(TPaletteFormat::Riff, std::move(own), count);
    }
    // An odd length is followed by a pad byte, so a 5-byte chunk puts the next one 6 bytes after
    // its body.
    offset = body + length + (length & 1);
    // If the padding passes the end, the search stops and the file counts as having no colour
    // data.
    if (offset > bytes.size()) break;
  }
  return Refused("it has no colour data");
}

TPaletteFileResult ParseJasc(std::span<const std::uint8_t> bytes) {
  TPaletteTextReader reader(bytes);
  reader.ReadLine();  // "JASC-PAL"
  reader.ReadLine();  // the version
  const std::string_view countText = WithoutTrailingBlanks(reader.ReadLine());
  // Seven digits are far more than a file of at most 1 MiB can hold colours for.
  if (countText.empty() || countText.size() > 7 ||
      !std::all_of(countText.begin(), countText.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return Refused("the colour count is not a number");
  std::size_t count = 0;
  // At most seven digits, so the count cannot overflow.
  for (const char c : countText) count = count * 10 + static_cast<std::size_t>(c - '0');

  std::vector<TPaletteColor> own;
  // Every declared colour is read, even beyond the 246 kept, so a file with fewer colours than its
  // count is refused.
  for (std::size_t i = 0; i < count; ++i) {
    TPaletteColor color;
    if (!reader.ReadColor(color))
      return Refused("only " + std::to_string(i) + " of the " + std::to_string(count) + " colours could be read");
    if (i < kOwnEntriesUsed) own.push_back(color);
  }
  return Placed(TPaletteFormat::Jasc, std::move(own), count);
}

TPaletteFileResult ParseGimp(std::span<const std::uint8_t> bytes) {
  TPaletteTextReader reader(bytes);
  reader.ReadLine();  // "GIMP Palette"
  std::vector<TPaletteColor> own;
  std::size_t count = 0;
  for (std::size_t lineNumber = 2; !reader.AtEnd(); ++lineNumber) {
    std::string_view line = reader.ReadLine();
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (line.empty() || line.front() == '#' || line.starts_with("Name:") || line.starts_with("Columns:")) continue;
    // Parsing only this line stops a colour from borrowing numbers from the next line; a trailing
    // colour name is never read.
    TPaletteTextReader numbers({reinterpret_cast<const std::uint8_t*>(line.data()), line.size()});
    TPaletteColor color;
    if (!numbers.ReadColor(color)) return Refused("line " + std::to_string(lineNumber) + " is not a colour");
    if (count < kOwnEntriesUsed) own.push_back(color);
    ++count;
  }
  return Placed(TPaletteFormat::Gimp, std::move(own), count);
}

TPaletteFileResult ParseRaw(std::span<const std::uint8_t> bytes) {
  const bool sixBit = std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b <= kMax6BitComponent; });
  const auto scale = [sixBit](std::uint8_t c) {
    // Scales 0..63 to 0..255 rounding down: 63 gives 255 and 32 gives 129.
    return sixBit ? static_cast<std::uint8_t>(c * 255 / kMax6BitComponent) : c;
  };
  std::vector<TPaletteColor> own;
  for (std::size_t i = 0; i < kRawPaletteBytes / 3; ++i)
    own.push_back({scale(bytes[3 * i]), scale(bytes[3 * i + 1]), scale(bytes[3 * i + 2])});
  // A raw file always has 256 colours, so Placed keeps its entries 10..245.
  return Placed(sixBit ? TPaletteFormat::Raw6Bit : TPaletteFormat::Raw8Bit, std::move(own), kRawPaletteBytes / 3);
}

TPaletteFileResult ParseText(std::span<const std::uint8_t> bytes) {
  TPaletteTextReader reader(bytes);
  // SkipLinePiece fails only at the end of the text.
  for (std::size_t i = 0; i < kSkippedTextLines; ++i)
    if (!reader.SkipLinePiece(kSkippedLineChars)) return Refused("it has fewer than 13 lines");
  // Text colours go straight to entries 10..245 without Placed, since exactly 236 are always read.
  std::vector<TPaletteColor> colors(kPaletteFileEntries);
  for (std::size_t i = 0; i < colors.size(); ++i)
    if (!reader.ReadColor(colors[i]))
      return Refused("only " + std::to_string(i) + " of the 236 colours could be read");
  return Accepted(TPaletteFormat::Text, std::move(colors));
}

}  // namespace

TPaletteFileResult ParsePaletteFile(std::span<const std::uint8_t> bytes) {
  // The size is checked before any signature test, so an oversized file is refused unread.
  if (bytes.size() > kMaxPaletteFileBytes)
    return {TFileCode::TooLarge, "the file is too large to be a palette", TPaletteFormat::None, {}};
  // Signatures first: a RIFF, JASC or GIMP palette is read as such whatever its size.
  if (IsRiffPalette(bytes)) return ParseRiff(bytes);
  if (IsJascPalette(bytes)) return ParseJasc(bytes);
  if (IsGimpPalette(bytes)) return ParseGimp(bytes);
  if (bytes.size() == kRawPaletteBytes) return ParseRaw(bytes);
  return ParseText(bytes);
}

TPaletteFileResult ReadPaletteFile(const std::string& path) {
  TSmallFileRead file = ReadSmallRegularFile(path, kMaxPaletteFileBytes);
  // An open or read failure passes on the file reader's own code and reason.
  if (file.Code != TFileCode::Done) return {file.Code, std::move(file.Reason), TPaletteFormat::None, {}};
  return ParsePaletteFile(file.Bytes);
}

void ApplyPaletteColors(const TPaletteFileResult& result, TSpritePalette& palette) {
  if (!result) return;
  // Caps the copy at 236, so nothing is written past entry 245.
  const std::size_t count = std::min(result.Colors.size(), kPaletteFileEntries);
  std::copy_n(result.Colors.begin(), count, palette.begin() + kFirstPaletteFileEntry);
}

TPaletteFileResult ApplyPaletteFile(const std::string& path, TSpritePalette& palette) {
  TPaletteFileResult result = ReadPaletteFile(path);
  ApplyPaletteColors(result, palette);
  return result;
}
