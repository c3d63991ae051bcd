#pragma once

#include "engine/audio/AudioSource.h"
#include "packages/sound/Ranges.h"

namespace vmag {

// What all sounds draw from, so that they never change the course of play.
RandomGenerator& SoundRandom();

// What a cue does when as many of its plays sound as it allows.
enum class ThrottleType { KillOldest, DoNotPlay };

// How a cue sounds, and how often it may. Each play draws its volume and pitch.
struct SoundProperties {
    RangedFloat m_volume{1, 1};
    RangedFloat m_pitch{1, 1};
    int m_priority = 128;
    float m_spatialBlend = 0;
    float m_stereoPan = 0;
    Ref<AudioMixerGroup> m_audioMixerGroup;
    // In real time; the fades are in game time.
    float m_minRepeatTime = 0.1f;
    float m_fadeInTime = 0;
    float m_fadeOutTime = 0;
    // The most plays that may sound at once; 0 is no limit.
    int m_throttle = 0;
    ThrottleType m_throttleType = ThrottleType::DoNotPlay;
    float m_dopplerLevel = 1;
    float m_spread = 0;
    AudioRolloff m_volumeRolloff = AudioRolloff::Logarithmic;
    float m_minDistance = 1;
    float m_maxDistance = 500;

    // A copy of what applies to a source. The repeat time, fades and throttle are the defaults.
    SoundProperties SourceSettings() const;
    // Scales volume and pitch by the parent's, and takes its mixer group.
    void InheritProperties(const SoundProperties& parentProperties);

    void CheckLimits(Problems& problems) const;
    static void Describe(Type<SoundProperties>& type);
};

}  // namespace vmag
