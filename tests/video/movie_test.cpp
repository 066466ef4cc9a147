// Opening movies, counting their frames and reaching each frame exactly, in any order.

#include "VideoTestSupport.h"

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Pairs the layout given to WriteSolidMovie with the name used for the test suffix and in failure
// messages.
struct codec_case {
    const char* name;
    TTestMovieLayout layout;
};

// Every case has 30 frames at the default 32 x 24, which the test checks; the MPEG-4 cases put key
// frames 12 frames apart, and the last adds 2 bidirectional frames between references.
const codec_case kCodecs[] = {
    {"Raw", {.Codec = TTestCodec::Raw, .Frames = 30}},
    {"Mjpeg", {.Codec = TTestCodec::Mjpeg, .Frames = 30}},
    {"Mpeg4Gop12", {.Codec = TTestCodec::Mpeg4, .Frames = 30, .GroupOfPictures = 12}},
    {"Mpeg4Gop12BFrames", {.Codec = TTestCodec::Mpeg4, .Frames = 30, .GroupOfPictures = 12, .BFrames = 2}},
};

void PrintTo(const codec_case& c, std::ostream* out) { *out << c.name; }

class FrameAccessTest : public VideoTest, public ::testing::WithParamInterface<codec_case> {
protected:
    // The frame number that position shows, read from a 24-bit buffer.
    int shown_frame(TMovie& movie, int32_t position)
    {
        // The 8 x 8 target is smaller than the 32 x 24 frame, so the frame is scaled down; it is
        // one solid colour, so the centre pixel is enough.
        const TMovieResult drawn = movie.DrawFrame(position, 0, 0, 8, 8);
        EXPECT_TRUE(drawn) << drawn.Reason;
        return FrameOfColour(colour_at(4, 4));
    }
};

// With 30 frames, each position has its own FrameColour, so a wrong frame shows as a wrong number.
TEST_P(FrameAccessTest, EveryPositionShowsItsFrameInAnyOrder)
{
    TMovie movie;
    const TMovieResult opened = movie.OpenMemory(WriteSolidMovie(GetParam().layout));
    ASSERT_TRUE(opened) << opened.Reason;
    EXPECT_EQ(movie.Width(), 32);
    EXPECT_EQ(movie.Height(), 24);
    EXPECT_EQ(movie.FrameCount(), 30);
    // A 24-bit buffer keeps the drawn colour exact for FrameOfColour.
    open_new_buffer(24, 8, 8);
    // Forward, a jump ahead, back over key frames, single steps backwards, both ends.
    const int32_t order[] = {3, 4, 5, 20, 3, 4, 5, 13, 12, 11, 10, 29, 0, 24, 23, 22, 1, 28, 27, 2};
    for (const int32_t position : order)
        EXPECT_EQ(shown_frame(movie, position), position);
    // A full forward pass after the jumps checks that sequential reading still works from wherever
    // the last jump left off.
    for (int32_t position = 0; position < 30; ++position)
        EXPECT_EQ(shown_frame(movie, position), position);
}

INSTANTIATE_TEST_SUITE_P(Codecs, FrameAccessTest, ::testing::ValuesIn(kCodecs),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(VideoTest, FramesAreCountedWhenTheHeaderStatesNoCount)
{
    std::vector<uint8_t> file = WriteSolidMovie({.Codec = TTestCodec::Mpeg4, .Frames = 17, .GroupOfPictures = 5});
    // Both header counts are zeroed, so the 17 must be found by counting the frames themselves.
    put_u32(file, chunk_data(file, "avih") + kAvihTotalFrames, 0);
    put_u32(file, chunk_data(file, "strh") + kStrhLength, 0);
    TMovie movie;
    ASSERT_TRUE(movie.OpenMemory(file));
    EXPECT_EQ(movie.FrameCount(), 17);
    open_new_buffer(24, 4, 4);
    // Frame 16, the last, is reached without a header count.
    ASSERT_TRUE(movie.DrawFrame(16, 0, 0, 4, 4));
    EXPECT_EQ(FrameOfColour(colour_at(1, 1)), 16);
}

TEST_F(VideoTest, AHeaderClaimingBillionsOfFramesGivesTheFramesPresent)
{
    std::vector<uint8_t> file = WriteSolidMovie({.Codec = TTestCodec::Raw, .Frames = 3});
    // Two billion fits in the 32-bit field; the count must match the 3 frames actually in the
    // file.
    put_u32(file, chunk_data(file, "avih") + kAvihTotalFrames, 2'000'000'000);
    put_u32(file, chunk_data(file, "strh") + kStrhLength, 2'000'000'000);
    TMovie movie;
    ASSERT_TRUE(movie.OpenMemory(file));
    EXPECT_EQ(movie.FrameCount(), 3);
}

TEST_F(VideoTest, AStreamedMovieWithoutIndexIsCountedAndRead)
{
    TMovie movie;
    // A streamed movie has no index and no frame counts, so both the count and the out-of-order
    // reads must come from the packets.
    ASSERT_TRUE(movie.OpenMemory(WriteSolidMovie({.Codec = TTestCodec::Mjpeg, .Frames = 9, .Streamed = true})));
    EXPECT_EQ(movie.FrameCount(), 9);
    open_new_buffer(24, 4, 4);
    for (const int32_t position : {8, 2, 3, 0}) {
        ASSERT_TRUE(movie.DrawFrame(position, 0, 0, 4, 4)) << position;
        EXPECT_EQ(FrameOfColour(colour_at(1, 1)), position);
    }
}

TEST_F(VideoTest, AMovieOnDiskOpensLikeOneInMemory)
{
    // The process id keeps parallel runs from sharing one file.
    const std::string path = ::testing::TempDir() + "celwright_movie_" + std::to_string(::getpid()) + ".avi";
    SaveBytes(path, WriteSolidMovie({.Codec = TTestCodec::Mjpeg, .Frames = 6}));
    TMovie movie;
    const TMovieResult opened = movie.Open(path);
    // The file is removed before the checks; drawing frame 5 afterwards can only work if reading
    // uses the file already opened, not the path.
    std::filesystem::remove(path);
    ASSERT_TRUE(opened) << opened.Reason;
    EXPECT_EQ(movie.FrameCount(), 6);
    open_new_buffer(24, 4, 4);
    ASSERT_TRUE(movie.DrawFrame(5, 0, 0, 4, 4));
    EXPECT_EQ(FrameOfColour(colour_at(0, 0)), 5);
}

// Each way a movie can be unusable, with the kind of failure it must give.
struct broken_movie {
    const char* name;
    void (*damage)(std::vector<uint8_t>& file);
    TMovieFailure expected;
};

// Each entry damages an intact 3-frame MJPEG movie, and must give its failure kind; NoFrames cuts
// the file just after the movi tag, so the headers stay but no packets follow.
const broken_movie kBrokenMovies[] = {
    {"NotAMovie", [](std::vector<uint8_t>& file) { file.assign(300, 'x'); }, TMovieFailure::CannotOpen},
    {"Empty", [](std::vector<uint8_t>& file) { file.clear(); }, TMovieFailure::CannotOpen},
    {"TextStreamOnly",
     [](std::vector<uint8_t>& file) { std::memcpy(&file[chunk_data(file, "strh") + kStrhType], "txts", 4); },
     TMovieFailure::NoVideoStream},
    {"UnknownCompression",
     [](std::vector<uint8_t>& file) {
         // Both the stream handler and the bitmap compression are overwritten, so neither names a
         // known codec.
         std::memcpy(&file[chunk_data(file, "strh") + kStrhHandler], "QQQQ", 4);
         std::memcpy(&file[chunk_data(file, "strf") + kStrfCompression], "QQQQ", 4);
     },
     TMovieFailure::NoFrameReader},
    {"AbsurdWidth", [](std::vector<uint8_t>& file) { put_u32(file, chunk_data(file, "strf") + kStrfWidth, 100000); },
     TMovieFailure::NoFrameReader},
    {"SizeNoFileThisSmallCanHold",
     [](std::vector<uint8_t>& file) {
         // Claims a 4000 x 4000 picture in a file of a few kilobytes.
         put_u32(file, chunk_data(file, "strf") + kStrfWidth, 4000);
         put_u32(file, chunk_data(file, "strf") + kStrfHeight, 4000);
     },
     TMovieFailure::NoFrameReader},
    {"ZeroHeight", [](std::vector<uint8_t>& file) { put_u32(file, chunk_data(file, "strf") + kStrfHeight, 0); },
     TMovieFailure::NoFrameReader},
    {"NoFrames", [](std::vector<uint8_t>& file) { file.resize(find_tag(file, "movi") + 4); },
     TMovieFailure::NoVideoStream},
};

void PrintTo(const broken_movie& m, std::ostream* out) { *out << m.name; }

class BrokenMovieTest : public VideoTest, public ::testing::WithParamInterface<broken_movie> {};

TEST_P(BrokenMovieTest, IsRefusedWithItsKindAndAReason)
{
    std::vector<uint8_t> file = WriteSolidMovie({.Codec = TTestCodec::Mjpeg, .Frames = 3});
    GetParam().damage(file);
    TMovie movie;
    const TMovieResult opened = movie.OpenMemory(file);
    EXPECT_EQ(opened.Failure, GetParam().expected) << opened.Reason;
    EXPECT_FALSE(opened.Reason.empty());
    // Beyond the failure kind, the movie must be left closed with no frames.
    EXPECT_FALSE(movie.IsOpen());
    EXPECT_EQ(movie.FrameCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Movies, BrokenMovieTest, ::testing::ValuesIn(kBrokenMovies),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Found by fuzzing: a 16 x 16 MPEG-4 movie whose later packets describe far larger pictures,
// which the decoder used to fill at great cost (a second each). Its first frame is sound.
TEST_F(VideoTest, FramesFarLargerThanTheHeaderSaysAreNotDecoded)
{
    TMovie movie;
    const TMovieResult opened = movie.Open(CELWRIGHT_VIDEO_FIXTURES "/frames_larger_than_header.avi");
    ASSERT_TRUE(opened) << opened.Reason;
    open_new_buffer(24, 4, 4);
    // Only frame 0 may be drawn; later frames must be refused, not decoded.
    EXPECT_TRUE(movie.DrawFrame(0, 0, 0, 4, 4));
    for (const int32_t position : {1, 2})
        EXPECT_EQ(movie.DrawFrame(position, 0, 0, 4, 4).Failure, TMovieFailure::FrameUnavailable) << position;
}

TEST_F(VideoTest, PathsThatAreNoRegularFilesAreRefusedWithoutWaiting)
{
    const std::string fifo = ::testing::TempDir() + "celwright_fifo_" + std::to_string(::getpid());
    // Opening a named pipe for reading blocks until a writer appears, so a waiting Open would hang
    // here; the directory and a missing path are tried as well.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, ::testing::TempDir(), std::string("/nonexistent/movie.avi")}) {
        TMovie movie;
        const TMovieResult opened = movie.Open(path);
        EXPECT_EQ(opened.Failure, TMovieFailure::CannotOpen) << path;
        EXPECT_FALSE(opened.Reason.empty());
    }
    std::filesystem::remove(fifo);
}

TEST_F(VideoTest, AFailedOpenClosesTheMovieOpenBefore)
{
    TMovie movie;
    ASSERT_TRUE(movie.OpenMemory(WriteSolidMovie({.Frames = 2})));
    // Ten zero bytes are no movie; the failed open must also drop the movie opened before.
    EXPECT_FALSE(movie.OpenMemory(std::vector<uint8_t>(10, 0)));
    EXPECT_FALSE(movie.IsOpen());
    open_new_buffer(24, 4, 4);
    // The earlier movie must not still be drawn.
    EXPECT_EQ(movie.DrawFrame(0, 0, 0, 4, 4).Failure, TMovieFailure::FrameUnavailable);
}

} // namespace
