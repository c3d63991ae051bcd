/*
 * Builds sound triggers from content text in a stepped scene and judges them by the audio
 * manager's sources. Enabling, clicking or destroying an object starts a play, frames move delays
 * and intervals on, and the tests then count or locate what still sounds. The fixture builds the
 * manager ahead of the test body, so it exists before the first trigger.
 */
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "packages/sound/AudioManager.h"
#include "packages/sound/SoundCueTrigger.h"
#include "packages/sound/SoundEmitterPath.h"
#include "support/SceneTest.h"

namespace vmag {
namespace {

class SoundTriggerTest : public SceneTest {
public:
    // Its sound loops, so the voices in use count the plays that were not stopped.
    SoundCueTrigger& Trigger(const std::string& fields) {
        // Doubled braces are fmt's escape for single ones, so the caller's fields land in the same
        // map as m_sound.
        return BuildWith<SoundCueTrigger>(
            fmt::format("{{m_sound: {{type: SoundClip, m_audioClip: effects/hit, m_loop: true}}, {}}}", fields));
    }
    int64_t Playing() const {
        return std::ranges::count_if(manager.GetAllAudioSources(), &OwnedAudioSource::IsPlaying);
    }

    AudioManager& manager = BuildWith<AudioManager>();
};

TEST_F(SoundTriggerTest, PlaysAndStopsWithItsObjectEvenWhilePaused) {
    Object& object = Trigger("m_playEvent: Enable, m_stopEvent: Disable").Owner();
    EXPECT_EQ(Playing(), 1);
    manager.PauseAudio(true);
    // The stop arrives while audio is paused; the count after resuming shows that it was not lost.
    object.SetActive(false);
    manager.PauseAudio(false);
    EXPECT_EQ(Playing(), 0);
}

TEST_F(SoundTriggerTest, ADelayedPlayIsDroppedUncountedWhenTheObjectHasGoneInactive) {
    Object& object = Trigger("m_playEvent: Enable, m_startDelay: 1, m_ignoreFirst: true").Owner();
    // The first pass drops the play begun at building, then ignores the next one as the first,
    // giving 0. Had the dropped play counted as the first, this pass would give 1. The second pass
    // plays.
    for (const int expected : {0, 1}) {
        object.SetActive(false);
        RunFor(1.1f);
        object.SetActive(true);
        RunFor(1.1f);
        EXPECT_EQ(Playing(), expected);
    }
}

TEST_F(SoundTriggerTest, ASoundOutlivesItsObject) {
    const Ref<SoundCueTrigger> once = Trigger("m_playEvent: Start, m_destroyObjectOnPlay: true");
    Destroy(Trigger("m_playEvent: Destroy").Owner());
    Step();
    EXPECT_FALSE(once);
    EXPECT_EQ(Playing(), 2);
}

TEST_F(SoundTriggerTest, IntervalsCountGameTime) {
    // Plays fall at about 1, 2 and 3 seconds; the later run at scale 0 adds none.
    Trigger("m_playEvent: Update, m_updatePlayInterval: [1, 1]");
    RunFor(3.5f);
    Clock::SetScale(0);
    RunFor(3);
    EXPECT_EQ(Playing(), 3);
}

TEST_F(SoundTriggerTest, AButtonThatClosesItsOwnPanelIsStillHeard) {
    Object& object = Build(R"(
components:
  UiRect: {}
  Button: {onClick: [{call: Object.SetActive, with: false}]}
  SoundCueTrigger: {m_sound: sounds/button, m_playEvent: ButtonClick})");
    Step();
    object.Get<Button>()->Click();
    EXPECT_FALSE(object.IsActive());
    EXPECT_EQ(Playing(), 1);
}

TEST_F(SoundTriggerTest, ABankPlaysByName) {
    auto& bank = BuildWith<SoundCueTriggerBank>("{m_sounds: [sounds/button, sounds/mail]}");
    bank.Play("absent");
    EXPECT_EQ(Playing(), 0);
    bank.Play("mail");
    EXPECT_EQ(manager.GetAllAudioSources()[0].Source()->clip->name, "effects/mail");
}

TEST_F(SoundTriggerTest, APlacedSoundFollowsThePathPointNearestTheListener) {
    auto& ears = BuildWith<AudioListener>();
    Build(R"(
components: {SoundEmitterPath: {Waypoints: [[-50, 9, 0], [0, 0, 0], [10, 0, 0]]}}
children:
  - components:
      SoundCueTrigger:
        m_playEvent: Enable
        m_sound:
          type: SoundCue
          m_soundProperties: {m_spatialBlend: 1, m_audioMixerGroup: mixer/effects}
          m_elements: [effects/roar])");
    // At x = 15 the sound stops at the path's end, 10. At x = -3 it is expected on the waypoint at
    // the origin, although the long first segment passes closer to the listener.
    for (const auto& [x, expected] : {std::pair(4.f, 4.f), {15.f, 10.f}, {-3.f, 0.f}}) {
        ears.SetPosition({x, 3, 0});
        Step(2);
        EXPECT_EQ(manager.GetAllAudioSources()[0].Source()->Position(), Vec3(expected, 0, 0));
    }
}

}  // namespace
}  // namespace vmag
