/*
 * Plays the shipped audio root, cues and tracks, and judges them by the recorded output as well as
 * by the state of the sources. ChangeScene builds the root anew while persistent objects live on,
 * as a change of scene in the game does. GameSoundManager chooses the music, MusicPlayer holds the
 * current source, and Listen lets time pass and returns what was heard in it.
 */
#include "engine/scene/Lifecycle.h"
#include "game/music/GameSoundManager.h"
#include "game/music/MixManager.h"
#include "game/music/RandomSounds.h"
#include "packages/sound/AudioManager.h"
#include "packages/sound/MusicPlayer.h"
#include "packages/sound/SoundCue.h"
#include "packages/sound/SoundPlaybackContext.h"
#include "support/SoundTest.h"

namespace vmag {
namespace {

// The shipped audio root, cues and tracks.
class GameSoundTest : public SoundTest {
public:
    GameSoundTest() { ChangeScene(); }

    // Persistent objects are spared, so from the second call on the new root meets the
    // AudioManager of the earlier one.
    void ChangeScene() {
        Lifecycle::DestroyScene(/*withPersistent=*/false);
        Build("template: audio/root");
        Step();
    }

    Ref<AudioMixer> mixer = Content::FindAsset<AudioMixer>("mixer/main");
};

TEST_F(GameSoundTest, MusicCrossfadesFromMenuToLevelAcrossAChangeOfScene) {
    GameSoundManager::SetMusicMenu();
    RunFor(2);
    // This source is kept because CurrentMusicSource moves on to the level's source as soon as the
    // crossfade starts.
    const auto menu = MusicPlayer::Instance()->CurrentMusicSource();
    ChangeScene();
    // The root built second must have given way, or two managers would now play side by side.
    EXPECT_THAT(FindAll<AudioManager>(), testing::SizeIs(1));

    GameSoundManager::SetMusicGame();
    EXPECT_GT(Listen(0.5f).Peak(), 0.05f);
    const auto level = MusicPlayer::Instance()->CurrentMusicSource();
    EXPECT_EQ(level->clip->name, "music/level");
    // Half a second into the fade both sources stand near half volume; a second later the menu's
    // source has to have stopped.
    EXPECT_NEAR(menu->volume, 0.5f, 0.1f);
    EXPECT_NEAR(level->volume, 0.5f, 0.1f);
    RunFor(1);
    EXPECT_FALSE(menu->IsPlaying());
    EXPECT_TRUE(level->IsPlaying());
}

TEST_F(GameSoundTest, TheMusicGoesOnWhereItWasOnTheDeviceThatReplacesALostOne) {
    // Where speakers cannot be unplugged, the test passes without checking anything.
    if (!UnpluggedSpeakers::RunsHere()) return;
    UnpluggedSpeakers speakers;
    GameSoundManager::SetMusicMenu();
    // Six seconds put the position well past the start, so music that began again from zero would
    // fail the comparison with before.
    RunFor(6);
    const auto music = MusicPlayer::Instance()->CurrentMusicSource();
    const float before = music->Time();
    output.emplace(AudioOutput::Kind::Speakers);
    speakers.PlugInAnother();
    bool changed = false;
    AudioOutput::DeviceChanged.Subscribe(&listener, [&changed] { changed = true; });

    // A real output does not follow the simulated frames, so this waits by the wall clock, for 10
    // seconds at most.
    ASSERT_TRUE(RunInRealTimeUntil([&changed] { return changed; }, 10));
    EXPECT_GE(music->Time(), before);
    EXPECT_EQ(MusicPlayer::Instance()->CurrentMusicSource(), music);
    EXPECT_TRUE(RunInRealTimeUntil([&] { return speakers.Written().Peak() > 0.05f; }, 10));
}

TEST_F(GameSoundTest, AChangeOfDeviceBeforeAnyMusicReplaysNoSound) {
    // The beeps of 0.2 seconds are over after the 0.5 below, yet the pooled sources still hold
    // their clips. A handler that restarted whatever has a clip would be heard.
    const auto beep = Tone(440, 0.2f);
    for (const OwnedAudioSource& pooled : AudioManager::Instance()->GetAllAudioSources()) {
        pooled.Source()->clip = beep;
        pooled.Source()->Play();
    }
    RunFor(0.5f);
    AudioOutput::DeviceChanged.Raise();
    EXPECT_EQ(Listen().Peak(), 0);
}

TEST_F(GameSoundTest, WithEffectsOffOnlyMusicIsHeardInEveryMix) {
    mixer->SetParameter("SFXVol", -80);
    mixer->SetParameter("UIVol", -80);
    // The loop walks over pointers to member functions, and each mix is applied to the manager
    // that is there after the change of scene. The volumes of -80 were set once before the loop,
    // so a mix that overwrote them would let effects through.
    for (const auto setMix : {&MixManager::SetMix_GamePlay, &MixManager::SetMix_LevelUp, &MixManager::SetMix_GameOver,
                              &MixManager::SetMix_Menu}) {
        ChangeScene();
        (*MixManager::Instance().*setMix)();
        GameSoundManager::SetMusicGame();
        RunFor(2);
        EXPECT_GT(Listen().Peak(), 0.01f);
        // With the music paused, anything above zero can come from the cue alone. StopSources then
        // keeps its tail out of the next cue's frame.
        MusicPlayer::Instance()->PauseMusic(true);
        for (const auto& cue : Content::AllAssets<SoundCue>()) {
            const Playback play = PlaySound(cue);
            EXPECT_EQ(Listen(kFrame).Peak(), 0) << cue->name;
            play->StopSources();
        }
        MusicPlayer::Instance()->PauseMusic(false);
    }
}

TEST_F(GameSoundTest, EveryCueIsHeardAndLeavesHeadroom) {
    const auto cues = Content::AllAssets<SoundCue>();
    // Without cues the loop would check nothing and the test would still pass.
    ASSERT_THAT(cues, testing::Not(testing::IsEmpty()));
    StartRecording();
    for (const auto& cue : cues) {
        const Playback play = PlaySound(cue);
        RunFor(1);
        const float peak = Heard{output->TakeRecording()}.Peak();
        // The bounds are about -34 and -3 decibels: 20 * log10(0.7) is -3.1, which leaves room for
        // sounds that overlap.
        EXPECT_THAT(peak, testing::AllOf(testing::Gt(0.02f), testing::Lt(0.7f))) << cue->name;
        play->StopSources();
        Listen(0);
    }
}

TEST_F(GameSoundTest, TracksLastAMinuteAndLoopWithoutAClick) {
    for (const auto& track : Content::AllAssets<MusicCue>()) {
        SCOPED_TRACE(track->name);
        const float length = track->m_audioClip->Length();
        EXPECT_GE(length, 60);
        MusicPlayer::Instance()->Play(track, 0, 0, true);
        // Playback starts half a second and two frames before the end, so the loop point falls
        // near the middle of the second that is recorded.
        MusicPlayer::Instance()->SetCurrentPlaybackTime(length - 0.5f - 2 * kFrame);
        const Heard heard = Listen(1);

        // The samples of both channels alternate, so kRecordingRate values are half a second, not
        // a whole one.
        const auto middle = heard.stereo.begin() + AudioOutput::kRecordingRate;
        const Heard before{{middle - 8000, middle - 200}}, seam{{middle - 200, middle + 200}},
            after{{middle + 200, middle + 8000}};
        // A click is a jump sharper than the music makes on either side of the seam. The peaks are
        // checked as well, because silence would satisfy this comparison.
        EXPECT_LE(seam.SharpestStep(), std::max(before.SharpestStep(), after.SharpestStep()));
        EXPECT_GT(std::min(before.Peak(), after.Peak()), 0.01f);
    }
}

TEST_F(GameSoundTest, RandomSoundsVaryClipAndPitch) {
    std::set<std::string> clips;
    std::set<float> pitches;
    for (int i = 0; i < 20; ++i) {
        const Object& object = Build(R"(
components:
  AudioSource: {group: mixer/effects, pitch: 2}
  SoundRandomizer: {audioSource: ., OnWake: true}
  PlayRandomSound: {Sounds: [effects/hit, effects/button], OnWake: true}
  SoundCueTriggerBankRandomSelector: {m_sounds: [sounds/mail, sounds/error], m_playEvent: Enable})");
        EXPECT_NEAR(object.Get<AudioSource>()->pitch, 2, 0.2f);
        pitches.insert(object.Get<AudioSource>()->pitch);
        for (const auto& source : FindAll<AudioSource>()) {
            // The clip is read from playing sources only, since the others may have none.
            if (source->IsPlaying()) clips.insert(source->clip->name);
        }
        RunFor(2);
    }
    // The four are two clips of PlayRandomSound and two cues of the selector, gathered over 20
    // rounds. The pitches must differ in each round while staying within 0.2 of the 2 that was
    // set.
    EXPECT_THAT(clips, testing::SizeIs(4));
    EXPECT_THAT(pitches, testing::SizeIs(20));
}

}  // namespace
}  // namespace vmag
