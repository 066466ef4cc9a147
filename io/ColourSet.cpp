/*
 * Turns colour-set file bytes into lines and back, reads the 16 slot colours from those lines, and
 * writes colours back into them. SlotOf alone decides which lines are slot lines, and both reading
 * and storing use it, so they agree on which lines count. ColourValueOf parses a value and
 * ColourLine formats one. Loading reads through a size-limited file read, and saving replaces the
 * file whole.
 */
#include "io/ColourSet.h"

#include "io/ReadSmallFile.h"
#include "files/AtomicFile.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>

namespace {

// Eight hex digits fill 32 bits, so longer values are refused before any digit could shift out.
constexpr std::size_t kMaxHexDigits = 8;

// Only spaces and tabs are trimmed; other whitespace stays in the name or value.
std::string_view WithoutBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// ASCII-only lowering, independent of the locale.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The slot (0..15) a line names, if it is a "Color" line.
std::optional<std::size_t> SlotOf(std::string_view line) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  const std::string_view name = WithoutBlanks(line.substr(0, equals));
  constexpr std::string_view kPrefix = "color";
  // The trimmed name must be "color" plus exactly one letter, for example " colorB " trims to six
  // characters.
  if (name.size() != kPrefix.size() + 1) return std::nullopt;
  for (std::size_t i = 0; i < kPrefix.size(); ++i)
    if (Lower(name[i]) != kPrefix[i]) return std::nullopt;
  const char letter = Lower(name.back());
  // Letters a..p map to slots 0..15, so "ColorQ" is not a slot line.
  if (letter < 'a' || letter >= static_cast<char>('a' + kCustomColourSlots)) return std::nullopt;
  return static_cast<std::size_t>(letter - 'a');
}

std::int32_t ColourValueOf(std::string_view line) {
  // Called only for lines SlotOf accepted, so '=' is present and the +1 stays within the line.
  const std::string_view value = WithoutBlanks(line.substr(line.find('=') + 1));
  if (value.empty() || value.size() > kMaxHexDigits) return kNoCustomColour;
  std::uint32_t colour = 0;
  for (const char c : value) {
    const char l = Lower(c);
    const int digit = l >= '0' && l <= '9' ? l - '0' : l >= 'a' && l <= 'f' ? l - 'a' + 10 : -1;
    if (digit < 0) return kNoCustomColour;
    // For example, "0000ff" gives 255. "ffffffff" gives 0xFFFFFFFF, which the cast below turns
    // into -1, the value of kNoCustomColour.
    colour = colour << 4 | static_cast<std::uint32_t>(digit);
  }
  return static_cast<std::int32_t>(colour);
}

std::string ColourLine(std::size_t slot, std::int32_t colour) {
  char value[16];
  // %.6x pads to at least six digits. kNoCustomColour (-1) prints as "ffffffff", which reads back
  // as -1.
  std::snprintf(value, sizeof value, "%.6x", static_cast<unsigned>(colour));
  return std::string("Color") + static_cast<char>('A' + slot) + "=" + value;
}

}  // namespace

TCustomColours CustomColoursOf(const std::vector<std::string>& lines) {
  TCustomColours colours;
  colours.fill(kNoCustomColour);
  std::array<bool, kCustomColourSlots> seen{};
  for (const std::string& line : lines) {
    const std::optional<std::size_t> slot = SlotOf(line);
    // Only the first line naming a slot counts; later lines of the same name are skipped.
    if (!slot || seen[*slot]) continue;
    seen[*slot] = true;
    // A first line with a bad value still marks the slot seen, so a later valid line for that slot
    // cannot fill it.
    colours[*slot] = ColourValueOf(line);
  }
  return colours;
}

void StoreCustomColours(std::vector<std::string>& lines, const TCustomColours& colours) {
  std::vector<std::string> stored;
  stored.reserve(lines.size() + kCustomColourSlots);
  std::array<bool, kCustomColourSlots> written{};
  for (std::string& line : lines) {
    const std::optional<std::size_t> slot = SlotOf(line);
    // Lines that are not slot lines are moved across unchanged. A slot's first line is rewritten
    // where it stands, and its later lines are dropped.
    if (!slot) {
      stored.push_back(std::move(line));
    } else if (!written[*slot]) {
      written[*slot] = true;
      stored.push_back(ColourLine(*slot, colours[*slot]));
    }
  }
  // Slots that had no line are appended in slot order.
  for (std::size_t slot = 0; slot < kCustomColourSlots; ++slot)
    if (!written[slot]) stored.push_back(ColourLine(slot, colours[slot]));
  lines = std::move(stored);
}

std::vector<std::string> ColourSetLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    // find gives npos when no newline is left, and min turns that into the rest of the text.
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    // Every carriage return before the line end goes, so no line read ends with one.
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    // end + 1 skips the newline, and min stops at the text's end. So "a\nb" gives "a" and "b",
    // while "a\n" gives only "a".
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return lines;
}

std::string ColourSetText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TColourSetResult LoadColourSet(const std::string& path, std::vector<std::string>& lines) {
  TSmallFileRead file = ReadSmallRegularFile(path, kMaxColourSetBytes);
  // Failure returns before lines is assigned, so lines keep their contents.
  if (file.Code != TFileCode::Done) return {file.Code, std::move(file.Reason)};
  lines = ColourSetLines({reinterpret_cast<const char*>(file.Bytes.data()), file.Bytes.size()});
  return {TFileCode::Done, {}};
}

TColourSetResult SaveColourSet(const std::string& path, const std::vector<std::string>& lines) {
  const std::string text = ColourSetText(lines);
  TFileResult written = ReplaceFileContents(
      path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  // Any failed replace is reported as CannotWrite, carrying the writer's reason.
  if (!written) return {TFileCode::CannotWrite, std::move(written.Reason)};
  return {TFileCode::Done, {}};
}
