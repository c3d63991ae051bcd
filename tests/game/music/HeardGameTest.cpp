/*
 * Plays the shipped game by script and checks what reaches the output, or which sources and mix
 * are active. PeakDuring records a stretch of play and returns its loudest sample, while the other
 * tests look at MusicPlayer, AudioManager and MixManager between scripts. The scripts of a test
 * share one running game, so each begins where the one before it ended.
 */
#include "engine/audio/AudioOutput.h"
#include "game/music/MixManager.h"
#include "game/music/PauseSounds.h"
#include "packages/sound/AudioManager.h"
#include "packages/sound/MusicPlayer.h"
#include "support/PlayedLevelTest.h"
#include "support/SoundTest.h"

namespace vmag {
namespace {

// What comes out of the speakers while the shipped game is played.
class HeardGameTest : public PlayedLevelTest {
public:
    HeardGameTest() { Play("set pref:tutorialCompletedMainMenu 1"); }

    float PeakDuring(const std::string& script) {
        // The first tenth of a second is recorded and thrown away, so sound left over from before
        // the script does not count towards its peak.
        Play("record\nwait 0.1");
        AudioOutput::Current()->TakeRecording();
        Play(script);
        return Heard{AudioOutput::Current()->TakeRecording()}.Peak();
    }

    static constexpr float kAudible = 0.01f;
};

TEST_F(HeardGameTest, WithEffectsOffOnlyTheMusicIsHeardFromMenuToMenu) {
    Play("set pref:SFXEnabled 0");
    StartAsVeteran();
    // The order matters: the pause needs the level of the first stretch, and the restart needs the
    // open pause panel. With music off a stretch must be exactly silent; switching it on
    // afterwards shows that the silence was not a dead output.
    for (const char* stretch : {
             "pilot on\nuntil GameManager.totalKills > 3\npilot off",
             "until PlayerStats.IsChomping == false\nback\nwait 1\nexpect PausePanel.IsOpen == true",
             "call PausePanel.RestartButtonPressed\nwait 2",
             "call PlayerStats.DoDamage 9999 false true\nuntil texts contains \"No thanks\"",
             "play 0 0\nwait 1\ncall GameManager.EndGame true\nuntil texts contains \"Victory\"\nwait 2",
             "load MainMenu\nwait 1\ntap \"Armory\"\nwait 1",
         }) {
        Play("call MusicPlayer.SetMusicEnabled false");
        EXPECT_EQ(PeakDuring(stretch), 0) << stretch;
        Play("call MusicPlayer.SetMusicEnabled true");
        EXPECT_GT(PeakDuring("wait 0.5"), kAudible) << stretch;
    }
}

TEST_F(HeardGameTest, TheMenusMusicFadesIntoTheLevelsEvenOneThatOpensWithCards) {
    for (const int stage : {0, 9}) {
        Play("load MainMenu\nwait 2\nexpect MusicPlayer.clip == \"music/menu\"");
        // Taken before the level starts, because CurrentMusicSource then returns the level's
        // source.
        const Ref<AudioSource> menu = MusicPlayer::Instance()->CurrentMusicSource();
        Play(fmt::format("play {} 0\nwait 0.3\nexpect MusicPlayer.clip == \"music/level\"", stage));
        EXPECT_TRUE(menu->IsPlaying());
        // The quieter of the two is tested, so both must be sounding 0.3 seconds into the change.
        EXPECT_GT(std::min(menu->volume, MusicPlayer::Instance()->CurrentMusicSource()->volume), 0.1f);
        Play("wait 3");
        EXPECT_FALSE(menu->IsPlaying()) << stage;
    }
}

TEST_F(HeardGameTest, ARestartFromThePauseFreesThePausedVoices) {
    StartAsVeteran();
    const auto isPaused = [] {
        return std::ranges::any_of(AudioManager::Instance()->GetAllAudioSources(), &OwnedAudioSource::IsPaused);
    };
    // The start sound is set off right before the pause, so that there is a voice to pause.
    Play("call GameSoundManager.PlayStartLevelSound\nback\nwait 1");
    EXPECT_TRUE(isPaused());
    Play("call PausePanel.RestartButtonPressed\nwait 0.1");
    EXPECT_FALSE(isPaused());
}

TEST_F(HeardGameTest, ANewDeviceGetsTheMusicAndTheMixOfTheScreen) {
    StartAsVeteran();
    MixManager& mix = *MixManager::Instance();
    for (const auto& [script, snapshot] : {std::pair{"wait 0.1", mix.MixSnapshot_GamePlay},
                                           {"back\nwait 0.5", mix.MixSnapshot_LevelUp},
                                           {"load MainMenu\nwait 2", mix.MixSnapshot_MainMenu}}) {
        Play(script);
        const Ref<AudioSource> music = MusicPlayer::Instance()->CurrentMusicSource();
        const float before = music->Time();
        // The wrong mix is set on purpose: the snapshot can match below only if the change of
        // device applied the screen's mix again.
        mix.SetMix_GameOver();
        AudioOutput::DeviceChanged.Raise();
        Play("wait 0.1");
        EXPECT_EQ(MusicPlayer::Instance()->CurrentMusicSource(), music) << script;
        EXPECT_TRUE(music->IsPlaying()) << script;
        // A restarted track would be near zero here, behind the time noted before.
        EXPECT_GT(music->Time(), before) << script;
        EXPECT_EQ(mix.CurrentSnapshot(), snapshot) << script;
    }
}

TEST_F(HeardGameTest, AControlledSourceFollowsTheEffectsSwitchOfThePausePanel) {
    StartAsVeteran();
    Object& object = CreateObject("Hum");
    const AudioSource& source = object.Add<AudioSource>();
    object.Add<AudioSourceMuteControl>();
    EXPECT_FALSE(source.mute);
    // The switch is flipped after the control was added, so the source has to follow a running
    // change and not just the setting it started with.
    Play("back\ncall PausePanel.ToggleSFX\nwait 0.1");
    EXPECT_TRUE(source.mute);
}

}  // namespace
}  // namespace vmag
