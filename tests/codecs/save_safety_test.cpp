// What the BMP and PCX writers do to the file they replace: a failed write leaves an existing
// sheet byte for byte as it was, and a target that is not a regular file, or is write-protected,
// is refused before anything is written, without waiting on a pipe.

#include "CodecTestSupport.h"

#include "raster/codecs/bmp.h"
#include "raster/codecs/pcx.h"
#include "tests/support/FileSizeLimit.h"

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// One writer under test: its name, a call that saves the whole 64 x 64 active buffer to a path,
// and the code that writer returns when it refuses a target.
struct writer {
    const char* name;
    int32_t (*save)(const char* path); // writes the 64 x 64 active buffer to path
    int32_t cannot_open;
};

// Each CodecSave test runs once for each entry here. The BMP entry saves at 8 bits, so both
// writers work from the same 8-bit buffer.
const writer kWriters[] = {
    {"BMP", [](const char* path) { return ras_save_bmp(0, 63, 0, 63, 8, path); }, RAS_BMP_CANNOT_OPEN},
    {"PCX", [](const char* path) { return ras_save_pcx(0, 63, 0, 63, path); }, RAS_PCX_CANNOT_OPEN},
};

class CodecSave : public CodecTest, public ::testing::WithParamInterface<writer> {
protected:
    // File names in the test folder, sorted so the result does not depend on directory order. A
    // temporary file left behind would show up as an extra name.
    std::vector<std::string> names() const
    {
        std::vector<std::string> all;
        for (const auto& entry : fs::directory_iterator(path("")))
            all.push_back(entry.path().filename().string());
        std::sort(all.begin(), all.end());
        return all;
    }
};

// A 64 x 64 picture needs well over 1000 bytes, so the write must fail partway through. The old
// 3000-byte sheet must then be unchanged and still be the only name in the folder.
TEST_P(CodecSave, FailedWriteKeepsTheOldSheet)
{
    const writer& w = GetParam();
    const bytes old(3000, 0x5A);
    const std::string sheet = write_file("sheet", old);
    open_new_buffer(8, 64, 64);
    int32_t result = 0;
    {
        // The limit lasts only inside these braces, so the checks below read files without it.
        TFileSizeLimit limit(1000);
        result = w.save(sheet.c_str());
    }
    EXPECT_EQ(result, RAS_CODEC_WRITE_FAILED);
    EXPECT_STREQ(ras_codec_failure_reason(),
                 "Writing the file failed: the file cannot be written: the file would be larger than the system allows.");
    EXPECT_EQ(read_file(sheet), old);
    EXPECT_EQ(names(), std::vector<std::string>{"sheet"});
}

// Every target is refused with the writer's cannot-open code and a reason that says what the path
// is. Afterwards the pipe is still a pipe, /dev/full is still a device and the protected file is
// unchanged. The final name list shows that the link's target "gone" was never created.
TEST_P(CodecSave, TargetsThatCannotBeReplacedAreRefused)
{
    const writer& w = GetParam();
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    fs::create_symlink(path("gone"), path("dangling"));
    const std::string locked = write_file("locked", bytes(10, 1));
    ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
    open_new_buffer(8, 64, 64);
    struct row {
        std::string target;
        const char* reason;
    };
    const row cases[] = {
        {path("pipe"), "The file cannot be saved: the path is a pipe, not a regular file."},
        {"/dev/full", "The file cannot be saved: the path is a device, not a regular file."},
        {path("dangling"), "The file cannot be saved: the path is a symbolic link to a file that does not exist."},
        {locked, "The file cannot be saved: the file is write-protected."},
    };
    for (const row& c : cases) {
        ::alarm(5); // a save that waits on the pipe ends the test process
        EXPECT_EQ(w.save(c.target.c_str()), w.cannot_open) << c.target;
        ::alarm(0);
        EXPECT_STREQ(ras_codec_failure_reason(), c.reason) << c.target;
    }
    EXPECT_TRUE(fs::is_fifo(path("pipe")));
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    EXPECT_EQ(read_file(locked), bytes(10, 1));
    EXPECT_EQ(names(), (std::vector<std::string>{"dangling", "locked", "pipe"}));
}

TEST_P(CodecSave, AReplacedSheetKeepsItsPermissions)
{
    const writer& w = GetParam();
    const std::string sheet = write_file("sheet", bytes(10, 1));
    // 0604 is an unusual mode, so keeping it shows the writer copies the old mode rather than
    // applying a default. The size check shows the contents were really replaced.
    ASSERT_EQ(::chmod(sheet.c_str(), 0604), 0);
    open_new_buffer(8, 64, 64);
    ASSERT_EQ(w.save(sheet.c_str()), 0) << ras_codec_failure_reason();
    struct stat info {};
    ASSERT_EQ(::stat(sheet.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0604u);
    EXPECT_GT(info.st_size, 10);
}

INSTANTIATE_TEST_SUITE_P(BothWriters, CodecSave, ::testing::ValuesIn(kWriters),
                         [](const ::testing::TestParamInfo<writer>& param) { return std::string(param.param.name); });

} // namespace
