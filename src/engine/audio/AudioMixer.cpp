/*
 * Works out how loud each mixer group is. A group has two levels in decibels: its own volume,
 * which the game can set through an exposed name, and a snapshot level that blends over time. Gain
 * adds the two, turns them into a factor and multiplies it by the parents' factors. Nothing here
 * needs a frame update, because a blend is worked out from the clock when asked for.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/core/Clock.h"
#include "engine/core/Lists.h"
#include "engine/core/Type.h"

namespace vmag {

REGISTER_TYPE(AudioMixerGroup);
REGISTER_TYPE(AudioMixer);
REGISTER_TYPE(AudioMixerSnapshot);

void AudioMixerGroup::Describe(Type<AudioMixerGroup>& type) {
    type.Field("parent", &AudioMixerGroup::parent);
    type.Field("volume", &AudioMixerGroup::volume);
    type.Field("exposedAs", &AudioMixerGroup::exposedAs);
    type.Property("gain", &AudioMixerGroup::Gain);
    type.Rule(&AudioMixerGroup::CheckParents);
}

float AudioMixerGroup::Gain() const {
    const float decibels = volume + SnapshotVolume();
    // The cutoff applies to this group's own sum: -50 and a snapshot's -30 make -80, so the result
    // is 0, and so is that of the groups below.
    if (decibels <= kSilence) return 0;
    // Adding decibels is multiplying factors: -20 gives 0.1, and under a parent at 0.5 that makes
    // 0.05. The recursion relies on parents without a circle.
    return std::pow(10.f, decibels / 20) * (parent ? parent->Gain() : 1);
}

float AudioMixerGroup::SnapshotVolume() const {
    const auto elapsed = static_cast<float>(Clock::PreciseRealTime() - m_blendStart);
    return Lerp(m_blendFrom, m_blendTo, Ratio(elapsed, m_blendSeconds, 1));
}

void AudioMixerGroup::BlendTo(float target, float seconds) {
    // Read before the other fields change, as it depends on them all. A blend that interrupts
    // another thus starts from the present level and does not jump.
    m_blendFrom = SnapshotVolume();
    m_blendTo = target;
    m_blendStart = Clock::PreciseRealTime();
    m_blendSeconds = std::max(seconds, 0.f);
}

void AudioMixerGroup::CheckParents(Problems& problems) const {
    std::vector<Ref<AudioMixerGroup>> seen;
    for (Ref<AudioMixerGroup> group = parent; group; group = group->parent) {
        // Comparing with this group alone would not do: it may hang below a circle that it is no
        // part of, and the walk would never end.
        if (Contains(seen, group)) return problems.push_back("its parents form a circle");
        seen.push_back(group);
    }
}

void AudioMixer::Describe(Type<AudioMixer>& type) {
    type.Field("groups", &AudioMixer::groups);
    type.Operation("SetParameter", &AudioMixer::SetParameter);
}

std::optional<float> AudioMixer::GetParameter(std::string_view parameter) const {
    const auto group = FindExposed(parameter);
    return group ? std::optional(group->volume) : std::nullopt;
}

bool AudioMixer::SetParameter(std::string_view parameter, float volume) {
    const auto group = FindExposed(parameter);
    if (group) group->volume = volume;
    return static_cast<bool>(group);
}

Ref<AudioMixerGroup> AudioMixer::FindExposed(std::string_view parameter) const {
    for (const auto& group : groups) {
        // Groups that expose nothing have an empty name, which an empty parameter would otherwise
        // match. Of two groups with the same name, the first is taken.
        if (!parameter.empty() && group->exposedAs == parameter) return group;
    }
    return {};
}

void AudioMixerSnapshot::Level::Describe(Type<Level>& type) {
    type.Field("group", &Level::group).Required();
    type.Field("volume", &Level::volume);
}

void AudioMixerSnapshot::Describe(Type<AudioMixerSnapshot>& type) {
    type.Field("mixer", &AudioMixerSnapshot::mixer).Required();
    type.Field("levels", &AudioMixerSnapshot::levels);
}

void AudioMixerSnapshot::TransitionTo(float seconds) const {
    // Goes through the mixer's groups, not the levels, so that what an earlier snapshot set is
    // blended away too.
    for (const auto& group : mixer->groups) {
        const auto level = std::ranges::find(levels, group, &Level::group);
        group->BlendTo(level == levels.end() ? 0 : level->volume, seconds);
    }
}

}  // namespace vmag
