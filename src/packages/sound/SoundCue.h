#pragma once

#include <limits>

#include "packages/sound/ISound.h"
#include "packages/sound/SoundProperties.h"

namespace vmag {

struct SoundCueElement {
    Ref<ISound> m_sound;
    // Against its siblings, in a random pick.
    int m_weighting = 1;
    float m_chanceToPlay = 1;
    // Leaves out the cue's properties: a nested cue uses its own, a clip the defaults in the cue's mixer group.
    bool m_ignoreParentProperties = false;
    RangedFloat m_delay;

    static void Describe(Type<SoundCueElement>& type);
};

// Decides which of its elements play, how often, and how many at once. All who play a cue share that state.
class SoundCue : public ISound {
public:
    enum class PlaybackType { Random, Sequential, SequentialRepeatLast, PlayAll };
    // With PlayAll, Continuous replays the elements that do not loop until the play is stopped.
    enum class PlaybackMode { Step, Continuous };
    static constexpr float kNever = std::numeric_limits<float>::lowest();

    SoundProperties m_soundProperties;
    PlaybackType m_playbackType = PlaybackType::Random;
    // How many of the latest random picks are avoided.
    int m_randomHistoryLength = 0;
    // Real seconds without a play after which a sequence starts over; 0 is never.
    float m_sequenceResetDelay = 0;
    PlaybackMode m_playbackMode = PlaybackMode::Step;
    std::vector<SoundCueElement> m_elements;
    float LastPlayTime = kNever;

    Playback Play(Ref<IAudioSourceProvider> provider, Vec3 position) override;
    void Load() override;
    void Unload() override;
    void PlayInternal(Ref<IAudioSourceProvider> provider, Vec3 position, Playback& parentContext,
                      const SoundProperties* parentSoundProperties, float delay) override;
    bool IsLoopOrContinuous() const override;
    bool PlaysIn3DSpace() const override { return m_soundProperties.m_spatialBlend > 0; }

    static float CurrentTime() { return Clock::RealTime(); }
    void ResetState() { LastPlayTime = kNever; }
    SoundProperties CreateAggregateSoundProperties(const SoundProperties* parentSoundProperties) const;

    static void Describe(Type<SoundCue>& type);

private:
    // What the elements of one play have in common.
    struct Request {
        Ref<IAudioSourceProvider> provider;
        Vec3 position;
        Playback context;
        SoundProperties properties;
        float delay;
    };

    bool MakeRoom();
    int PickRandom();
    int PickNext();
    void PlayElement(const SoundCueElement& element, Request request) const;
    static void StartElement(const SoundCueElement& element, Request& request);
    static Routine Replay(SoundCueElement element, Request request);
    void Check(Problems& problems) const;

    int m_lastPlayedIndex = -1;
    std::vector<int> m_randomPicks;
    // A ring of the latest picks, with -1 for an empty slot.
    std::vector<int> m_randomHistory;
    int m_randomHistoryCursor = 0;
    // Oldest first.
    std::vector<Playback> m_playingInstances;
};

}  // namespace vmag
