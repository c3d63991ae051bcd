/*
 * Checks music playback by sound and by state. Tests start cues or playlists on one shared
 * MusicPlayer, let time run, then measure the level of each tone or look at the current source.
 * Each track has its own frequency, so tones can be told apart while they overlap.
 */
#include "packages/sound/MusicPlayer.h"

#include "packages/sound/MusicTriggers.h"
#include "support/SoundTest.h"

namespace vmag {
namespace {

class MusicPlayerTest : public SoundTest {
public:
    Ref<MusicCue> Track(float hertz, bool loop = true) {
        auto& cue = Content::CreateAsset<MusicCue>();
        cue.m_audioClip = Tone(hertz, 2);
        cue.m_loop = loop;
        return cue;
    }
    // The fields are pasted into the asset text after the fade times, so they come without outer
    // braces. The tracks are set afterwards, at 100, 200 and 300 Hz.
    MusicPlaylist& Playlist(const std::string& fields) {
        auto& playlist = BuildAsset<MusicPlaylist>(fmt::format("{{m_fadeInTime: 0, m_fadeOutTime: 0.5, {}}}", fields));
        playlist.m_tracks = {Track(100), Track(200), Track(300)};
        return playlist;
    }
    // The positions in the playlist of the tracks that follow one another, as digits.
    std::string Order(MusicPlaylist& playlist, int changes) {
        std::string order;
        player.Play(playlist, 0, 0, true);
        // The body runs before the count is tested, so the first track is recorded even if nothing
        // follows it.
        do {
            const auto source = player.CurrentMusicSource();
            const auto& tracks = playlist.m_tracks;
            const auto track = std::ranges::find(tracks, source->clip, [](auto cue) { return cue->m_audioClip; });
            order += std::to_string(track - tracks.begin());
            // A two-second track less its 0.5 s fade-out hands over after 1.5 s, just within this
            // limit. No new source by then means that the playlist has ended or is looping one
            // cue, which ends the string early.
            if (!RunUntil([&] { return player.CurrentMusicSource() != source; }, 1.6f)) break;
        } while (Count(order) < changes);
        return order;
    }

    MusicPlayer& player = BuildWith<MusicPlayer>();
};

TEST_F(MusicPlayerTest, FadesRunTogetherOrInTurn) {
    player.Play(Track(200), 0, 0, true);
    // The arguments after the cue are the fade-in and fade-out times. Halfway through two-second
    // fades, both tones sit at half level.
    player.Play(Track(500), 2, 2, /*crossfade=*/true);
    RunFor(0.9f);
    const Heard midway = Listen();
    EXPECT_NEAR(midway.Level(200), kToneLevel / 2, 0.01f);
    EXPECT_NEAR(midway.Level(500), kToneLevel / 2, 0.01f);
    RunFor(1);

    // Without a crossfade the old track first fades for its full second, so 900 Hz is still silent
    // after 0.8 s. It then enters at full level, as its own fade-in is zero.
    player.Play(Track(900), 0, 1, /*crossfade=*/false);
    EXPECT_LT(Listen(0.8f).Level(900), 0.002f);
    RunFor(0.3f);
    const Heard after = Listen();
    EXPECT_NEAR(after.Level(900), kToneLevel, 0.005f);
    EXPECT_LT(after.Level(500) + after.Level(200), 0.002f);
}

TEST_F(MusicPlayerTest, StoppingInMidCrossfadeSilencesBothTracks) {
    player.Play(Track(200), 0, 0, true);
    player.Play(Track(500), 2, 2, true);
    RunFor(1);
    // One second into the crossfade both tracks are audible, so the stop has to reach the outgoing
    // one too.
    player.StopPlayback(0.5f);
    RunFor(0.6f);
    EXPECT_EQ(Listen().Peak(), 0);
}

TEST_F(MusicPlayerTest, PlayingTheTrackThatIsFadingOutBringsItBackWithoutARestart) {
    const auto track = Track(200);
    player.Play(track, 0, 0, true);
    player.StopPlayback(1);
    RunFor(0.5f);
    EXPECT_TRUE(player.Play(track, 0.2f, 0, true));
    RunFor(1);
    // Half a second before the return and one second after it make 1.5. A restarted track would
    // read about 1.
    EXPECT_NEAR(player.CurrentMusicSource()->Time(), 1.5f, 0.05f);
    EXPECT_NEAR(Listen().Level(200), kToneLevel, 0.005f);
}

TEST_F(MusicPlayerTest, PlaylistsFollowTheirOrderAndLoopRule) {
    EXPECT_EQ(Order(Playlist("m_loopType: None"), 9), "012");
    EXPECT_EQ(Order(Playlist("m_loopType: LoopPlaylist"), 5), "01201");
    EXPECT_EQ(Order(Playlist("m_loopType: LoopCue"), 5), "0");

    MusicPlaylist& shuffled = Playlist("m_loopType: LoopPlaylist, m_playOrder: Shuffled");
    const std::string order = Order(shuffled, 6);
    EXPECT_THAT(order.substr(0, 3), testing::UnorderedElementsAre('0', '1', '2'));
    // The shuffle is drawn once and repeated on the next pass, not drawn again.
    EXPECT_EQ(order.substr(0, 3), order.substr(3));
    shuffled.m_tracks.resize(1);
    // The same track still counts as a change, because each repeat plays on a different source
    // from the one before.
    EXPECT_EQ(Order(shuffled, 3), "000");
    shuffled.m_tracks.clear();
    EXPECT_FALSE(player.Play(shuffled, 0, 0, true));
}

TEST_F(MusicPlayerTest, APauseHoldsTheCountdownButSlowMotionDoesNotStrandThePlaylist) {
    MusicPlaylist& playlist = Playlist("m_loopType: None");
    player.Play(playlist, 0, 0, true);
    player.PauseMusic(true);
    // Five seconds is far longer than a track, so the first one survives only if the pause also
    // stops the countdown.
    RunFor(5);
    player.PauseMusic(false);
    // At a tenth of the speed, the 2.2 s that follow are only 0.22 s of scaled time. The change to
    // the second track therefore has to follow unscaled time.
    Clock::SetScale(0.1f);
    RunFor(1);
    EXPECT_TRUE(player.IsCurrentlyPlayingClip(playlist.m_tracks[0]->m_audioClip));
    RunFor(1.2f);
    EXPECT_TRUE(player.IsCurrentlyPlayingClip(playlist.m_tracks[1]->m_audioClip));
}

TEST_F(MusicPlayerTest, TracksStartAtTheirStartPointsOrWhereTheLastOneWas) {
    const auto track = Track(200, /*loop=*/false);
    track->m_firstPlaySampleCountStartPoint = 1000;
    // With a single entry, the choice for the second play is predictable. The first play uses its
    // own start point instead.
    track->m_possibleSampleCountStartPoints = {5000};
    for (const int expected : {1000, 5000}) {
        player.Play(track, 0, 0, true);
        EXPECT_EQ(player.CurrentMusicSource()->TimeSamples(), expected);
        RunFor(2.1f);
        EXPECT_FALSE(player.IsPlaying());
    }

    MusicPlaylist& layers = Playlist("m_transitionType: SynchroniseClips");
    player.Play(layers, 0, 0, true);
    RunFor(1);
    // The controller acts when it starts, hence the Step. The next track must take over the
    // position of the last one, about one second in, and not begin at zero.
    BuildWith<MusicPlayerController>("{m_changeOnStart: PlayNextTrack}");
    Step();
    EXPECT_TRUE(player.IsCurrentlyPlayingClip(layers.m_tracks[1]->m_audioClip));
    EXPECT_NEAR(player.CurrentMusicSource()->Time(), 1, 0.05f);
}

}  // namespace
}  // namespace vmag
