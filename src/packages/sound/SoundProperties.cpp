/*
 * Combines and checks the settings of cues, and owns the random generator that sound code draws
 * from. A nested cue's properties pass through SourceSettings and then InheritProperties before
 * they reach a source.
 */
#include "packages/sound/SoundProperties.h"

namespace vmag {
namespace {

constexpr RangedNumberRangeAttribute kVolumeLimits{0, 1};
constexpr RangedNumberRangeAttribute kPitchLimits{-3, 3};

// Lower and upper ends are multiplied separately: 0.5..1 scaled by 0.5..0.8 gives 0.25..0.8.
// Rising ranges without negative numbers stay rising.
void Scale(RangedFloat& range, const RangedFloat& factor) {
    range.m_min *= factor.m_min;
    range.m_max *= factor.m_max;
}

}  // namespace

RandomGenerator& SoundRandom() {
    // Built on the first call, so it is ready whichever caller comes first.
    static RandomGenerator generator("sound");
    return generator;
}

void SoundProperties::Describe(Type<SoundProperties>& type) {
    type.Field("m_volume", &SoundProperties::m_volume);
    type.Field("m_pitch", &SoundProperties::m_pitch);
    type.Field("m_priority", &SoundProperties::m_priority);
    type.Field("m_spatialBlend", &SoundProperties::m_spatialBlend);
    type.Field("m_stereoPan", &SoundProperties::m_stereoPan);
    type.Field("m_audioMixerGroup", &SoundProperties::m_audioMixerGroup);
    type.Field("m_minRepeatTime", &SoundProperties::m_minRepeatTime);
    type.Field("m_fadeInTime", &SoundProperties::m_fadeInTime);
    type.Field("m_fadeOutTime", &SoundProperties::m_fadeOutTime);
    type.Field("m_throttle", &SoundProperties::m_throttle);
    type.Field("m_throttleType", &SoundProperties::m_throttleType);
    type.Field("m_dopplerLevel", &SoundProperties::m_dopplerLevel);
    type.Field("m_spread", &SoundProperties::m_spread);
    type.Field("m_volumeRolloff", &SoundProperties::m_volumeRolloff);
    type.Field("m_minDistance", &SoundProperties::m_minDistance);
    type.Field("m_maxDistance", &SoundProperties::m_maxDistance);
}

// Adds a message for each limit that is broken instead of stopping at the first, so one check can
// report several.
void SoundProperties::CheckLimits(Problems& problems) const {
    if (!m_audioMixerGroup) problems.push_back("it has no mixer group, so it would escape the mute");
    if (!kVolumeLimits.Allows(m_volume)) problems.push_back("m_volume must be a rising range within 0..1");
    if (!kPitchLimits.Allows(m_pitch)) problems.push_back("m_pitch must be a rising range within -3..3");
}

SoundProperties SoundProperties::SourceSettings() const {
    const SoundProperties defaults;
    // Starts from a full copy, so a newly added field reaches the sources unless it is reset
    // below.
    SoundProperties copy = *this;
    copy.m_minRepeatTime = defaults.m_minRepeatTime;
    copy.m_fadeInTime = defaults.m_fadeInTime;
    copy.m_fadeOutTime = defaults.m_fadeOutTime;
    copy.m_throttle = defaults.m_throttle;
    copy.m_throttleType = defaults.m_throttleType;
    return copy;
}

// Volume and pitch remain ranges here and are not drawn yet. The mixer group is replaced even when
// the parent has none. Other fields, such as the spatial blend, stay the nested cue's own.
void SoundProperties::InheritProperties(const SoundProperties& parentProperties) {
    Scale(m_volume, parentProperties.m_volume);
    Scale(m_pitch, parentProperties.m_pitch);
    m_audioMixerGroup = parentProperties.m_audioMixerGroup;
}

}  // namespace vmag
