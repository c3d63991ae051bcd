/*
 * Plays one clip on a source lent by the provider. Play supplies default properties and an empty
 * context, while a cue calls PlayInternal with its own context, so that the source joins the cue's
 * play. The source is remembered afterwards for Unload and for the 3D test in the header.
 */
#include "packages/sound/SoundClip.h"

#include "packages/sound/OwnedAudioSource.h"
#include "packages/sound/SoundPlaybackContext.h"
#include "packages/sound/SoundProperties.h"

namespace vmag {

REGISTER_TYPE(SoundClip);

void SoundClip::Describe(Type<SoundClip>& type) {
    type.Field("m_audioClip", &SoundClip::m_audioClip).Required();
    type.Field("m_loop", &SoundClip::m_loop);
}

Playback SoundClip::Play(Ref<IAudioSourceProvider> provider, Vec3 position) {
    const SoundProperties defaults;
    Playback context;
    PlayInternal(provider, position, context, &defaults, 0);
    return context;
}

void SoundClip::PlayInternal(Ref<IAudioSourceProvider> provider, Vec3 position, Playback& parentContext,
                             const SoundProperties* parentSoundProperties, float delay) {
    if (!provider) return Log::Warning("Audio source provider is null. ({})", name);
    OwnedAudioSource* source = provider->GetAudioSource();
    if (!source) return Log::Warning("Could not get an audio source from provider ({})", name);

    // Made only once a source is found, so a direct play that fails returns an empty handle.
    if (!parentContext) parentContext = std::make_shared<SoundPlaybackContext>(provider);
    parentContext->AddSource(*source);
    m_source = source->Source();
    m_source->loop = m_loop;
    m_source->clip = m_audioClip;
    source->UpdatePosition(position);
    source->SetupParametersForPlay(parentSoundProperties);
    m_source->PlayDelayed(delay);
}

void SoundClip::Load() {
    if (m_audioClip) m_audioClip->Load();
}

void SoundClip::Unload() {
    if (!m_audioClip || !m_audioClip->IsLoaded()) return;
    // The source may have been lent to another sound since, so it is stopped only while it still
    // holds this clip.
    if (m_source && m_source->clip == m_audioClip) m_source->Stop();
    m_audioClip->Unload();
}

}  // namespace vmag
