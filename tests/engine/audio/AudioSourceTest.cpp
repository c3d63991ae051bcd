/*
 * Plays generated tones through an AudioSource and judges the sound that comes out: its level at a
 * frequency, its peak, and its sharpest step between samples. The fixture supplies a source with a
 * clip; a test changes the source, its clip or the mixer, lets time pass with Listen or RunFor,
 * and compares what was heard with the position and state that the source reports. Two tests open
 * speaker outputs instead of relying on a recording, one without a device and one whose device is
 * replaced.
 */
#include <numbers>

#include "engine/core/Files.h"
#include "engine/platform/DataFiles.h"
#include "support/SoundTest.h"
#include "support/TemporaryFolder.h"

namespace vmag {
namespace {

constexpr float kClose = 0.005f;

class AudioSourceTest : public SoundTest {
public:
    // The source is created by its member initializer, which runs before this body, so the
    // reference is already bound here.
    AudioSourceTest() { source.clip = Tone(440, 5); }

    AudioSource& source = CreateObject("Source").Add<AudioSource>();
};

TEST_F(AudioSourceTest, PitchAndVolumeAreHeardWhateverTheTimeScale) {
    Clock::SetScale(0);
    source.Play();
    EXPECT_NEAR(Listen().Level(440), kToneLevel, kClose);

    // Pitch scales the frequency, 440 * 1.5 = 660 Hz, and nothing may remain at the old one.
    source.pitch = 1.5f;
    source.volume = 0.5f;
    const Heard heard = Listen();
    EXPECT_NEAR(heard.Level(660), kToneLevel / 2, kClose);
    EXPECT_LT(heard.Level(440), kClose);

    source.mute = true;
    EXPECT_EQ(Listen().Peak(), 0);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, ADelayedVoiceCountsAsPlayingAndAPausedOneDoesNot) {
    source.PlayDelayed(0.5f);
    // This stops short of the 0.5 s delay, so the voice is silent although it already counts as
    // playing.
    EXPECT_EQ(Listen(0.43f).Peak(), 0);
    EXPECT_TRUE(source.IsPlaying());
    Step(3);
    EXPECT_NEAR(Listen().Level(440), kToneLevel, kClose);

    source.Pause();
    const float pausedAt = source.Time();
    EXPECT_EQ(Listen().Peak(), 0);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), pausedAt);

    source.Resume();
    EXPECT_NEAR(Listen().Level(440), kToneLevel, kClose);
    // Resuming goes on from the paused position; a restart would put the time near 0.22 instead.
    EXPECT_NEAR(source.Time(), pausedAt + 0.22f, 0.03f);
}

TEST_F(AudioSourceTest, WithoutADeviceSourcesKeepTheirTime) {
    // OpenAL Soft takes its choice of driver from the environment, so this has to be set before
    // the output below is opened.
    setenv("ALSOFT_DRIVERS", "none", 1);
    const AudioOutput speakers(AudioOutput::Kind::Speakers);
    source.pitch = 2;
    source.SetTime(1);
    source.Play();
    RunFor(1);
    // From 1 s, one second at double pitch covers 2 s of the clip. Another 1.1 s would reach 5.2
    // s, past the end of the 5 s clip, so the source stops.
    EXPECT_NEAR(source.Time(), 3, 0.05f);
    RunFor(1.1f);
    EXPECT_FALSE(source.IsPlaying());

    source.loop = true;
    source.Play();
    RunFor(3);
    // The ended source starts over from 0: 3 s at double pitch is 6 s, which wraps once around the
    // 5 s clip to 1 s.
    EXPECT_NEAR(source.Time(), 1, 0.05f);
    source.Owner().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
}

// The first second at 220 Hz and the rest at 440 Hz, so that what is heard tells where the device began.
Ref<AudioClip> TwoTones(float seconds) {
    constexpr int kRate = AudioOutput::kRecordingRate;
    std::vector<int16_t> samples(RoundToInt(seconds * kRate));
    for (size_t i = 0; i < samples.size(); ++i) {
        const double hertz = i < kRate ? 220 : 440;
        // Both tones complete whole cycles in the first second (220 and 440), so the switch at i
        // == kRate makes no jump in the wave.
        const double phase = 2 * std::numbers::pi * hertz * static_cast<double>(i) / kRate;
        samples[i] = static_cast<int16_t>(32768 * SoundTest::kToneLevel * std::sin(phase));
    }
    return static_cast<AudioClip&>(Content::Adopt(AudioClip::FromSamples(samples, 1, kRate)));
}

TEST_F(AudioSourceTest, ALostDeviceIsReplacedAndTakesUpEachVoiceWhereItIs) {
    if (!UnpluggedSpeakers::RunsHere()) return;
    UnpluggedSpeakers speakers;
    for (const float seconds : {3.f, 12.f}) {  // held in one buffer, and streamed as music is
        // The output has to open while nothing is plugged in, and the handler has to be subscribed
        // before the other device appears, or the change would not be counted.
        speakers.Unplug();
        output.emplace(AudioOutput::Kind::Speakers);
        int changes = 0;
        AudioOutput::DeviceChanged.Subscribe(&listener, [&changes] { ++changes; });
        speakers.PlugInAnother();
        source.clip = TwoTones(seconds);
        // 1.5 s lies in the 440 Hz part, so any 220 Hz in what the new device was given would mean
        // that the voice began again from the start.
        source.SetTime(1.5f);
        source.Play();

        ASSERT_TRUE(RunInRealTimeUntil([&changes] { return changes > 0; }, 10)) << seconds;
        const float resumedAt = source.Time();
        EXPECT_GE(resumedAt, 1.5f);
        EXPECT_TRUE(RunInRealTimeUntil([&] { return source.Time() > resumedAt + 1; }, 10));
        EXPECT_EQ(changes, 1) << seconds;
        const Heard heard = speakers.Written();
        EXPECT_GT(heard.Level(440), kToneLevel / 2) << seconds;
        EXPECT_LT(heard.Level(220), kClose) << seconds;
        source.Stop();
        output.reset();
        // The handler refers to this round's `changes`, while the listener lives on, so the
        // subscription has to end with the round.
        AudioOutput::DeviceChanged.Unsubscribe(&listener);
    }
}

TEST_F(AudioSourceTest, OneShotsOverlapAndAStopDoesNotClick) {
    source.Play();
    source.PlayOneShot(Tone(220, 0.5f), 0.5f);
    const Heard both = Listen();
    EXPECT_NEAR(both.Level(440), kToneLevel, kClose);
    EXPECT_NEAR(both.Level(220), kToneLevel / 2, kClose);

    // By now the half-second one-shot is over, so the stop cuts into the 440 Hz voice alone.
    RunFor(0.5f);
    source.Stop();
    RunFor(0.2f);
    EXPECT_LT(Heard{output->TakeRecording()}.SharpestStep(), 0.025f);
    EXPECT_EQ(Listen().Peak(), 0);
}

TEST_F(AudioSourceTest, AStreamStartsAtItsPositionAndLoopsWithoutAGap) {
    source.clip = Tone(100, 11);
    source.loop = true;
    source.SetTime(10);
    source.Play();
    const Heard heard = Listen(6);
    EXPECT_NEAR(heard.Level(100), kToneLevel, kClose);
    EXPECT_LT(heard.SharpestStep(), 0.005f);
    // 10 s + 6 s = 16 s, less one 11 s length, is 5 s. The tone fits the clip in whole cycles, so
    // a sharp step could only come from the seam of the loop or of the stream.
    EXPECT_NEAR(source.Time(), 5, 0.05f);
}

TEST_F(AudioSourceTest, APlacedSoundComesFromItsSideAndFadesWithDistance) {
    CreateObject("Ears").Add<AudioListener>().SetPosition({10, 0, 0});
    source.spatialBlend = 1;
    source.dopplerLevel = 0;
    source.SetPosition({11, 0, 0});
    source.Play();
    const Heard near = Listen();
    // The source is one unit to the right of the listener, and channel 1 is the right one.
    EXPECT_GT(near.Peak(1), 4 * near.Peak(0));

    source.SetPosition({6, 0, 0});
    // Now it is four units to the left, so the left channel carries a quarter of what the right
    // one had at one unit.
    EXPECT_NEAR(Listen().Peak(0), near.Peak(1) / 4, kClose);
}

TEST_F(AudioSourceTest, APileUpDoesNotClip) {
    for (int i = 0; i < 100; ++i) source.PlayOneShot(source.clip);
    const Heard heard = Listen();
    EXPECT_NEAR(heard.Peak(), 1, kClose);
    // A sine cut off flat at 1 nears a square wave, whose fundamental is 4 / pi, about 1.27 times
    // its peak. A level of 1 shows that the wave kept its shape.
    EXPECT_NEAR(heard.Level(440), 1, 0.05f) << "a flattened wave has more than that";
}

TEST_F(AudioSourceTest, SnapshotsBlendInRealTimeAndLeaveTheExposedVolumeAlone) {
    const auto mixer = Content::FindAsset<AudioMixer>("mixer/main");
    auto& quiet = BuildAsset<AudioMixerSnapshot>("{mixer: mixer/main, levels: [[mixer/effects, -40]]}");
    auto& full = BuildAsset<AudioMixerSnapshot>("{mixer: mixer/main}");
    source.group = BuildAsset<AudioMixerGroup>("{parent: mixer/effects}");
    source.Play();
    Clock::SetScale(0);

    quiet.TransitionTo(2);
    RunFor(0.93f);
    // About half of the 2 s blend has passed. It runs in decibels: half of -40 dB is -20 dB, a
    // tenth of the level, where a blend of linear gains would still be at about half.
    EXPECT_NEAR(Listen(0.05f).Level(440), kToneLevel / 10, 0.002f);
    RunFor(1);
    EXPECT_NEAR(Listen().Level(440), kToneLevel / 100, 0.0002f);
    EXPECT_EQ(mixer->GetParameter("SFXVol"), 0);

    mixer->SetParameter("SFXVol", -80);
    // The exposed volume and the snapshot both count: the full snapshot applies at once, yet -80
    // on the parameter keeps the sound silent until it is set back to 0.
    full.TransitionTo(0);
    EXPECT_EQ(Listen().Peak(), 0);
    mixer->SetParameter("SFXVol", 0);
    EXPECT_NEAR(Listen().Level(440), kToneLevel, kClose);
    EXPECT_FALSE(mixer->SetParameter("Unknown", 0));
}

TEST_F(AudioSourceTest, AMissingOrBrokenClipLogsOnceAndPlaysNothing) {
    const TemporaryFolder folder;
    const std::string good = *Files::Read(Files::ContentPath("sound/effects/button.ogg"));
    Files::WriteAtomically(folder.Path().string() + "/cut.ogg", good.substr(0, 100));
    Files::WriteAtomically(folder.Path().string() + "/text.ogg", "not a sound");
    for (const char* file : {"/missing.ogg", "/cut.ogg", "/text.ogg"}) {
        const auto clip = AudioClip::FromFile(folder.Path().string() + file);
        source.clip = clip.get();
        source.Play();
        // The second attempt adds no error: the list below must hold exactly one, which names the
        // file.
        source.Play();
        EXPECT_FALSE(source.IsPlaying());
        EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr(file)));
    }
}

TEST_F(AudioSourceTest, AnUnloadedClipPlaysOnAndLoadsAgain) {
    source.clip = Content::FindAsset<AudioClip>("effects/laser_fire");
    source.Play();
    // The voice that is already playing has to outlast the clip's samples, and the next Play has
    // to load them again.
    source.clip->Unload();
    EXPECT_FALSE(source.clip->IsLoaded());
    EXPECT_GT(Listen().Peak(), 0.05f);
    source.Play();
    EXPECT_TRUE(source.clip->IsLoaded());
    EXPECT_GT(Listen().Peak(), 0.05f);
}

}  // namespace
}  // namespace vmag
