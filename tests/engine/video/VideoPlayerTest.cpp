/*
 * Plays a short clip through a VideoPlayer and checks what is seen, what is heard and which events
 * arrive. The fixture counts the end and error events, and the tests move time on with RunFor, so
 * each check falls at a known moment of the one-second clip.
 */
#include "engine/video/VideoPlayer.h"

#include "engine/audio/AudioOutput.h"
#include "engine/core/Files.h"
#include "engine/platform/DataFiles.h"
#include "engine/ui/Image.h"
#include "support/PictureTest.h"
#include "support/TemporaryFolder.h"

namespace vmag {
namespace {

// One second with a steady tone: red over green for the first half, then blue.
const std::string kColors = VORMAGANT_TESTS_DIR "/engine/video/colors.ogv";

class VideoPlayerTest : public PictureTest {
public:
    VideoPlayerTest() {
        clip.path = kColors;
        // The player must go on seeing this very clip: a later test changes clip.path and expects
        // the next Play to use it.
        player.clip = clip;
        player.onEnded.Subscribe(&listener, [this] { ++ends; });
        player.onError.Subscribe(&listener, [this] { ++errors; });
    }

    VideoClip clip;
    VideoPlayer& player = BuildWith<VideoPlayer>();
    int ends = 0;
    int errors = 0;
};

TEST_F(VideoPlayerTest, PreparesPlaysOnTheRealClockAndEndsOnce) {
    Clock::SetScale(0);
    player.Prepare();
    Step();
    EXPECT_TRUE(player.IsPrepared() && !player.IsPlaying());
    // A prepared clip shows nothing until Play.
    EXPECT_THAT(Seen(0, 4), IsRgb(0, 0, 0));

    player.Play();
    RunFor(0.4f);
    EXPECT_THAT(Seen(0, 4), IsRgb(255, 0, 0));
    EXPECT_THAT(Seen(0, -4), IsRgb(0, 255, 0));
    // Now at 0.95 of 1 second, just before the end.
    RunFor(0.55f);
    EXPECT_TRUE(player.IsPlaying() && ends == 0);
    RunFor(2);
    EXPECT_TRUE(!player.IsPlaying() && ends == 1);
    // The last picture stays after the end.
    EXPECT_THAT(Seen(0, 4), IsRgb(0, 0, 255));
}

TEST_F(VideoPlayerTest, LoopsInARawImage) {
    player.image = Build(R"(
        components: {Canvas: {}}
        children: [{components: {UiRect: {size: [400, 400]}, RawImage: {}}}])")
                       .GetInChildren<RawImage>();
    player.loop = true;
    player.Play();
    // Two full passes raise two end events, and 0.2 seconds into the third the picture is red over
    // green again.
    RunFor(2.2f);
    EXPECT_EQ(ends, 2);
    EXPECT_THAT(Seen(0, 0.5f), IsRgb(255, 0, 0));
    EXPECT_THAT(Seen(0, 4), IsRgb(0, 0, 0));
}

TEST_F(VideoPlayerTest, IsHeardUnlessMuted) {
    AudioOutput output(AudioOutput::Kind::Recording);
    const auto peakOver = [&](float seconds) {
        // The first 0.1 seconds are recorded and thrown away, so that sound from before a change
        // of mute does not count. Both measurements take 0.6 seconds together, less than the clip,
        // so the silence cannot come from its end.
        RunFor(0.1f);
        output.TakeRecording();
        RunFor(seconds);
        return std::ranges::max(output.TakeRecording());
    };
    player.Play();
    EXPECT_GT(peakOver(0.2f), 0.03f);
    player.mute = true;
    EXPECT_LT(peakOver(0.2f), 0.001f);
}

TEST_F(VideoPlayerTest, ABrokenClipLogsOneErrorAndRaisesItsEvent) {
    const TemporaryFolder folder;
    const std::string good = Files::Read(kColors).value();
    // In order: no file at all, an empty one, plain text, a clip cut off after two thirds, and one
    // with eight bytes overwritten at the same length.
    const std::optional<std::string> files[] = {std::nullopt, "", "no video", good.substr(0, good.size() * 2 / 3),
                                                std::string(good).replace(1000, 8, "damaged!")};
    clip.path = folder.Path() / "clip.ogv";
    for (const auto& file : files) {
        if (file) Files::WriteAtomically(clip.path, *file);
        player.Play();
        RunFor(0.2f);
        // Taking the count resets it, so each file must raise an error of its own on the same
        // player, within its first 0.2 seconds.
        EXPECT_EQ(std::exchange(errors, 0), 1);
        EXPECT_EQ(TakeErrors().size(), 1u);
        EXPECT_TRUE(player.HasFailed() && !player.IsPlaying() && ends == 0);
    }
}

}  // namespace
}  // namespace vmag
