/*
 * Controls one play as a tree: a call acts on the context's own sources and, for volume and
 * stopping, passes on to the children. Fades run as routines on the provider and move
 * m_volumePercentage between 0 and 1, writing the volume at each step. Sources are held as plain
 * pointers and know their context only weakly, so neither side keeps the other alive.
 */
#include "packages/sound/SoundPlaybackContext.h"

#include "packages/sound/OwnedAudioSource.h"
#include "packages/sound/SoundProperties.h"

namespace vmag {

bool SoundPlaybackContext::IsPlaying() const {
    return std::ranges::any_of(m_retriggerHandles, [](const IRoutineHandle& handle) { return handle->IsRunning(); }) ||
           std::ranges::any_of(m_sources, &OwnedAudioSource::IsPlaying) ||
           std::ranges::any_of(m_children, &SoundPlaybackContext::IsPlaying);
}

bool SoundPlaybackContext::IsPaused() const {
    return std::ranges::any_of(m_sources, &OwnedAudioSource::IsPaused) ||
           std::ranges::any_of(m_children, &SoundPlaybackContext::IsPaused);
}

void SoundPlaybackContext::StopPlayback() {
    // Left running, a fade-in would pull the volume up against the fade-out.
    StopFadeIn();
    if (!m_audioProvider || m_fadeOutTime <= 0) return StopSources();
    m_audioProvider->StartRoutine(Fade(shared_from_this(), m_fadeOutTime, /*fadeIn=*/false));
}

void SoundPlaybackContext::StopSources() {
    for (OwnedAudioSource* source : m_sources) {
        if (source->Source()) source->Source()->Stop();
    }
    // Children are not initialised and have no fade-out time, so this stops them at once, after
    // any fade of the outermost context.
    for (const Playback& child : m_children) child->StopPlayback();
    for (const IRoutineHandle& handle : std::exchange(m_retriggerHandles, {})) {
        if (m_audioProvider) m_audioProvider->StopRoutine(handle);
    }
}

void SoundPlaybackContext::SetVolume(float volume) {
    m_volume = volume;
    UpdateVolumePercentage(1);
}

void SoundPlaybackContext::UpdateVolumePercentage(float parentVolumePercent) {
    // The product goes down the tree. A volume of 0.8 at half fade gives 0.4, and a child whose
    // own volume is 1 plays at 0.4 too.
    const float volume = m_volume * parentVolumePercent;
    for (OwnedAudioSource* source : m_sources) source->Source()->volume = volume;
    for (const Playback& child : m_children) child->UpdateVolumePercentage(volume);
}

void SoundPlaybackContext::SetPitch(float pitch) {
    for (OwnedAudioSource* source : m_sources) source->Source()->pitch = pitch;
}

void SoundPlaybackContext::UpdatePosition(Vec3 newPosition) {
    for (OwnedAudioSource* source : m_sources) source->UpdatePosition(newPosition);
}

// The context must be owned by a shared pointer, since the fade takes shared_from_this. The volume
// is drawn before the fade starts, so the fade climbs towards the drawn value.
void SoundPlaybackContext::Initialise(const SoundProperties& property) {
    m_fadeOutTime = property.m_fadeOutTime;
    m_volume = property.m_volume.GetRandomValue(&SoundRandom());
    StopFadeIn();
    if (m_audioProvider && property.m_fadeInTime > 0) {
        m_fadeInHandle =
            m_audioProvider->StartRoutine(Fade(shared_from_this(), property.m_fadeInTime, /*fadeIn=*/true));
    }
}

void SoundPlaybackContext::AddSource(OwnedAudioSource& source) {
    if (Contains(m_sources, &source)) return;
    source.AddOwnership(weak_from_this());
    m_sources.push_back(&source);
}

void SoundPlaybackContext::RemoveSource(OwnedAudioSource& source) {
    Remove(m_sources, &source);
}

// Finished children are dropped here so that the list does not grow as long as the loop runs.
// Paused ones stay, so that a later stop still reaches them.
void SoundPlaybackContext::AddChildContext(Playback childContext) {
    // A continuous cue adds a child at every replay.
    std::erase_if(m_children, [](const Playback& child) { return !child->IsPlaying() && !child->IsPaused(); });
    m_children.push_back(std::move(childContext));
}

void SoundPlaybackContext::AddRetriggerRoutine(IRoutineHandle handle) {
    if (handle) m_retriggerHandles.push_back(std::move(handle));
}

Routine SoundPlaybackContext::Fade(Playback context, float fadeTime, bool fadeIn) {
    const float end = fadeIn ? 1 : 0;
    if (fadeIn) context->SetPercentage(0);
    // The exact comparison relies on MoveTowards landing on the end value. A fade time of 2 s and
    // a frame of 0.1 s give steps of 0.05; a fade-out that begins at 0.4 takes 0.8 s. Both callers
    // make sure that fadeTime is above 0.
    while (context->m_volumePercentage != end) {
        co_await NextFrame();
        context->SetPercentage(MoveTowards(context->m_volumePercentage, end, Clock::Delta() / fadeTime));
    }
    if (!fadeIn) context->StopSources();
}

void SoundPlaybackContext::SetPercentage(float percentage) {
    m_volumePercentage = percentage;
    UpdateVolumePercentage(percentage);
}

void SoundPlaybackContext::StopFadeIn() {
    if (m_fadeInHandle && m_audioProvider) m_audioProvider->StopRoutine(m_fadeInHandle);
    m_fadeInHandle.reset();
}

}  // namespace vmag
