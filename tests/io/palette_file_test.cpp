/*
 * Checks palette loading: ReadPaletteFile takes a path and ParsePaletteFile takes bytes, and both
 * return a TPaletteFileResult carrying the format found, the colours, a code and a reason.
 * ApplyPaletteColors copies such a result into a 256-entry sprite palette, and ApplyPaletteFile
 * reads a path straight into a palette. The builders here write each layout (RIFF, JASC, GIMP,
 * raw, free text) from one known colour list, so one expectation serves every format. Every check
 * starts from a palette filled with kUntouched, so any write outside the expected entries, or any
 * write after a refusal, shows up.
 */
#include "io/PaletteFile.h"

#include "tests/io/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using Colors = std::vector<TPaletteColor>;

// Fill colour for the palette before a load; an entry that still holds it afterwards was not
// written by the load.
constexpr TPaletteColor kUntouched{1, 2, 3};

// Colours that differ from their neighbours in every component, so a shift by one entry shows.
Colors KnownColors(std::size_t count) {
  Colors colors;
  for (std::size_t i = 0; i < count; ++i)
    colors.push_back({static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i * 3 + 1), static_cast<std::uint8_t>(250 - i)});
  return colors;
}

std::string Triple(const TPaletteColor& c) {
  return std::to_string(c.Red) + " " + std::to_string(c.Green) + " " + std::to_string(c.Blue);
}

// Appends the low bytes of value, least significant first, which is how the RIFF sizes and counts
// below are stored; bytes is 2 or 4 here.
void PutLittle(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i));
}

// The data chunk holds a 0x300 word, a two-byte colour count and four bytes per colour (red,
// green, blue, zero), and the RIFF size counts "PAL " plus the whole chunk: for 4 colours the data
// is 2 + 2 + 16 = 20 bytes, the chunk 28 and the RIFF size 32, so the file is 40 bytes.
std::string RiffFile(const Colors& colors) {
  std::string data;
  PutLittle(data, 0x300, 2);
  PutLittle(data, static_cast<std::uint32_t>(colors.size()), 2);
  for (const TPaletteColor& c : colors) data += {static_cast<char>(c.Red), static_cast<char>(c.Green), static_cast<char>(c.Blue), 0};
  std::string chunk = "data";
  PutLittle(chunk, static_cast<std::uint32_t>(data.size()), 4);
  chunk += data;
  std::string file = "RIFF";
  PutLittle(file, static_cast<std::uint32_t>(4 + chunk.size()), 4);
  return file + "PAL " + chunk;
}

// JASC text with CRLF line ends: the signature, the 0100 line, the colour count, then one "r g b"
// line per colour.
std::string JascFile(const Colors& colors) {
  std::string file = "JASC-PAL\r\n0100\r\n" + std::to_string(colors.size()) + "\r\n";
  for (const TPaletteColor& c : colors) file += Triple(c) + "\r\n";
  return file;
}

// GIMP text: header lines, then one tab-named colour per line, with a comment and an empty line
// after the sixth colour, so the reader must skip both between colours.
std::string GimpFile(const Colors& colors) {
  std::string file = "GIMP Palette\nName: Test colours\nColumns: 16\n#\n";
  for (std::size_t i = 0; i < colors.size(); ++i) {
    file += Triple(colors[i]) + "\tColour " + std::to_string(i) + "\n";
    if (i == 5) file += "# a comment between colours\n\n";
  }
  return file;
}

// Three bytes per colour and no header; KnownColors(256) gives 768 bytes whose blue values reach
// 250, above 63, so the file reads as 8-bit.
std::string Raw8File(const Colors& colors) {
  std::string file;
  for (const TPaletteColor& c : colors) file += {static_cast<char>(c.Red), static_cast<char>(c.Green), static_cast<char>(c.Blue)};
  return file;
}

// Three header lines and one line per colour: the 13 skipped lines are the header and the first
// ten colours, so the lines of entries 10..245 land in entries 10..245.
std::string TextLayoutFile(const Colors& colors) {
  std::string file = "Palette\nmade by hand\n256 colours\n";
  for (const TPaletteColor& c : colors) file += Triple(c) + "\n";
  return file;
}

TSpritePalette UntouchedPalette() {
  TSpritePalette palette;
  palette.fill(kUntouched);
  return palette;
}

// The palette after loading colors placed from the palette's entry first into entries 10, 11, ...
TSpritePalette Expected(const Colors& colors, std::size_t first, std::size_t count) {
  TSpritePalette palette = UntouchedPalette();
  for (std::size_t i = 0; i < count; ++i) palette[10 + i] = colors[first + i];
  return palette;
}

// A refused result must leave this fresh palette equal to UntouchedPalette().
TSpritePalette Loaded(const TPaletteFileResult& result) {
  TSpritePalette palette = UntouchedPalette();
  ApplyPaletteColors(result, palette);
  return palette;
}

// One row of the format table: which builder writes how many known colours, the format the reader
// must report, and where the file's colours land in the sprite's palette.
struct TFormatCase {
  const char* Name;
  std::string (*Write)(const Colors&);
  std::size_t Count;
  TPaletteFormat Format;
  std::size_t FirstOwnEntry;  // the palette's entry that lands in entry 10
  std::size_t Placed;         // how many entries from 10 on it fills
};

class PaletteFormatTest : public ::testing::TestWithParam<TFormatCase> {};

TEST_P(PaletteFormatTest, FillsTheSpritesEntriesFromOneKnownColourList) {
  const TFormatCase& c = GetParam();
  const Colors colors = KnownColors(c.Count);
  TScratchFolder folder;
  const TPaletteFileResult result = ReadPaletteFile(folder.Write("palette", c.Write(colors)));
  ASSERT_TRUE(result) << result.Reason;
  EXPECT_EQ(result.Format, c.Format);
  EXPECT_EQ(Loaded(result), Expected(colors, c.FirstOwnEntry, c.Placed));
}

// The rows show the placement rule. A file of up to 236 colours goes from its entry 0 into entry
// 10 on, so Riff236 fills 10..245. A longer file keeps its entries from 10 on in place and stops
// at 245, so Gimp240 places its entries 10..239 (230 of them) and Gimp300 only 10..245.
INSTANTIATE_TEST_SUITE_P(
    EveryLayout, PaletteFormatTest,
    ::testing::Values(TFormatCase{"Riff256", RiffFile, 256, TPaletteFormat::Riff, 10, 236},
                      TFormatCase{"Riff16", RiffFile, 16, TPaletteFormat::Riff, 0, 16},
                      TFormatCase{"Riff236", RiffFile, 236, TPaletteFormat::Riff, 0, 236},
                      TFormatCase{"Jasc256", JascFile, 256, TPaletteFormat::Jasc, 10, 236},
                      TFormatCase{"Jasc16", JascFile, 16, TPaletteFormat::Jasc, 0, 16},
                      TFormatCase{"Gimp256", GimpFile, 256, TPaletteFormat::Gimp, 10, 236},
                      TFormatCase{"Gimp1", GimpFile, 1, TPaletteFormat::Gimp, 0, 1},
                      TFormatCase{"Gimp240", GimpFile, 240, TPaletteFormat::Gimp, 10, 230},
                      TFormatCase{"Gimp300", GimpFile, 300, TPaletteFormat::Gimp, 10, 236},
                      TFormatCase{"Raw8Bit", Raw8File, 256, TPaletteFormat::Raw8Bit, 10, 236},
                      TFormatCase{"TextLayout", TextLayoutFile, 256, TPaletteFormat::Text, 10, 236}),
    [](const ::testing::TestParamInfo<TFormatCase>& row) { return std::string(row.param.Name); });

// 768 zero bytes, the raw size of 256 triples, with only entry 10 set, at bytes 30..32 (10 * 3).
std::string RawFileWithEntry10(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  std::string file(768, '\0');
  file[30] = static_cast<char>(red);
  file[31] = static_cast<char>(green);
  file[32] = static_cast<char>(blue);
  return file;
}

// No byte exceeds 63, so the file is taken as 6-bit, and each component is scaled by 255 / 63 with
// integer division: 63 gives 255, and 32 gives 8160 / 63 = 129.
TEST(RawPaletteTest, SixBitComponentsAreScaledToEightBits) {
  const TPaletteFileResult result = ParsePaletteFile(std::span(reinterpret_cast<const std::uint8_t*>(RawFileWithEntry10(63, 0, 32).data()), 768));
  ASSERT_TRUE(result) << result.Reason;
  EXPECT_EQ(result.Format, TPaletteFormat::Raw6Bit);
  EXPECT_EQ(Loaded(result)[10], (TPaletteColor{255, 0, 129}));
  EXPECT_EQ(Loaded(result)[245], (TPaletteColor{0, 0, 0}));
}

TEST(RawPaletteTest, OneByteAbove63AnywhereMakesEveryComponentEightBit) {
  std::string file = RawFileWithEntry10(63, 0, 32);
  file[767] = 64;  // entry 255, which itself never reaches the sprite
  TScratchFolder folder;
  // Because one byte is 64, the whole file is read as 8-bit, so entry 10 keeps 63, 0, 32 unscaled.
  const TPaletteFileResult result = ReadPaletteFile(folder.Write("eight.pal", file));
  ASSERT_TRUE(result) << result.Reason;
  EXPECT_EQ(result.Format, TPaletteFormat::Raw8Bit);
  EXPECT_EQ(Loaded(result)[10], (TPaletteColor{63, 0, 32}));
}

TEST(RawPaletteTest, SixBitEntriesTenTo245LandInPlace) {
  Colors sixBit;
  std::string file;
  for (std::size_t i = 0; i < 256; ++i) {
    // The % 64 keeps every component within 0..63, so the file is read as 6-bit; sixBit holds the
    // same colours scaled the way the reader scales them.
    const TPaletteColor c{static_cast<std::uint8_t>(i % 64), static_cast<std::uint8_t>(i * 5 % 64), static_cast<std::uint8_t>(63 - i % 64)};
    file += {static_cast<char>(c.Red), static_cast<char>(c.Green), static_cast<char>(c.Blue)};
    sixBit.push_back({static_cast<std::uint8_t>(c.Red * 255 / 63), static_cast<std::uint8_t>(c.Green * 255 / 63),
                      static_cast<std::uint8_t>(c.Blue * 255 / 63)});
  }
  TScratchFolder folder;
  EXPECT_EQ(Loaded(ReadPaletteFile(folder.Write("vga.pal", file))), Expected(sixBit, 10, 236));
}

// 236 triples "k k+1 k+2" for entries 10..245, one per line unless told otherwise.
std::string Triples(std::size_t count, const char* separator = "\n") {
  std::string text;
  for (std::size_t k = 0; k < count; ++k) text += std::to_string(k) + " " + std::to_string(k + 1) + " " + std::to_string(k + 2) + separator;
  return text;
}

// Thirteen lines are skipped before the triples. A line counts once per 29 characters, its line
// end included, rounded up: 28 characters plus a newline make 29 and count once, 29 plus a newline
// make 30 and count twice, and 45 plus a newline make 46 and also count twice.
TEST(TextPaletteTest, ThirteenLinesAreSkippedAndLongLinesCountOncePer29Characters) {
  struct TCase {
    const char* What;
    std::string Text;
  };
  // With "13\n" these make the thirteen skipped lines; substr(2) drops "1\n" to leave eleven,
  // which makes up the thirteen after a line that counts twice.
  const std::string twelve = "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n";
  const TCase cases[] = {
      {"thirteen short lines", twelve + "13\n" + Triples(236)},
      {"a 45-character line counts twice", std::string(45, 'x') + "\n" + twelve.substr(2) + Triples(236)},
      {"a 28-character line counts once", std::string(28, 'x') + "\n" + twelve + Triples(236)},
      {"29 characters and the line end count twice", std::string(29, 'x') + "\n" + twelve.substr(2) + Triples(236)},
      {"CRLF is one line end", "1\r\n" + std::string(28, 'x') + "\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n13\r\n" + Triples(236, "\r\n")},
      {"all numbers on one line", twelve + "13\n" + Triples(236, " ")},
      {"numbers split over lines", twelve + "13\n" + Triples(236, "\n\n") + "anything after the last triple"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    const TPaletteFileResult result = ParsePaletteFile(std::span(reinterpret_cast<const std::uint8_t*>(c.Text.data()), c.Text.size()));
    ASSERT_TRUE(result) << result.Reason;
    EXPECT_EQ(result.Format, TPaletteFormat::Text);
    const TSpritePalette palette = Loaded(result);
    // The first triple, 0 1 2, lands in entry 10 and the 236th, 235 236 237, in entry 245; entries
    // 9 and 246 stay untouched whatever the line layout or the text after the last triple.
    EXPECT_EQ(palette[10], (TPaletteColor{0, 1, 2}));
    EXPECT_EQ(palette[245], (TPaletteColor{235, 236, 237}));
    EXPECT_EQ(palette[9], kUntouched);
    EXPECT_EQ(palette[246], kUntouched);
  }
}

// Each component is the number reduced modulo 256, negatives and numbers wider than 64 bits
// included: 300 gives 44, -1 gives 255, -300 gives 212, and 2147483948 (2^31 + 300) gives 44.
TEST(TextPaletteTest, ComponentsKeepTheLowEightBitsOfAnyNumber) {
  struct TCase {
    const char* Number;
    std::uint8_t Component;
  };
  const TCase cases[] = {{"300", 44},  {"-1", 255}, {"+7", 7}, {"-300", 212}, {"4294967296", 0}, {"2147483948", 44},
                         {"123456789012345678901234", 242}, {"000000000000000000000000000000000012", 12}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Number);
    // Thirteen empty lines, then the triple under test as entry 10, then 235 more triples to reach
    // the 236 that the "too few triples" refusal shows are needed.
    const std::string text = std::string(13, '\n') + c.Number + " 0 " + c.Number + "\n" + Triples(235);
    const TPaletteFileResult result = ParsePaletteFile(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    ASSERT_TRUE(result) << result.Reason;
    EXPECT_EQ(Loaded(result)[10], (TPaletteColor{c.Component, 0, c.Component}));
  }
}

TEST(TextPaletteTest, AFileOfExactly768BytesIsRawUnlessItCarriesASignature) {
  std::string text = std::string(13, '\n') + Triples(236);
  text.resize(768, ' ');
  // Digits, blanks and line ends are all below 64, so these bytes read as 6-bit components.
  const TPaletteFileResult raw = ParsePaletteFile(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), 768));
  EXPECT_EQ(raw.Format, TPaletteFormat::Raw6Bit);
  ASSERT_EQ(text.substr(30, 3), "\n3 ");
  // Bytes 30..32 hold a newline (10), '3' (51) and a blank (32), which scale to 40, 206 and 129.
  EXPECT_EQ(Loaded(raw)[10], (TPaletteColor{10 * 255 / 63, '3' * 255 / 63, ' ' * 255 / 63}));

  // The same 768-byte length, but the JASC signature decides the format over the size, so its 16
  // colours land in entries 10..25.
  std::string jasc = JascFile(KnownColors(16));
  jasc.resize(768, ' ');
  const TPaletteFileResult result = ParsePaletteFile(std::span(reinterpret_cast<const std::uint8_t*>(jasc.data()), 768));
  EXPECT_EQ(result.Format, TPaletteFormat::Jasc);
  EXPECT_EQ(Loaded(result), Expected(KnownColors(16), 0, 16));
}

// Every refusal names its reason, hands over no colours and so leaves the palette as it was.
TEST(PaletteRefusalTest, BadFilesChangeNothing) {
  struct TCase {
    const char* What;
    std::string Content;
    TFileCode Code;
  };
  // The RIFF builder puts "data" at byte 12, the chunk size at 16 and the colour count at 22; each
  // copy below spoils one of these.
  std::string riffWithoutData = RiffFile(KnownColors(4));
  riffWithoutData.replace(12, 4, "junk");
  std::string riffCountTooHigh = RiffFile(KnownColors(4));
  // Announces 5 colours while the data holds 4.
  riffCountTooHigh[22] = 5;
  std::string riffChunkTooLong = RiffFile(KnownColors(4));
  // The chunk now claims 255 bytes in a 40-byte file.
  riffChunkTooLong[16] = static_cast<char>(0xFF);
  const TCase cases[] = {
      {"an empty file", "", TFileCode::BadContent},
      {"fewer than 13 lines", "JASC\n0100\n256\n", TFileCode::BadContent},
      {"too few triples", std::string(13, '\n') + Triples(235), TFileCode::BadContent},
      {"a triple cut short", std::string(13, '\n') + Triples(235) + "1 2", TFileCode::BadContent},
      {"a word among the numbers", std::string(13, '\n') + Triples(100) + "red" + Triples(136), TFileCode::BadContent},
      {"a JASC palette with fewer colours than announced", JascFile(KnownColors(16)).substr(0, 60), TFileCode::BadContent},
      {"a JASC count that is not a number", "JASC-PAL\n0100\nmany\n1 2 3\n", TFileCode::BadContent},
      {"a JASC palette of no colours", "JASC-PAL\n0100\n0\n", TFileCode::BadContent},
      {"a GIMP line that is not a colour", GimpFile(KnownColors(3)) + "red green blue\n", TFileCode::BadContent},
      {"a GIMP palette without colours", "GIMP Palette\nName: empty\n", TFileCode::BadContent},
      {"a RIFF palette without colour data", riffWithoutData, TFileCode::BadContent},
      {"a RIFF count beyond its data", riffCountTooHigh, TFileCode::BadContent},
      {"a RIFF chunk beyond the file", riffChunkTooLong, TFileCode::BadContent},
      {"a RIFF header alone", std::string("RIFF\4\0\0\0PAL ", 12), TFileCode::BadContent},
  };
  TScratchFolder folder;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    const TPaletteFileResult result = ReadPaletteFile(folder.Write("bad.pal", c.Content));
    EXPECT_EQ(result.Code, c.Code);
    EXPECT_FALSE(result.Reason.empty());
    // A refused read carries no colours, so applying it changes no entry.
    EXPECT_TRUE(result.Colors.empty());
    EXPECT_EQ(Loaded(result), UntouchedPalette());
  }
}

// Each path is judged by its type and size before anything is read, so a FIFO is refused rather
// than waited on, and an oversize file is never loaded.
TEST(PaletteRefusalTest, PathsThatAreNoSmallRegularFileAreRefusedUnread) {
  TScratchFolder folder;
  const std::string fifo = folder.PathOf("fifo.pal");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string huge = folder.Write("huge.pal", "");
  ASSERT_EQ(::truncate(huge.c_str(), off_t{1} << 33), 0);  // sparse: 8 GiB that take no room
  // One byte past kMaxPaletteFileBytes is already refused as TooLarge.
  const std::string tooLarge = folder.Write("just-too-large.pal", std::string(kMaxPaletteFileBytes + 1, '1'));
  struct TCase {
    const char* What;
    std::string Path;
    TFileCode Code;
  };
  const TCase cases[] = {
      {"a FIFO, which must not block", fifo, TFileCode::NotRegularFile},
      {"a folder", folder.PathOf(""), TFileCode::NotRegularFile},
      {"a missing file", folder.PathOf("missing.pal"), TFileCode::Missing},
      {"8 GiB", huge, TFileCode::TooLarge},
      {"one byte over the limit", tooLarge, TFileCode::TooLarge},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    const TPaletteFileResult result = ReadPaletteFile(c.Path);
    EXPECT_EQ(result.Code, c.Code);
    EXPECT_FALSE(result.Reason.empty());
    EXPECT_EQ(Loaded(result), UntouchedPalette());
  }
}

}  // namespace

// ApplyPaletteFile writes the 16 GIMP colours into entries 10..25 and nothing else. A file too
// short to parse and a missing path each return a reason and leave the palette exactly as the
// first load left it.
TEST(ApplyPaletteFileTest, FillsEntriesFromTenOrLeavesThePaletteWhole) {
  TScratchFolder folder;
  TSpritePalette palette;
  palette.fill(kUntouched);
  const Colors colors = KnownColors(16);
  const TPaletteFileResult read = ApplyPaletteFile(folder.Write("small.gpl", GimpFile(colors)), palette);
  ASSERT_TRUE(read) << read.Reason;
  for (std::size_t i = 0; i < 256; ++i) {
    const TPaletteColor expected = i >= 10 && i < 26 ? colors[i - 10] : kUntouched;
    EXPECT_TRUE(palette[i] == expected) << i;
  }

  const TSpritePalette before = palette;
  for (const std::string& path : {folder.Write("short.pal", "1\n2\n3\n"), folder.PathOf("missing.pal")}) {
    const TPaletteFileResult refused = ApplyPaletteFile(path, palette);
    EXPECT_FALSE(refused) << path;
    EXPECT_FALSE(refused.Reason.empty()) << path;
    EXPECT_TRUE(palette == before) << path;
  }
}
