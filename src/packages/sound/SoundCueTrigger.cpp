/*
 * Connects triggers to the sounds they play. SoundTrigger decides when, and calls PlayInternal;
 * the classes here choose the sound, the provider and the position, then Hold the returned context
 * so that Stop and HandleFrame can reach the play later.
 */
#include "packages/sound/SoundCueTrigger.h"

#include "packages/sound/AudioManager.h"
#include "packages/sound/SingleAudioSource.h"
#include "packages/sound/SoundPlaybackContext.h"

namespace vmag {

REGISTER_TYPE(SoundCueTrigger);
REGISTER_TYPE(SoundCueTriggerBank);

void ManagedSoundTrigger::Stop() {
    if (!m_playbackContext) return;
    // A paused loop must stop too, or it would come back with the pool and never end.
    if (m_playbackContext->IsPlaying() || m_playbackContext->IsPaused())
        std::exchange(m_playbackContext, {})->StopPlayback();
}

void ManagedSoundTrigger::HandleEnable() {
    m_audioManager = AudioManager::Instance();
    // Set before the base handler runs, because Play does nothing without a runner.
    m_routineRunner = m_audioManager;
    SoundTrigger::HandleEnable();
}

void SoundCueTrigger::Describe(Type<SoundCueTrigger>& type) {
    type.Base<SoundTrigger>();
    type.Field("m_sound", &SoundCueTrigger::m_sound);
    type.Field("m_soundPositionSource", &SoundCueTrigger::m_soundPositionSource);
}

void SoundCueTrigger::HandleWake() {
    m_audioSourceProvider = Get<SingleAudioSource>();
    SoundTrigger::HandleWake();
}

void SoundCueTrigger::HandleFrame() {
    SoundTrigger::HandleFrame();
    if (m_playbackContext && m_sound && m_sound->PlaysIn3DSpace()) m_playbackContext->UpdatePosition(EmitterPosition());
}

void SoundCueTrigger::PlayInternal() {
    if (m_sound) Hold(m_sound->Play(m_audioSourceProvider ? m_audioSourceProvider : m_audioManager, EmitterPosition()));
}

void SoundCueTriggerBank::Describe(Type<SoundCueTriggerBank>& type) {
    type.Base<SoundTrigger>();
    type.Field("m_sounds", &SoundCueTriggerBank::m_sounds);
    type.Operation<void, SoundCueTriggerBank, std::string_view>("PlayNamed", &SoundCueTriggerBank::Play);
}

void SoundCueTriggerBank::Play(std::string_view sound) {
    // Kept in a member because Play may only start a delayed routine, and PlayInternal reads the
    // choice when that is due. Another name asked for meanwhile replaces it, and an unknown one
    // clears it. A plain Play repeats the last choice.
    m_selectedSound = FindInSoundBank(m_sounds, sound);
    if (m_selectedSound) Play();
}

void SoundCueTriggerBank::PlayInternal() {
    if (m_selectedSound) Hold(m_selectedSound->Play(m_audioManager, Position()));
}

Ref<ISound> FindInSoundBank(const std::vector<Ref<ISound>>& sounds, std::string_view name) {
    for (const auto& sound : sounds) {
        // The slash keeps "hit" from matching "sounds/bighit".
        if (sound && (sound->name == name || sound->name.ends_with(fmt::format("/{}", name)))) return sound;
    }
    return {};
}

}  // namespace vmag
