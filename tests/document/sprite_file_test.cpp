/*
 * Tests LoadSpriteFile and SaveSpriteFile against sprite files built byte by byte. A
 * current-format file holds the six magic bytes, then four 4-byte little-endian fields (count,
 * depth, width, height), a 768-byte palette at depth 8 only, and then the cels; a legacy file
 * holds three 2-byte fields, the palette and the cels. The fixture gives each test a fresh folder
 * and sets the globals SpritePath and SpriteName to known values, so a test can see whether a load
 * changed them. Failed loads must change nothing, and failed saves must leave the old file whole.
 */
#include "document/Spritedata.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/Unprivileged.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Appends the low size bytes of value, lowest first. Because the shift is arithmetic, a negative
// value gives its two's-complement bytes: -4 with size 4 gives FC FF FF FF, which the
// malformed-file test relies on.
void PutLE(Bytes& out, std::int64_t value, int size) {
  for (int i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The bytes of a current-format file; cels are filled with 0x11, 0x22, ... and the palette with a
// 6-bit ramp, unless the test writes its own.
Bytes CurrentFile(std::int32_t count, std::int32_t depth, std::int32_t width, std::int32_t height,
                  std::size_t celBytesPresent) {
  // The magic plus four 4-byte fields make a 22-byte header. So the palette starts at byte 22, and
  // at depth 8 the cels start at 22 + 768 = 790.
  Bytes out = {'q', 'm', 'c', 'w', '9', '5'};
  PutLE(out, count, 4);
  PutLE(out, depth, 4);
  PutLE(out, width, 4);
  PutLE(out, height, 4);
  if (depth == 8)
    for (int i = 0; i < 768; ++i) out.push_back(static_cast<std::uint8_t>(i % 64));
  // 0x11 * (1 + i % 15) cycles through 0x11 to 0xFF and is never zero, which the ten-million-cel
  // test checks on the last cel.
  for (std::size_t i = 0; i < celBytesPresent; ++i) out.push_back(static_cast<std::uint8_t>(0x11 * (1 + i % 15)));
  return out;
}

// There is no magic, so the 6-byte header is followed at once by the palette, and the cels start
// at 6 + 768 = 774. Cel bytes are i cut to 8 bits.
Bytes LegacyFile(std::int16_t count, std::int16_t width, std::int16_t height, std::size_t celBytesPresent) {
  Bytes out;
  PutLE(out, count, 2);
  PutLE(out, width, 2);
  PutLE(out, height, 2);
  for (int i = 0; i < 768; ++i) out.push_back(static_cast<std::uint8_t>((i * 7) % 64));
  for (std::size_t i = 0; i < celBytesPresent; ++i) out.push_back(static_cast<std::uint8_t>(i));
  return out;
}

class SpriteFileTest : public ::testing::Test {
 protected:
  // mkdtemp replaces the Xs in place, so pattern holds the created folder's name. The globals get
  // values no load in this file would produce.
  void SetUp() override {
    char pattern[] = "/tmp/celwright-spr-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    SpritePath = "/previous/";
    SpriteName = "previous.spr";
  }
  void TearDown() override {
    // Adds owner rights back to the folder first, so remove_all can enter and clear it whatever
    // mode a test left.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir_);
  }

  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

  std::string Write(const std::string& name, const Bytes& bytes) const {
    const std::string path = PathOf(name);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
  }

  // Reads the whole file. A missing file gives an empty vector.
  static Bytes Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }

  fs::path dir_;
};

// Copies the FCelBytes bytes of cel index, so cels can be compared as values.
Bytes CelOf(const TSpriteUnit& sprite, int index) {
  const std::uint8_t* cel = sprite.GetCel(index);
  return Bytes(cel, cel + sprite.FCelBytes);
}

// A sprite whose every cel byte is distinct enough to catch misplaced blocks.
TSpriteUnit PatternSprite(int width, int height, int depth, int cels) {
  TSpriteUnit sprite(width, height, depth);
  for (int c = 0; c < cels; ++c) {
    TCelBlock block = sprite.NewCelBlock();
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<std::uint8_t>(c * 31 + i * 7);
    sprite.AddCel(std::move(block));
  }
  return sprite;
}

// Red rises, green falls and blue climbs three times as fast (mod 256), so swapped components or
// entries are caught.
TSpritePalette RampPalette() {
  TSpritePalette palette;
  for (int i = 0; i < 256; ++i)
    palette[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i), static_cast<std::uint8_t>(i * 3)};
  return palette;
}

TEST_F(SpriteFileTest, RoundTripsAtEveryDepth) {
  for (int depth : {8, 16, 24, 32}) {
    TSpriteUnit saved = PatternSprite(3, 2, depth, 3);
    const std::string path = PathOf("round" + std::to_string(depth) + ".spr");
    ASSERT_TRUE(SaveSpriteFile(saved, path, RampPalette())) << depth;

    // The sprite starts at a different size and depth, with FCurrent at 2 and hasPalette true.
    // This shows that a load replaces all of these rather than keeping any.
    TSpriteUnit loaded(20, 20, 8);
    loaded.FCurrent = 2;
    TSpritePalette palette{};
    bool hasPalette = true;
    const TSpriteFileResult result = LoadSpriteFile(loaded, path, palette, hasPalette);
    ASSERT_TRUE(result) << result.Reason;
    EXPECT_EQ(loaded.FDepth, depth);
    EXPECT_EQ(loaded.FWidth, 3);
    EXPECT_EQ(loaded.FHeight, 2);
    EXPECT_EQ(loaded.FPixelCount, 6);
    EXPECT_EQ(loaded.FCelBytes, saved.FCelBytes);
    EXPECT_EQ(loaded.FCurrent, 0);
    EXPECT_EQ(loaded.FCels, saved.FCels);
    // Only depth 8 carries a palette. At other depths hasPalette is cleared and the zeroed palette
    // stays all zero.
    EXPECT_EQ(hasPalette, depth == 8);
    // A successful load splits the path into the folder, with a trailing slash, and the file name.
    EXPECT_EQ(SpritePath, dir_.string() + "/");
    EXPECT_EQ(SpriteName, "round" + std::to_string(depth) + ".spr");
    if (depth == 8) {
      // Six bits survive the trip: each component comes back as (c >> 2) * 255 / 63.
      for (int i = 0; i < 256; ++i) EXPECT_EQ(palette[i].Green, (255 - i) / 4 * 255 / 63) << i;
    } else {
      EXPECT_EQ(palette, TSpritePalette{});
    }
  }
}

TEST_F(SpriteFileTest, FileSizesAndCelOffsets) {
  struct Case { int cels, depth, width, height; std::size_t size, firstCel; };
  // Size is 22 + (768 at depth 8) + cels * cel bytes. Depth 8, 20 x 20, 3 cels: 22 + 768 + 3 * 400
  // = 1990, with the first cel at 790. Depth 24: 22 + 3 * 1200 = 3622, with the first cel right
  // after the header.
  const Case cases[] = {
      {3, 8, 20, 20, 1990, 790},
      {3, 24, 20, 20, 3622, 22},
      {1, 32, 10, 10, 322, 22},
      {2, 16, 10, 4, 182, 22},
  };
  for (const Case& c : cases) {
    TSpriteUnit sprite = PatternSprite(c.width, c.height, c.depth, c.cels);
    const std::string path = PathOf("size.spr");
    ASSERT_TRUE(SaveSpriteFile(sprite, path, RampPalette()));
    const Bytes bytes = Read(path);
    ASSERT_EQ(bytes.size(), c.size) << "depth " << c.depth;
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 6), (Bytes{'q', 'm', 'c', 'w', '9', '5'}));
    // Count, depth, width, height, in that order.
    EXPECT_EQ(bytes[6], c.cels);
    EXPECT_EQ(bytes[10], c.depth);
    EXPECT_EQ(bytes[14], c.width);
    EXPECT_EQ(bytes[18], c.height);
    EXPECT_EQ(Bytes(bytes.begin() + c.firstCel, bytes.begin() + c.firstCel + sprite.FCelBytes),
              CelOf(sprite, 0));
    EXPECT_EQ(Bytes(bytes.end() - sprite.FCelBytes, bytes.end()), CelOf(sprite, c.cels - 1));
  }
}

TEST_F(SpriteFileTest, PaletteComponentsScaleBetweenSixAndEightBits) {
  struct Case { std::uint8_t stored, read, written; };
  // Loading scales a six-bit value c to c * 255 / 63, and saving divides by 4. So 32 is read as
  // 8160 / 63 = 129 and written back as 129 / 4 = 32. 64 lies outside six bits: 64 * 255 / 63 =
  // 259, kept to 8 bits it is read as 3, and written back as 0.
  const Case cases[] = {{63, 255, 63}, {32, 129, 32}, {0, 0, 0}, {1, 4, 1}, {64, 3, 0}};
  for (const Case& c : cases) {
    Bytes file = CurrentFile(1, 8, 1, 1, 1);
    // The 22-byte header, then three bytes for each of entries 0 to 99, plus one for green.
    file[22 + 3 * 100 + 1] = c.stored;  // green of entry 100
    const std::string path = Write("pal.spr", file);
    TSpriteUnit sprite(20, 20, 8);
    TSpritePalette palette{};
    bool hasPalette = false;
    ASSERT_TRUE(LoadSpriteFile(sprite, path, palette, hasPalette));
    ASSERT_TRUE(hasPalette);
    EXPECT_EQ(palette[100].Green, c.read) << int(c.stored);
    ASSERT_TRUE(SaveSpriteFile(sprite, path, palette));
    EXPECT_EQ(Read(path)[22 + 3 * 100 + 1], c.written) << int(c.stored);
  }
}

TEST_F(SpriteFileTest, ReadingAndWritingBackGivesTheSameBytes) {
  // Two 5 x 3 cels are exactly 30 bytes. Every palette byte is below 64, and for any c up to 63,
  // (c * 255 / 63) / 4 equals c. So a load followed by a save must reproduce the file exactly.
  const Bytes original = CurrentFile(2, 8, 5, 3, 30);
  const std::string path = Write("same.spr", original);
  TSpriteUnit sprite(20, 20, 8);
  TSpritePalette palette{};
  bool hasPalette = false;
  ASSERT_TRUE(LoadSpriteFile(sprite, path, palette, hasPalette));
  ASSERT_TRUE(SaveSpriteFile(sprite, path, palette));
  EXPECT_EQ(Read(path), original);
}

TEST_F(SpriteFileTest, ReadsTheLegacyFormatAndSavesTheCurrentOne) {
  // Two 16 x 8 cels of 128 bytes each, exactly 256 cel bytes. The sprite starts at depth 24 to
  // show that a legacy file always loads at depth 8.
  const Bytes legacy = LegacyFile(2, 16, 8, 256);
  const std::string path = Write("old.spr", legacy);
  TSpriteUnit sprite(20, 20, 24);
  TSpritePalette palette{};
  bool hasPalette = false;
  const TSpriteFileResult result = LoadSpriteFile(sprite, path, palette, hasPalette);
  ASSERT_TRUE(result) << result.Reason;
  EXPECT_TRUE(hasPalette);
  EXPECT_EQ(sprite.FDepth, 8);
  EXPECT_EQ(sprite.FWidth, 16);
  EXPECT_EQ(sprite.FHeight, 8);
  EXPECT_EQ(sprite.FCelBytes, 128);
  ASSERT_EQ(sprite.CelCount(), 2);
  EXPECT_EQ(CelOf(sprite, 1), Bytes(legacy.begin() + 774 + 128, legacy.end()));
  EXPECT_EQ(palette[1].Red, 21 * 255 / 63);  // file byte 6 + 3 holds (3 * 7) % 64

  ASSERT_TRUE(SaveSpriteFile(sprite, path, palette));
  const Bytes saved = Read(path);
  EXPECT_EQ(saved.size(), 22u + 768 + 256);
  EXPECT_EQ(Bytes(saved.begin(), saved.begin() + 6), (Bytes{'q', 'm', 'c', 'w', '9', '5'}));
  // The legacy palette bytes reappear after the new 22-byte header, unchanged because they are all
  // below 64.
  EXPECT_EQ(Bytes(saved.begin() + 22, saved.begin() + 790), Bytes(legacy.begin() + 6, legacy.begin() + 774));
}

TEST_F(SpriteFileTest, BytesAfterTheLastCelAreIgnored) {
  // One 2 x 2 cel at 24 bits is 12 bytes; the three bytes added after it must not count as a
  // second cel. hasPalette starts true and must be cleared.
  Bytes file = CurrentFile(1, 24, 2, 2, 12);
  file.insert(file.end(), {1, 2, 3});
  TSpriteUnit sprite(20, 20, 8);
  TSpritePalette palette{};
  bool hasPalette = true;
  ASSERT_TRUE(LoadSpriteFile(sprite, Write("tail.spr", file), palette, hasPalette));
  EXPECT_EQ(sprite.CelCount(), 1);
  EXPECT_FALSE(hasPalette);
}

TEST_F(SpriteFileTest, MalformedFilesAreRejectedAndChangeNothing) {
  auto truncated = [](Bytes bytes, std::size_t size) { bytes.resize(size); return bytes; };
  struct Case { const char* name; Bytes bytes; const char* reason; };
  // Reasons are matched as substrings. Worked counts: 400 bytes stop before byte 790, so 0 cels; 5
  // of the 12 bytes for 2 x 2 x 8-bit cels give 1; 15 of 16 bytes for 16-bit cels give 1; 30000
  // bytes are one 100 x 100 x 3 cel. A legacy file of 255 or 257 cel bytes is refused while 256 is
  // accepted.
  const Case cases[] = {
      {"empty", {}, "not a sprite file"},
      {"short magic", {'q', 'm', 'c', 'w', '9'}, "not a sprite file"},
      {"header cut", truncated(CurrentFile(1, 8, 2, 2, 4), 15), "header is incomplete"},
      {"palette cut", truncated(CurrentFile(1, 8, 2, 2, 4), 400), "1 cels announced, 0 present"},
      {"cels cut", CurrentFile(3, 8, 2, 2, 5), "3 cels announced, 1 present"},
      {"last byte missing", CurrentFile(2, 16, 2, 2, 15), "2 cels announced, 1 present"},
      {"no cels", CurrentFile(0, 8, 2, 2, 0), "announces 0 cels"},
      {"negative count", CurrentFile(-4, 24, 2, 2, 12), "announces -4 cels"},
      {"depth 12", CurrentFile(1, 12, 2, 2, 12), "depth 12"},
      {"depth 0", CurrentFile(1, 0, 2, 2, 12), "depth 0"},
      {"width 0", CurrentFile(1, 24, 0, 2, 12), "0 x 2 is impossible"},
      {"negative height", CurrentFile(1, 24, 2, -3, 12), "2 x -3 is impossible"},
      {"cel beyond 32 bits", CurrentFile(1, 24, 65536, 65536, 12), "too large"},
      {"cel beyond 64 bits", CurrentFile(3, 24, 0x7fffffff, 0x7fffffff, 12), "too large"},
      {"huge count, tiny file", CurrentFile(0x7fffffff, 24, 100, 100, 30000), "2147483647 cels announced, 1 present"},
      {"legacy one byte short", LegacyFile(2, 16, 8, 255), "not a sprite file"},
      {"legacy one byte long", LegacyFile(2, 16, 8, 257), "not a sprite file"},
      {"legacy zero size", LegacyFile(1, 0, 8, 0), "not a sprite file"},
      {"text", Bytes(900, 'a'), "not a sprite file"},
  };
  for (const Case& c : cases) {
    // The 4 x 3, 16-bit sprite has 24-byte cels and FCurrent 1. Each of these is checked below to
    // be unchanged after every failed load.
    TSpriteUnit sprite = PatternSprite(4, 3, 16, 2);
    sprite.FCurrent = 1;
    const auto celsBefore = sprite.FCels;
    TSpritePalette palette = RampPalette();
    bool hasPalette = false;
    const TSpriteFileResult result = LoadSpriteFile(sprite, Write("bad.spr", c.bytes), palette, hasPalette);
    EXPECT_FALSE(result) << c.name;
    EXPECT_NE(result.Reason.find(c.reason), std::string::npos) << c.name << ": " << result.Reason;
    EXPECT_EQ(sprite.FCels, celsBefore) << c.name;
    EXPECT_EQ(sprite.FWidth, 4) << c.name;
    EXPECT_EQ(sprite.FHeight, 3) << c.name;
    EXPECT_EQ(sprite.FDepth, 16) << c.name;
    EXPECT_EQ(sprite.FCelBytes, 24) << c.name;
    EXPECT_EQ(sprite.FCurrent, 1) << c.name;
    EXPECT_EQ(palette, RampPalette()) << c.name;
    EXPECT_FALSE(hasPalette) << c.name;
    EXPECT_EQ(SpritePath, "/previous/") << c.name;
    EXPECT_EQ(SpriteName, "previous.spr") << c.name;
  }
}

// Each case is refused at once with its own reason; the alarm ends the test process if opening
// waits (a pipe named like a sprite would wait for a writer forever).
TEST_F(SpriteFileTest, PathsThatAreNoSpriteFileAreReportedForWhatTheyAre) {
  ASSERT_EQ(::mkfifo(PathOf("pipe.spr").c_str(), 0600), 0);
  // a and b point at each other, so resolving either one never ends.
  fs::create_symlink("loop-b.spr", dir_ / "loop-a.spr");
  fs::create_symlink("loop-a.spr", dir_ / "loop-b.spr");
  struct Case { std::string path; const char* reason; };
  const Case cases[] = {
      {PathOf("none.spr"), "the file does not exist"},
      {dir_.string(), "the path is a folder, not a regular file"},
      {PathOf("pipe.spr"), "the path is a pipe, not a regular file"},
      {PathOf("loop-a.spr"), "the path leads round a loop of symbolic links"},
  };
  for (const Case& c : cases) {
    TSpriteUnit sprite = PatternSprite(2, 2, 8, 1);
    TSpritePalette palette{};
    bool hasPalette = false;
    ::alarm(5);
    const TSpriteFileResult result = LoadSpriteFile(sprite, c.path, palette, hasPalette);
    ::alarm(0);
    EXPECT_FALSE(result) << c.path;
    EXPECT_EQ(result.Reason, c.reason) << c.path;
    // The sprite's cel still holds its own pattern, so nothing was read into it.
    EXPECT_EQ(CelOf(sprite, 0), CelOf(PatternSprite(2, 2, 8, 1), 0)) << c.path;
    EXPECT_EQ(SpriteName, "previous.spr") << c.path;
  }
}

TEST_F(SpriteFileTest, AnUnreadableFolderIsReportedAsPermissionDenied) {
  // Runs in a process without root, since root can read a folder of mode 0. The lambda returns 2
  // if it cannot make its folder, 1 on an unexpected outcome and 0 on success. rfind with position
  // 0 tests only for the prefix.
  const int status = RunUnprivileged([] {
    char pattern[] = "/tmp/celwright-spr-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) return 2;
    const std::string path = std::string(pattern) + "/a.spr";
    TSpriteUnit sprite = PatternSprite(2, 2, 8, 1);
    TSpritePalette palette{};
    bool hasPalette = false;
    const bool saved = SaveSpriteFile(sprite, path, palette).Ok;
    ::chmod(pattern, 0);
    const TSpriteFileResult result = LoadSpriteFile(sprite, path, palette, hasPalette);
    ::chmod(pattern, 0700);
    fs::remove_all(pattern);
    if (!saved || result || result.Reason.rfind("permission denied", 0) != 0) {
      std::fprintf(stderr, "unexpected outcome: %s\n", result.Reason.c_str());
      return 1;
    }
    return 0;
  });
  if (status == kNoUnprivilegedUser) GTEST_SKIP() << "no unprivileged user to run as";
  EXPECT_EQ(status, 0);
}

#if defined(__SANITIZE_ADDRESS__)
// True under AddressSanitizer, detected by the GCC macro or the Clang feature test, and false on
// compilers that offer neither.
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// Address space the process has mapped, in bytes.
rlim_t AddressSpaceInUse() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmSize:") {
      rlim_t kilobytes = 0;
      status >> kilobytes;
      return kilobytes * 1024;
    }
    status.ignore(1 << 16, '\n');
  }
  return 0;
}

// Ten million 1 x 1 cels: opening them must cost about the file's size, not a block and its
// bookkeeping per cel. The child gets room for twice the file's size and a little more.
TEST_F(SpriteFileTest, OpeningAFileOfTinyCelsCostsAboutItsSize) {
  if (kAddressSanitizer) GTEST_SKIP() << "AddressSanitizer reserves far more address space than it uses";
  constexpr std::int32_t kCels = 10'000'000;
  // 22 + 768 + 10,000,000 one-byte cels, about 10 MB in all.
  const std::string path = Write("many.spr", CurrentFile(kCels, 8, 1, 1, kCels));
  const rlim_t fileSize = fs::file_size(path);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The soft limit is what is already mapped, plus twice the file size, plus 64 MiB; the hard
    // limit stays unlimited. If the load needs more, allocation fails and the child exits with 1.
    const rlimit limit{AddressSpaceInUse() + 2 * fileSize + (64u << 20), RLIM_INFINITY};
    if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(2);
    TSpriteUnit sprite(1, 1, 8);
    TSpritePalette palette{};
    bool hasPalette = false;
    const TSpriteFileResult result = LoadSpriteFile(sprite, path, palette, hasPalette);
    if (!result) std::fprintf(stderr, "%s\n", result.Reason.c_str());
    ::_exit(result && sprite.CelCount() == kCels && sprite.GetCel(kCels - 1)[0] != 0 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // A child killed by a signal fails here rather than reporting an exit code.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(SpriteFileTest, SaveIntoAMissingFolderFailsWithAReason) {
  const TSpriteFileResult result =
      SaveSpriteFile(PatternSprite(2, 2, 8, 1), PathOf("nowhere/x.spr"), RampPalette());
  EXPECT_FALSE(result);
  EXPECT_EQ(result.Reason, "the file cannot be created: the folder does not exist");
}

// A save that runs out of room must leave the previous file whole and no temporary file behind.
// A file size limit stands in for a full disk; unlike permissions it also binds root.
TEST_F(SpriteFileTest, FailedWriteKeepsTheOldFile) {
  const std::string path = Write("keep.spr", CurrentFile(1, 8, 2, 2, 4));
  const Bytes before = Read(path);
  TSpriteFileResult result;
  {
    TFileSizeLimit limit(1000);
    // Two 50 x 50 cels at 24 bits are 15,022 bytes, far over the 1000-byte limit, so the write
    // fails partway. Only keep.spr may remain in the folder.
    result = SaveSpriteFile(PatternSprite(50, 50, 24, 2), path, RampPalette());
  }
  EXPECT_FALSE(result);
  EXPECT_NE(result.Reason.find("cannot be written"), std::string::npos) << result.Reason;
  EXPECT_EQ(Read(path), before);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

// Nothing that is not a regular file is written over; a pipe must not make the save wait.
TEST_F(SpriteFileTest, SaveRefusesSpecialFilesAndWriteProtectedOnes) {
  ASSERT_EQ(::mkfifo(PathOf("pipe.spr").c_str(), 0600), 0);
  const std::string protectedPath = Write("protected.spr", CurrentFile(1, 8, 2, 2, 4));
  ASSERT_EQ(::chmod(protectedPath.c_str(), 0444), 0);
  struct Case { std::string path; const char* reason; };
  const Case cases[] = {
      {PathOf("pipe.spr"), "the path is a pipe, not a regular file"},
      {dir_.string(), "the path is a folder, not a regular file"},
      {protectedPath, "the file is write-protected"},
  };
  for (const Case& c : cases) {
    ::alarm(5);
    const TSpriteFileResult result = SaveSpriteFile(PatternSprite(2, 2, 8, 1), c.path, RampPalette());
    ::alarm(0);
    EXPECT_FALSE(result) << c.path;
    EXPECT_EQ(result.Reason, c.reason) << c.path;
  }
  // The pipe is still a pipe and the protected file still holds its bytes, so no case wrote
  // anything.
  EXPECT_TRUE(fs::is_fifo(PathOf("pipe.spr")));
  EXPECT_EQ(Read(protectedPath), CurrentFile(1, 8, 2, 2, 4));
}

// In a folder that refuses new files the sprite is written over the old file in place, which is
// then the only way to save; a write-protected file there stays as it is.
TEST_F(SpriteFileTest, SaveIntoAReadOnlyFolder) {
  // Runs without root so that mode 0555 binds. writable.spr is first saved as a different 9 x 9,
  // 24-bit sprite. The in-place save must reload to the new cels and match, byte for byte,
  // protected.spr, which was saved from the same sprite normally. Mode 0700 is restored so the
  // folder can be removed.
  const int status = RunUnprivileged([] {
    char pattern[] = "/tmp/celwright-spr-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) return 2;
    const std::string folder = pattern;
    const TSpriteUnit sprite = PatternSprite(3, 3, 8, 2);
    int failures = 0;
    failures += SaveSpriteFile(PatternSprite(9, 9, 24, 3), folder + "/writable.spr", RampPalette()) ? 0 : 1;
    failures += SaveSpriteFile(sprite, folder + "/protected.spr", RampPalette()) ? 0 : 1;
    const Bytes protectedBefore = Read(folder + "/protected.spr");
    ::chmod((folder + "/protected.spr").c_str(), 0444);
    ::chmod(folder.c_str(), 0555);

    const TSpriteFileResult inPlace = SaveSpriteFile(sprite, folder + "/writable.spr", RampPalette());
    TSpriteUnit reread(1, 1, 8);
    TSpritePalette palette{};
    bool hasPalette = false;
    if (!inPlace || !LoadSpriteFile(reread, folder + "/writable.spr", palette, hasPalette) ||
        reread.FCels != sprite.FCels || Read(folder + "/writable.spr") != Read(folder + "/protected.spr")) {
      std::fprintf(stderr, "in place: %s\n", inPlace.Reason.c_str());
      ++failures;
    }
    const TSpriteFileResult refused = SaveSpriteFile(PatternSprite(2, 2, 8, 1), folder + "/protected.spr", RampPalette());
    if (refused || refused.Reason != "the file is write-protected" || Read(folder + "/protected.spr") != protectedBefore) {
      std::fprintf(stderr, "write-protected: %s\n", refused.Reason.c_str());
      ++failures;
    }
    ::chmod(folder.c_str(), 0700);
    fs::remove_all(folder);
    return failures;
  });
  if (status == kNoUnprivilegedUser) GTEST_SKIP() << "no unprivileged user to run as";
  EXPECT_EQ(status, 0);
}

}  // namespace
