// Importing movie frames as cels: the frame sizes, the exact frames taken for every codec, the
// three ways of adding them, and every refusal leaving the sprite as it was.

#include "IoTestSupport.h"
#include "VideoTestSupport.h"

#include "io/MovieImport.h"

#include <cstring>
#include <filesystem>

// Found by argument lookup, so it lives beside TFrameSize.
void PrintTo(const TFrameSize& size, std::ostream* out) { *out << size.Width << " x " << size.Height; }

namespace {

// The fixture keeps its own "movies" scratch folder beside the engine set-up it inherits.
class MovieImportTest : public VideoTest {
protected:
    // Writes the bytes under the scratch folder and returns the path; some tests pick a name to
    // reach the extension checks.
    std::string save(const std::vector<uint8_t>& bytes, const std::string& name = "movie.avi") const
    {
        const std::string path = folder_.path(name);
        SaveBytes(path, bytes);
        return path;
    }

    // The frame number a solid-coloured 24-bit cel shows, read at its centre.
    static int frame_in_cel(const TSpriteUnit& sprite, int32_t cel)
    {
        // At 24 bits the cel holds blue, green, red, so the bytes are reversed into red, green,
        // blue for FrameOfColour.
        const std::vector<uint8_t> bgr = cel_pixel(sprite, cel, sprite.FWidth / 2, sprite.FHeight / 2);
        return FrameOfColour({bgr[2], bgr[1], bgr[0]});
    }

    static std::vector<int> frames_in_cels(const TSpriteUnit& sprite)
    {
        std::vector<int> frames;
        // One frame position per cel, in cel order.
        for (int32_t cel = 0; cel < sprite.CelCount(); ++cel)
            frames.push_back(frame_in_cel(sprite, cel));
        return frames;
    }

    test_support::temp_folder folder_{"movies"};
};

// ---- Frame sizes ----

struct size_case {
    int32_t movieWidth, movieHeight, spriteWidth, spriteHeight;
    TMovieAddMode mode;
    TMovieSizing sizing;
    TFrameSize expected;
};

TEST(MovieFrameSizeTest, FitsTheSpriteOrKeepsTheMoviesSizeUpTo200)
{
    using enum TMovieAddMode;
    using enum TMovieSizing;
    // Traced: 320 x 240 has a ratio of 1.3333334, so a width of 64 gives 64 / 1.3333334, just
    // under 48, which is kept as 47. With AnimationSize the long side becomes 200, giving 200 x
    // 149. Only Replace honours AnimationSize, frames smaller than the cel are not scaled, and
    // each side is at least 1, even when the movie or sprite has a side of 0.
    const size_case cases[] = {
        {320, 160, 64, 64, InsertAtEnd, CurrentSpriteSize, {64, 32}},
        {320, 240, 64, 64, InsertAtEnd, CurrentSpriteSize, {64, 47}}, // 64 / 1.3333334 is just under 48
        {240, 320, 64, 64, InsertAtEnd, CurrentSpriteSize, {48, 64}}, // 64 x 85 first, then the height is cut
        {320, 240, 64, 64, Replace, CurrentSpriteSize, {64, 47}},
        {320, 160, 64, 64, Replace, AnimationSize, {200, 100}},
        {320, 240, 64, 64, Replace, AnimationSize, {200, 149}},
        {240, 320, 64, 64, Replace, AnimationSize, {150, 200}},
        {160, 120, 64, 64, Replace, AnimationSize, {160, 120}},
        {320, 240, 64, 64, InsertAtCurrent, AnimationSize, {64, 47}}, // inserts always fit the sprite
        {8, 6, 32, 24, InsertAtEnd, CurrentSpriteSize, {8, 6}},       // smaller than the cel: unscaled
        {640, 8, 64, 64, InsertAtEnd, CurrentSpriteSize, {64, 1}},    // 0.8 of a row is still a row
        {8, 640, 64, 64, InsertAtEnd, CurrentSpriteSize, {1, 64}},
        {8000, 1, 10, 10, Replace, AnimationSize, {200, 1}},
        {0, 0, 64, 64, InsertAtEnd, CurrentSpriteSize, {1, 1}},       // a movie side of 0 never divides
        {320, 0, 64, 64, Replace, AnimationSize, {200, 1}},
        {320, 240, 0, 0, InsertAtEnd, CurrentSpriteSize, {1, 1}},
    };
    // Prints the inputs with a failure, since the case list gives no names.
    for (const size_case& c : cases)
        EXPECT_EQ(MovieFrameSize(c.movieWidth, c.movieHeight, c.spriteWidth, c.spriteHeight, c.mode, c.sizing), c.expected)
            << c.movieWidth << "x" << c.movieHeight << " into " << c.spriteWidth << "x" << c.spriteHeight
            << " mode " << int(c.mode) << " sizing " << int(c.sizing);
}

// ---- The frames taken ----

struct codec_case {
    const char* name;
    TTestMovieLayout layout;
};

// Gives gtest the codec name to print instead of the raw bytes of the case.
void PrintTo(const codec_case& c, std::ostream* out) { *out << c.name; }

class FramesTakenTest : public MovieImportTest, public ::testing::WithParamInterface<codec_case> {};

TEST_P(FramesTakenTest, FramesThreeToFiveBecomeCelsOfFramesThreeToFiveAlsoAfterSeekingBack)
{
    TMovie movie;
    // The movie is written with each frame in its own solid colour, which frame_in_cel reads back
    // as that frame's position.
    ASSERT_TRUE(OpenMovieFile(save(WriteSolidMovie(GetParam().layout)), movie));
    // Frames in a request count from 1; Replace drops the sprite's cels.
    TMovieImportRequest request{.StartFrame = 3, .EndFrame = 5, .Mode = TMovieAddMode::Replace};
    // -1 means no preview. 19 and then 11 leave the decoder past the requested range, the second
    // time after an import has already run.
    for (const int32_t previewed : {-1, 19, 11}) {
        SCOPED_TRACE(previewed);
        if (previewed >= 0) {
            // A preview far ahead first: the import has to seek back over key frames.
            open_new_buffer(24, 8, 8);
            // Draws the previewed frame into a fresh 8 x 8, 24-bit buffer, which moves the decoder
            // ahead.
            ASSERT_TRUE(movie.DrawFrame(previewed, 0, 0, 8, 8));
        }
        // A two-cel sprite at the target size; Replace has to drop both cels.
        TSpriteUnit sprite = pattern_sprite(32, 24, 24, 2);
        std::unique_ptr<TSpriteUnit> recreated;
        const TIoResult imported = ImportMovieFrames(movie, request, sprite, recreated);
        ASSERT_TRUE(imported) << imported.Reason;
        // Frames 3 to 5 are positions 2 to 4 in the movie, and no other frame slips in after
        // seeking.
        EXPECT_EQ(frames_in_cels(sprite), (std::vector<int>{2, 3, 4})); // frame k is position k - 1
        // The current cel ends on the last imported frame, index 2.
        EXPECT_EQ(sprite.FCurrent, 2);
        // The default sizing keeps the sprite's size, so no new sprite is made.
        EXPECT_EQ(recreated, nullptr);
    }
}

// Raw and Mjpeg frames stand alone, while the MPEG-4 cases use key frames every 12 or 6 frames,
// the second also with B-frames, so reaching a frame needs decoding from a key frame.
INSTANTIATE_TEST_SUITE_P(
    Codecs, FramesTakenTest,
    ::testing::Values(codec_case{"Raw", {.Codec = TTestCodec::Raw, .Frames = 24}},
                      codec_case{"Mjpeg", {.Codec = TTestCodec::Mjpeg, .Frames = 24}},
                      codec_case{"Mpeg4Gop12", {.Codec = TTestCodec::Mpeg4, .Frames = 24, .GroupOfPictures = 12}},
                      codec_case{"Mpeg4BFrames", {.Codec = TTestCodec::Mpeg4, .Frames = 24, .GroupOfPictures = 6, .BFrames = 2}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// ---- The three ways of adding ----

TEST_F(MovieImportTest, EachModePutsTheFramesWhereItSays)
{
    // Six solid frames at the default size, imported below in three modes.
    const std::string path = save(WriteSolidMovie({.Frames = 6}));
    const TSpriteUnit original = pattern_sprite(32, 24, 24, 5);
    // old_cel copies the bytes of one cel of the untouched original, so cels can be compared byte
    // for byte.
    const auto old_cel = [&](int32_t i) { return TCelBlock(original.GetCel(i), original.GetCel(i) + original.FCelBytes); };
    const auto cel = [](const TSpriteUnit& s, int32_t i) { return TCelBlock(s.GetCel(i), s.GetCel(i) + s.FCelBytes); };

    {
        SCOPED_TRACE("insert at the current cel 4 (index 3), frames 1..3");
        TSpriteUnit sprite = original;
        // The current cel is index 3, the fourth of five.
        sprite.FCurrent = 3;
        std::unique_ptr<TSpriteUnit> recreated;
        // The request is path, first frame, last frame and mode.
        ASSERT_TRUE(ImportMovie({path, 1, 3, TMovieAddMode::InsertAtCurrent}, sprite, recreated));
        // Five old cels plus three frames.
        ASSERT_EQ(sprite.CelCount(), 8);
        for (int32_t i = 0; i < 3; ++i)
            EXPECT_EQ(cel(sprite, i), old_cel(i)) << i;
        // Frames 1 to 3 (positions 0 to 2) are each inserted at index 3, so they end up in
        // reverse: positions 2, 1, 0.
        EXPECT_EQ(frame_in_cel(sprite, 3), 2); // each frame went in before the one taken before it
        EXPECT_EQ(frame_in_cel(sprite, 4), 1);
        EXPECT_EQ(frame_in_cel(sprite, 5), 0);
        EXPECT_EQ(cel(sprite, 6), old_cel(3)); // the former cel 4 is now cel 7
        EXPECT_EQ(cel(sprite, 7), old_cel(4));
        // The current cel stays at index 3, which now holds the last frame taken.
        EXPECT_EQ(sprite.FCurrent, 3);
    }
    {
        SCOPED_TRACE("insert at end");
        TSpriteUnit sprite = original;
        std::unique_ptr<TSpriteUnit> recreated;
        // Frames 2 to 4 are appended after the five old cels.
        ASSERT_TRUE(ImportMovie({path, 2, 4, TMovieAddMode::InsertAtEnd}, sprite, recreated));
        ASSERT_EQ(sprite.CelCount(), 8);
        for (int32_t i = 0; i < 5; ++i)
            EXPECT_EQ(cel(sprite, i), old_cel(i)) << i;
        EXPECT_EQ(frame_in_cel(sprite, 5), 1);
        EXPECT_EQ(frame_in_cel(sprite, 6), 2);
        EXPECT_EQ(frame_in_cel(sprite, 7), 3);
        // The current cel moves to the last appended cel, index 7.
        EXPECT_EQ(sprite.FCurrent, 7);
    }
    {
        SCOPED_TRACE("replace at the sprite's size");
        TSpriteUnit sprite = original;
        std::unique_ptr<TSpriteUnit> recreated;
        // Only frame 6, position 5, replaces all five cels.
        ASSERT_TRUE(ImportMovie({path, 6, 6, TMovieAddMode::Replace}, sprite, recreated));
        EXPECT_EQ(frames_in_cels(sprite), std::vector<int>{5});
        EXPECT_EQ(sprite.FWidth, 32);
        EXPECT_EQ(sprite.FHeight, 24);
        EXPECT_EQ(sprite.FDepth, 24);
        // The size and depth of the sprite are kept, and the single cel is current.
        EXPECT_EQ(sprite.FCurrent, 0);
        EXPECT_EQ(recreated, nullptr);
    }
}

TEST_F(MovieImportTest, AnimationSizeBuildsANewSpriteAndLeavesTheOldOne)
{
    // 320 x 240 with AnimationSize gives 200 x 149, as in the size cases.
    const std::string path = save(WriteSolidMovie({.Codec = TTestCodec::Mjpeg, .Width = 320, .Height = 240, .Frames = 4}));
    for (const int32_t depth : {8, 16, 24, 32}) {
        SCOPED_TRACE(depth);
        TSpriteUnit sprite = pattern_sprite(64, 64, depth, 3);
        const TSpriteUnit before = sprite;
        std::unique_ptr<TSpriteUnit> recreated;
        const TIoResult imported = ImportMovie({path, 2, 4, TMovieAddMode::Replace, TMovieSizing::AnimationSize}, sprite, recreated);
        ASSERT_TRUE(imported) << imported.Reason;
        ASSERT_NE(recreated, nullptr);
        EXPECT_EQ(recreated->FWidth, 200);
        EXPECT_EQ(recreated->FHeight, 149);
        EXPECT_EQ(recreated->FDepth, depth);
        EXPECT_EQ(recreated->CelCount(), 3);
        EXPECT_EQ(recreated->FCurrent, 0);
        // Only at 24 and 32 bits does the solid colour read back exactly as a frame number.
        if (depth >= 24) {
            EXPECT_EQ(frames_in_cels(*recreated), (std::vector<int>{1, 2, 3}));
        }
        // The passed sprite keeps its cels and current cel; the imported frames live only in the
        // new sprite.
        EXPECT_EQ(sprite.FCels, before.FCels);
        EXPECT_EQ(sprite.FCurrent, before.FCurrent);
    }
}

// ---- Pixels ----

TEST_F(MovieImportTest, EightBitCelsTakeOnlyTheSpritesEntries)
{
    // Every hue at every brightness, black and white included, which the static entries hold.
    const std::vector<uint8_t> file = WriteTestMovie({.Width = 48, .Height = 32, .Frames = 2}, [](int frame, std::vector<uint8_t>& rgb) {
        for (std::size_t i = 0; i < rgb.size(); ++i)
            rgb[i] = static_cast<uint8_t>((i * 37 + static_cast<std::size_t>(frame) * 101) % 256 < 128 ? (i * 7) % 256 : 255 * (i % 2));
    });
    // A one-cel sprite at 8 bits, so each imported pixel has to be matched to a palette index.
    TSpriteUnit sprite = pattern_sprite(48, 32, 8, 1);
    std::unique_ptr<TSpriteUnit> recreated;
    ASSERT_TRUE(ImportMovie({save(file), 1, 2, TMovieAddMode::Replace}, sprite, recreated));
    ASSERT_EQ(sprite.CelCount(), 2);
    // Each index lies in 10 to 245, so indices 0 to 9 and 246 to 255 are never chosen, not even
    // for black or white.
    for (const uint8_t index : sprite.FCels) {
        ASSERT_GE(index, 10);
        ASSERT_LE(index, 245);
    }
}

TEST_F(MovieImportTest, FramesLargerThanTheCelAreScaledIntoItsTopLeftCorner)
{
    // Quadrants: red top-left, green top-right, blue bottom-left, white bottom-right.
    const std::vector<uint8_t> file = WriteTestMovie({.Width = 64, .Height = 48, .Frames = 1}, [](int, std::vector<uint8_t>& rgb) {
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) {
                uint8_t* p = &rgb[static_cast<std::size_t>(y * 64 + x) * 3];
                // 0 is top-left, 1 top-right, 2 bottom-left and 3 bottom-right, from whether y
                // passes 24 and x passes 32.
                const int quadrant = (y >= 24) * 2 + (x >= 32);
                const uint8_t colours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
                std::memcpy(p, colours[quadrant], 3);
            }
    });
    // A 16 x 16 cel is smaller than the 64 x 48 frame, so the frame is scaled down to 16 x 11.
    TSpriteUnit sprite = pattern_sprite(16, 16, 24, 1);
    std::unique_ptr<TSpriteUnit> recreated;
    ASSERT_TRUE(ImportMovie({save(file), 1, 1, TMovieAddMode::InsertAtEnd}, sprite, recreated));
    // 64 x 48 into 16 x 16 is 16 x 11 (16 / 1.3333334 is just under 12): rows 11..15 are 0.
    EXPECT_EQ(cel_pixel(sprite, 1, 0, 0), (std::vector<uint8_t>{0, 0, 255}));
    // Bytes are blue, green, red and y counts from the top, so {0, 0, 255} at (0, 0) is the red
    // top-left quadrant and {0, 255, 0} at (15, 0) is the green top-right one.
    EXPECT_EQ(cel_pixel(sprite, 1, 15, 0), (std::vector<uint8_t>{0, 255, 0}));
    EXPECT_EQ(cel_pixel(sprite, 1, 0, 10), (std::vector<uint8_t>{255, 0, 0}));
    EXPECT_EQ(cel_pixel(sprite, 1, 15, 10), (std::vector<uint8_t>{255, 255, 255}));
    // The five rows below the scaled frame must be all zero.
    for (int32_t y = 11; y < 16; ++y)
        for (int32_t x = 0; x < 16; ++x)
            ASSERT_EQ(cel_pixel(sprite, 1, x, y), (std::vector<uint8_t>{0, 0, 0})) << x << "," << y;
}

TEST_F(MovieImportTest, FramesSmallerThanTheCelSitInItsTopLeftCornerTheRestZero)
{
    // 8 x 6 frames go into 20 x 10 cels, so they are placed unscaled.
    const std::string path = save(WriteSolidMovie({.Width = 8, .Height = 6, .Frames = 3}));
    for (const int32_t depth : {8, 16, 24, 32}) {
        SCOPED_TRACE(depth);
        TSpriteUnit sprite = pattern_sprite(20, 10, depth, 1);
        std::unique_ptr<TSpriteUnit> recreated;
        ASSERT_TRUE(ImportMovie({path, 3, 3, TMovieAddMode::InsertAtEnd}, sprite, recreated));
        // A zero pixel as wide as one pixel at the depth.
        const std::vector<uint8_t> zero(static_cast<std::size_t>(CelBytesPerPixel(depth)), 0);
        const std::vector<uint8_t> corner = cel_pixel(sprite, 1, 0, 0);
        for (int32_t y = 0; y < 10; ++y)
            for (int32_t x = 0; x < 20; ++x) {
                const bool inFrame = x < 8 && y < 6;
                // The frame is solid, so every pixel inside it equals the corner and every pixel
                // outside is zero.
                ASSERT_EQ(cel_pixel(sprite, 1, x, y), inFrame ? corner : zero) << x << "," << y;
            }
        // A non-zero corner shows the frame was drawn at all, so the zero checks mean something.
        ASSERT_NE(corner, zero);
        if (depth >= 24) {
            // Frame 3 is position 2.
            EXPECT_EQ(FrameOfColour({corner[2], corner[1], corner[0]}), 2);
        }
    }
}

// ---- Refusals change nothing ----

class CountingProgress : public TProgress {
public:
    explicit CountingProgress(int cancelAfter) : FCancelAfter(cancelAfter) {}
    void Step(std::int64_t, std::int64_t) override { ++FSteps; }
    // Cancel is reported once more steps than cancelAfter have been counted, so with 0 it comes at
    // the first look after one step.
    bool Cancelled() override { return FSteps > FCancelAfter; }

private:
    int FCancelAfter;
    int FSteps = 0;
};

struct refusal_case {
    const char* name;
    TMovieImportRequest request;
    int cancelAfter; // steps before Cancel is pressed; large for never
    TIoCode expected;
};

TEST_F(MovieImportTest, ARefusedImportLeavesTheSpriteTheEngineAndTheBuffersAsTheyWere)
{
    using enum TMovieAddMode;
    // Ten frames with a key frame every four.
    const std::string good = save(WriteSolidMovie({.Codec = TTestCodec::Mpeg4, .Frames = 10, .GroupOfPictures = 4}));
    // Its first frame decodes; the later ones are larger than the file states and are refused.
    const std::string bad = CELWRIGHT_VIDEO_FIXTURES "/frames_larger_than_header.avi";
    // Decode failures, cancels at three points, bad frame ranges, a wrong extension and a missing
    // file, each with the code it must give.
    const refusal_case cases[] = {
        {"DecodeFailsReplace", {bad, 1, 3, Replace}, 1000, TIoCode::Unreadable},
        {"DecodeFailsAnimationSize", {bad, 1, 3, Replace, TMovieSizing::AnimationSize}, 1000, TIoCode::Unreadable},
        {"DecodeFailsInsert", {bad, 1, 2, InsertAtCurrent}, 1000, TIoCode::Unreadable},
        {"CancelAtOnce", {good, 1, 10, Replace}, 0, TIoCode::Cancelled},
        {"CancelHalfWay", {good, 1, 10, InsertAtEnd}, 5, TIoCode::Cancelled},
        {"CancelAtTheLastFrame", {good, 1, 10, InsertAtCurrent}, 9, TIoCode::Cancelled},
        {"StartZero", {good, 0, 3, Replace}, 1000, TIoCode::BadRequest},
        {"EndPastTheMovie", {good, 8, 11, InsertAtEnd}, 1000, TIoCode::BadRequest},
        {"StartAfterEnd", {good, 5, 4, InsertAtEnd}, 1000, TIoCode::BadRequest},
        {"NotAnAvi", {folder_.path("movie.mp4"), 1, 1, Replace}, 1000, TIoCode::UnknownFormat},
        {"Missing", {folder_.path("missing.avi"), 1, 1, Replace}, 1000, TIoCode::Unreadable},
    };
    // A good AVI copied under an .mp4 name, so only its extension can be why it is refused.
    std::filesystem::copy_file(good, folder_.path("movie.mp4"));
    for (const refusal_case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case runs at 8 and 24 bits, with an open buffer the import must leave active.
        for (const int32_t depth : {8, 24}) {
            TSpriteUnit sprite = pattern_sprite(32, 24, depth, 3);
            // The current cel is set to 1 so the check below shows a refusal does not move it.
            sprite.FCurrent = 1;
            const TSpriteUnit before = sprite;
            // This buffer is active before the import and has to be the active one afterwards.
            const int32_t active = open_new_buffer(depth, 5, 5);
            std::unique_ptr<TSpriteUnit> recreated;
            CountingProgress progress(c.cancelAfter);
            const TIoResult imported = ImportMovie(c.request, sprite, recreated, progress);
            EXPECT_EQ(imported.Code, c.expected) << imported.Reason;
            EXPECT_FALSE(imported.Reason.empty());
            EXPECT_EQ(sprite.FCels, before.FCels);
            EXPECT_EQ(sprite.FCurrent, 1);
            EXPECT_EQ(recreated, nullptr);
            // After closing and freeing its own buffer, all 32 slots must be free, so the import
            // left no buffer behind.
            EXPECT_EQ(ras_get_active_buffer(), active);
            ras_close_buffer();
            ras_free_buffer(active);
            EXPECT_TRUE(all_slots_free());
        }
    }
}

TEST_F(MovieImportTest, EachOpeningFailureHasItsOwnFirstLine)
{
    // Changing the stream type in the strh chunk to "txts" leaves no video stream.
    std::vector<uint8_t> noVideo = WriteSolidMovie({});
    std::memcpy(&noVideo[chunk_data(noVideo, "strh") + kStrhType], "txts", 4);
    std::vector<uint8_t> noDecoder = WriteSolidMovie({});
    // An unknown handler and compression code leave the video stream with no decoder.
    std::memcpy(&noDecoder[chunk_data(noDecoder, "strh") + kStrhHandler], "QQQQ", 4);
    std::memcpy(&noDecoder[chunk_data(noDecoder, "strf") + kStrfCompression], "QQQQ", 4);
    const std::string missing = folder_.path("missing.avi");
    const struct {
        std::string path;
        std::string firstLine;
        TIoCode code;
    } cases[] = {
        {save(WriteSolidMovie({}), "movie.txt"), "Can only do AVIs!", TIoCode::UnknownFormat},
        {save(WriteSolidMovie({}), "avi"), "Can only do AVIs!", TIoCode::UnknownFormat},
        {missing, "Cannot open " + missing, TIoCode::Unreadable},
        {save(std::vector<uint8_t>(300, 'x'), "text.avi"), "Cannot open " + folder_.path("text.avi"), TIoCode::Unreadable},
        {save(noVideo, "novideo.AVI"), "Problems with stream!", TIoCode::Unreadable},
        {save(noDecoder, "nodecoder.Avi"), "Problems with frame buffer!", TIoCode::Unreadable},
    };
    for (const auto& c : cases) {
        TMovie movie;
        // The movie starts open on a valid movie in memory, so the last check shows a failed open
        // leaves it closed.
        ASSERT_TRUE(movie.OpenMemory(WriteSolidMovie({})));
        const TIoResult opened = OpenMovieFile(c.path, movie);
        EXPECT_EQ(opened.Code, c.code) << c.path;
        // Only the text before the first line break is compared; the next check requires more text
        // after it.
        EXPECT_EQ(opened.Reason.substr(0, opened.Reason.find('\n')), c.firstLine);
        EXPECT_GT(opened.Reason.size(), c.firstLine.size() + 2) << "a line saying why follows";
        EXPECT_FALSE(movie.IsOpen());
    }
}

} // namespace
