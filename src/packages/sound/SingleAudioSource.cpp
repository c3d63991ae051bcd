/*
 * Provides sounds with the one audio source on its own object. Whatever needs the source goes
 * through Initialise, which wraps it on first use and starts a routine that waits for the audio
 * manager. Setting volume or pitch also sets a flag on the wrapper, which keeps later sounds from
 * overwriting the value.
 */
#include "packages/sound/SingleAudioSource.h"

#include "packages/sound/AudioManager.h"

namespace vmag {

REGISTER_TYPE(SingleAudioSource);

void SingleAudioSource::Describe(Type<SingleAudioSource>& type) {
    type.Field("m_keepRolloffProperties", &SingleAudioSource::m_keepRolloffProperties);
    type.Property("Volume", &SingleAudioSource::Volume, &SingleAudioSource::SetVolume);
    type.Property("Pitch", &SingleAudioSource::Pitch, &SingleAudioSource::SetPitch);
    type.Rule(&SingleAudioSource::CheckSource);
}

// Initialise uses the source without a test, so content has to provide one.
void SingleAudioSource::CheckSource(Problems& problems) const {
    if (!Get<AudioSource>()) problems.push_back("it needs an AudioSource on its object");
}

IRoutineHandle SingleAudioSource::StartRoutine(Routine routine) {
    Initialise();
    return Start(std::move(routine));
}

OwnedAudioSource& SingleAudioSource::Source() {
    Initialise();
    return *m_source;
}

void SingleAudioSource::SetVolume(float volume) {
    // SetupParametersForPlay reads this flag, and would otherwise draw a new volume at the next
    // sound.
    Source().KeepAudioSourceVolumeProperty = true;
    Source().Source()->volume = volume;
}

void SingleAudioSource::SetPitch(float pitch) {
    Source().KeepAudioSourcePitchProperty = true;
    Source().Source()->pitch = pitch;
}

void SingleAudioSource::OnPause(bool pause) {
    pause ? Source().Source()->Pause() : Source().Source()->Resume();
}

void SingleAudioSource::Initialise() {
    // Makes later calls do nothing, so there is one wrapper and one FollowManager routine however
    // often the source is asked for.
    if (m_source) return;
    const auto source = Get<AudioSource>();
    source->playOnWake = false;
    // Must come before FollowManager starts, because that calls Source, which would enter
    // Initialise again while m_source is empty.
    m_source.emplace(source);
    m_source->KeepAudioSourceRolloffProperties = m_keepRolloffProperties;
    // Not Start: this must also happen on an object that is inactive now.
    Routines::Start(*this, FollowManager());
}

// The manager may appear later than this object, so it is looked for once a frame. Only then is
// the mute taken from it and the pause event subscribed to.
Routine SingleAudioSource::FollowManager() {
    while (!AudioManager::Instance()) co_await NextFrame();
    AudioManager& manager = *AudioManager::Instance();
    Source().Source()->mute = !manager.IsAudioEnabled();
    manager.OnAudioPaused.Subscribe(this, &SingleAudioSource::OnPause);
}

}  // namespace vmag
