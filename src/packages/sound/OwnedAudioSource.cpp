/*
 * Lends a source to plays and sets it up for each sound. The plays are held by weak pointers, so
 * being listed here keeps none of them alive, while each can still be told when the source is
 * taken away.
 */
#include "packages/sound/OwnedAudioSource.h"

#include "packages/sound/SoundPlaybackContext.h"
#include "packages/sound/SoundProperties.h"

namespace vmag {

void OwnedAudioSource::AddOwnership(std::weak_ptr<SoundPlaybackContext> context) {
    // A source that is never released would otherwise keep an entry for every play it ever had.
    std::erase_if(m_contexts, [](const auto& owner) { return owner.expired(); });
    m_contexts.push_back(std::move(context));
    // A volume set after this does not show in TargetVolume, so the source should be set up first.
    m_targetVolume = m_source->volume;
}

void OwnedAudioSource::RemoveAllOwnership() {
    for (const auto& owner : m_contexts) {
        // A play that has already ended cannot be locked and is passed over.
        if (const auto context = owner.lock()) context->RemoveSource(*this);
    }
    m_contexts.clear();
}

void OwnedAudioSource::SetupParametersForPlay(const SoundProperties* props) {
    if (!props) return;
    AudioSource& source = *m_source;
    source.group = props->m_audioMixerGroup;
    source.priority = props->m_priority;
    source.dopplerLevel = props->m_dopplerLevel;
    source.spread = props->m_spread;
    source.stereoPan = props->m_stereoPan;
    source.spatialBlend = props->m_spatialBlend;
    // Pitch and volume are drawn anew for each play, so repeats of one sound can differ.
    if (!KeepAudioSourcePitchProperty) source.pitch = props->m_pitch.GetRandomValue(&SoundRandom());
    if (!KeepAudioSourceVolumeProperty) source.volume = props->m_volume.GetRandomValue(&SoundRandom());
    // The rolloff settings come last, so that this return skips nothing else.
    if (KeepAudioSourceRolloffProperties) return;
    source.rolloff = props->m_volumeRolloff;
    source.minDistance = props->m_minDistance;
    source.maxDistance = props->m_maxDistance;
}

void OwnedAudioSource::UpdatePosition(Vec3 position) {
    if (m_source) m_source->SetPosition(position);
}

}  // namespace vmag
