#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

// Volumes here are in decibels.
namespace vmag {

// A bus that sources play into. Its own volume, the snapshots' share and its parents' all add up.
class AudioMixerGroup : public Asset {
public:
    // At or below this, a group is not heard at all.
    static constexpr float kSilence = -80;

    Ref<AudioMixerGroup> parent;
    float volume = 0;
    // The name of the mixer parameter that stands for `volume`, if any.
    std::string exposedAs;

    // The factor that this group's sounds are scaled by now.
    float Gain() const;

    static void Describe(Type<AudioMixerGroup>& type);

private:
    friend class AudioMixerSnapshot;

    float SnapshotVolume() const;
    void BlendTo(float target, float seconds);
    void CheckParents(std::vector<std::string>& problems) const;

    float m_blendFrom = 0;
    float m_blendTo = 0;
    double m_blendStart = 0;
    float m_blendSeconds = 0;
};

// A set of groups, some of whose volumes the game sets by name.
class AudioMixer : public Asset {
public:
    std::vector<Ref<AudioMixerGroup>> groups;

    // None for a name that no group exposes.
    std::optional<float> GetParameter(std::string_view parameter) const;
    // False for such a name.
    bool SetParameter(std::string_view parameter, float volume);

    static void Describe(Type<AudioMixer>& type);

private:
    Ref<AudioMixerGroup> FindExposed(std::string_view parameter) const;
};

// A balance of a mixer's groups. It leaves their exposed volumes alone, and a group it does not list is at 0.
class AudioMixerSnapshot : public Asset {
public:
    struct Level {
        Ref<AudioMixerGroup> group;
        float volume = 0;

        static void Describe(Type<Level>& type);
    };

    Ref<AudioMixer> mixer;
    std::vector<Level> levels;

    // Blends from the present balance, in real time.
    void TransitionTo(float seconds) const;

    static void Describe(Type<AudioMixerSnapshot>& type);
};

}  // namespace vmag
