/*
 * Checks how sound cues choose their elements, limit their plays and control the pooled sources.
 * Tests build cues of distinct tones, fire them through PlaySound, then inspect the returned
 * Playback, the pool of the AudioManager or the sound itself. The pool has only three sources, and
 * several tests count on that number.
 */
#include "packages/sound/SoundCue.h"

#include "engine/content/Scenes.h"
#include "packages/sound/AudioManager.h"
#include "packages/sound/SingleAudioSource.h"
#include "packages/sound/SoundClip.h"
#include "packages/sound/SoundPlaybackContext.h"
#include "support/SoundTest.h"

namespace vmag {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class SoundCueTest : public SoundTest {
public:
    // A cue of one-second tones at 100 Hz, 200 Hz and so on.
    SoundCue& Cue(int elements = 1) {
        auto& cue = Content::CreateAsset<SoundCue>();
        // Lets a test fire the cue repeatedly without time passing. The repeat-time test sets its
        // own value.
        cue.m_soundProperties.m_minRepeatTime = 0;
        for (int i = 1; i <= elements; ++i) {
            auto& clip = Content::CreateAsset<SoundClip>();
            clip.m_audioClip = Tone(100.f * static_cast<float>(i));
            cue.m_elements.emplace_back().m_sound = clip;
        }
        return cue;
    }

    // The elements that so many plays choose, as digits.
    std::string Picks(SoundCue& cue, int plays) {
        std::string picks;
        while (Count(picks) < plays) {
            // Takes note of the free source before the play, which is expected to use that same
            // one. Its clip then reveals the chosen element. Stopping at once frees the source
            // again, so a thousand plays fit into the small pool.
            const auto source = manager.GetAudioSource()->Source();
            PlaySound(cue)->StopSources();
            const auto chosen = std::ranges::find_if(cue.m_elements, [&](const SoundCueElement& element) {
                return element.m_sound.As<SoundClip>()->m_audioClip == source->clip;
            });
            picks += std::to_string(chosen - cue.m_elements.begin());
        }
        return picks;
    }

    int64_t Playing() const {
        return std::ranges::count_if(manager.GetAllAudioSources(), &OwnedAudioSource::IsPlaying);
    }
    AudioSource& Pooled(int index) const { return *manager.GetAllAudioSources().at(index).Source(); }

    AudioManager& manager = BuildWith<AudioManager>("{m_numAudioSources: 3}");
};

TEST_F(SoundCueTest, ACueFiredTwiceWithinItsRepeatTimeSoundsOnce) {
    SoundCue& cue = Cue();
    cue.m_soundProperties.m_minRepeatTime = 0.1f;
    // Scaled time stands still from here, yet the last play succeeds once Listen has let time
    // pass. The repeat time must therefore follow unscaled time.
    Clock::SetScale(0);
    EXPECT_TRUE(PlaySound(cue));
    EXPECT_FALSE(PlaySound(cue));
    EXPECT_NEAR(Listen().Level(100), kToneLevel, 0.005f);
    EXPECT_TRUE(PlaySound(cue));
}

TEST_F(SoundCueTest, AThrottleRefusesOrKillsTheOldest) {
    SoundCue& cue = Cue();
    cue.m_soundProperties.m_throttle = 2;
    const Playback first = PlaySound(cue);
    const Playback second = PlaySound(cue);
    EXPECT_FALSE(PlaySound(cue));

    // With two plays running, the same third request now succeeds by stopping the first and
    // leaving the second alone.
    cue.m_soundProperties.m_throttleType = ThrottleType::KillOldest;
    EXPECT_TRUE(PlaySound(cue));
    EXPECT_FALSE(first->IsPlaying());
    EXPECT_TRUE(second->IsPlaying());
}

TEST_F(SoundCueTest, FinishedPlaysAreForgottenWithoutAThrottleToo) {
    SoundCue& cue = Cue();
    // Held weakly so that the test does not keep the play alive itself. After the next play
    // nothing else may own it either, or finished plays would pile up.
    const std::weak_ptr first = PlaySound(cue);
    RunFor(1.1f);
    PlaySound(cue);
    EXPECT_TRUE(first.expired());
}

TEST_F(SoundCueTest, RandomPicksFollowWeightsAndHistory) {
    SoundCue& weighted = Cue(3);
    weighted.m_elements[0].m_weighting = 3;
    weighted.m_elements[2].m_weighting = 0;
    const std::string picks = Picks(weighted, 1000);
    // The weights are 3, 1 and 0, so the first element gets three quarters of the picks and the
    // last gets none.
    EXPECT_NEAR(std::ranges::count(picks, '0'), 750, 50);
    EXPECT_EQ(std::ranges::count(picks, '2'), 0);

    SoundCue& varied = Cue(3);
    // Remembering one pick rules out immediate repeats.
    varied.m_randomHistoryLength = 1;
    EXPECT_THAT(Picks(varied, 200), testing::Not(testing::ContainsRegex("00|11|22")));
    // The history is now as long as the cue, yet a pick must still be possible: every three plays
    // use each element once.
    varied.m_randomHistoryLength = 3;
    for (int round = 0; round < 5; ++round) EXPECT_THAT(Picks(varied, 3), testing::UnorderedElementsAre('0', '1', '2'));
}

TEST_F(SoundCueTest, SequencesWrapOrHoldAndStartOverAfterARest) {
    SoundCue& cue = Cue(3);
    cue.m_playbackType = SoundCue::PlaybackType::Sequential;
    cue.m_sequenceResetDelay = 2;
    EXPECT_EQ(Picks(cue, 5), "01201");
    // The next pick would have been element 2. A rest longer than the reset delay makes the
    // sequence begin at 0 again.
    RunFor(2.1f);
    cue.m_playbackType = SoundCue::PlaybackType::SequentialRepeatLast;
    EXPECT_EQ(Picks(cue, 5), "01222");
}

TEST_F(SoundCueTest, HopelessCuesWarnOrStaySilent) {
    EXPECT_FALSE(PlaySound(nullptr));
    EXPECT_FALSE(PlaySound(Cue(0)));
    SoundCue& cue = Cue();
    cue.m_elements[0].m_weighting = 0;
    cue.m_elements[0].m_chanceToPlay = 0;
    // Unlike the null and the empty cue, this one returns a handle, but nothing sounds on it.
    EXPECT_FALSE(PlaySound(cue)->IsPlaying());
    // The null cue is silent; the two warnings come from the empty cue and the one without weight.
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("No elements to play"), HasSubstr("Total weight")));
}

TEST_F(SoundCueTest, ANestedCueInheritsVolumePitchAndGroupUnlessToldNotTo) {
    SoundCue& inner = Cue();
    // Equal ends leave nothing to chance, so the products below are exact.
    inner.m_soundProperties.m_volume = {0.5f, 0.5f};
    SoundCue& outer = Cue(0);
    outer.m_playbackType = SoundCue::PlaybackType::PlayAll;
    outer.m_soundProperties.m_volume = {0.5f, 0.5f};
    outer.m_soundProperties.m_pitch = {2, 2};
    outer.m_soundProperties.m_audioMixerGroup = Content::CreateAsset<AudioMixerGroup>();
    outer.m_elements.resize(2);
    // Both elements play the same inner cue, so any difference between the two sources comes from
    // the ignore flag.
    outer.m_elements[0].m_sound = outer.m_elements[1].m_sound = inner;
    outer.m_elements[1].m_ignoreParentProperties = true;

    const Playback play = PlaySound(outer);
    // The volumes multiply, 0.5 * 0.5 = 0.25, and the pitch of 2 applies to the inner 1. The
    // second source keeps the inner 0.5 and 1.
    EXPECT_EQ(std::tuple(Pooled(0).volume, Pooled(0).pitch), std::tuple(0.25f, 2.f));
    EXPECT_EQ(Pooled(0).group, outer.m_soundProperties.m_audioMixerGroup);
    EXPECT_EQ(std::tuple(Pooled(1).volume, Pooled(1).pitch), std::tuple(0.5f, 1.f));
    // Stopping the outer play has to stop the nested ones with it.
    play->StopPlayback();
    EXPECT_EQ(Playing(), 0);
}

TEST_F(SoundCueTest, AContinuousCueReplaysUntilStopped) {
    SoundCue& cue = Cue();
    cue.m_playbackType = SoundCue::PlaybackType::PlayAll;
    cue.m_playbackMode = SoundCue::PlaybackMode::Continuous;
    cue.m_elements[0].m_delay = {1, 1};
    const Playback play = PlaySound(cue);
    // The delay applies to each round: the tone sounds from 1 to 2 s and again from 3 s. At 2.5 s
    // no source is busy, but the play still counts as playing; at 3.5 s the second round is heard.
    RunFor(2.5f);
    EXPECT_EQ(Playing(), 0);
    EXPECT_TRUE(play->IsPlaying());
    RunFor(1);
    EXPECT_EQ(Playing(), 1);

    play->StopPlayback();
    EXPECT_FALSE(play->IsPlaying());
    // Waits well past another delay to show that no further round was left scheduled.
    EXPECT_FALSE(RunUntil([&] { return Playing() > 0; }, 5));
}

TEST_F(SoundCueTest, AFadeOutStartsWhereTheFadeInWas) {
    SoundCue& cue = Cue();
    cue.m_soundProperties.m_fadeInTime = cue.m_soundProperties.m_fadeOutTime = 0.8f;
    Playback play = PlaySound(cue);
    EXPECT_EQ(Pooled(0).volume, 0);
    RunFor(0.4f);
    // Gives up the test's own handle along with the stop, so the fade-out has to finish without
    // the caller holding the play.
    std::exchange(play, {})->StopPlayback();
    RunFor(0.2f);
    // Halfway through the fade-in the volume is 0.5. Falling at the full rate of 1 per 0.8 s, it
    // loses 0.25 in 0.2 s and reaches zero after 0.4 s.
    EXPECT_NEAR(Pooled(0).volume, 0.25f, 0.03f);
    RunFor(0.25f);
    EXPECT_EQ(Playing(), 0);
}

TEST_F(SoundCueTest, AFullPoolRefusesAndALentSourceLeavesItsOldPlay) {
    SoundCue& cue = Cue();
    const Playback old = PlaySound(cue);
    RunFor(1.1f);
    // The first tone has ended, so its source is free to lend. Three plays fill the pool and the
    // fourth gets the warning.
    for (int i = 0; i < 4; ++i) PlaySound(cue);
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("Could not get an audio source")));
    // This handle once used a source that now belongs to a newer play, so stopping it must leave
    // all three running.
    old->StopPlayback();
    EXPECT_EQ(Playing(), 3);
}

TEST_F(SoundCueTest, APauseHoldsOnlyWhatWasPlayingAndEndsWithTheScene) {
    // The manager has to outlive the scene change that is raised below.
    KeepAcrossScenes(manager.Owner());
    SoundCue& cue = Cue();
    const Playback held = PlaySound(cue);
    manager.PauseAudio(true);
    EXPECT_TRUE(PlaySound(cue)->IsPlaying());
    // Longer than the one-second tone, so the held play can only go on afterwards if its position
    // stood still.
    RunFor(2);
    manager.PauseAudio(false);
    EXPECT_TRUE(held->IsPlaying());

    manager.PauseAudio(true);
    Scenes::OnChanging().Raise();
    // All three sources must be available, so the change of scene has to release the one that was
    // paused.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(PlaySound(cue)->IsPlaying());
}

TEST_F(SoundCueTest, ASingleSourceKeepsItsVolumeFollowsThePauseAndMayDieFirst) {
    Object& object = Build("components: {AudioSource: {group: mixer/effects}, SingleAudioSource: {}}");
    const auto single = object.Get<SingleAudioSource>();
    single->SetVolume(0.3f);
    const Playback play = Cue().Play(single, kZero);
    // The cue plays on the given source without overwriting the volume set on it.
    EXPECT_EQ(single->Volume(), 0.3f);
    manager.PauseAudio(true);
    EXPECT_FALSE(play->IsPlaying());
    manager.PauseAudio(false);
    EXPECT_TRUE(play->IsPlaying());

    // The handle outlives its source here. It must report that nothing plays, and a late stop must
    // do no harm.
    DestroyNow(object);
    Step();
    EXPECT_FALSE(play->IsPlaying());
    play->StopPlayback();
}

}  // namespace
}  // namespace vmag
