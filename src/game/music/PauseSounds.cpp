/*
 * Quietens sounds in two ways: one component copies the saved effects switch to a source's mute
 * flag, the other stops a sound trigger when a pause is announced.
 */
#include "game/music/PauseSounds.h"

#include "engine/audio/AudioSource.h"
#include "engine/platform/Preferences.h"
#include "game/hud/PausePanel.h"
#include "packages/sound/SoundCueTrigger.h"

namespace vmag {

REGISTER_TYPE(AudioSourceMuteControl);
REGISTER_TYPE(SoundCueOnPauseListener);

void AudioSourceMuteControl::Describe(Type<AudioSourceMuteControl>& type) {
    type.Field("aSource", &AudioSourceMuteControl::aSource);
}

void AudioSourceMuteControl::OnEnable() {
    if (!aSource) aSource = Get<AudioSource>();
    ApplyMute();
}

// Within a level the switch can only change on the pause panel.
void AudioSourceMuteControl::OnFrame() {
    if (PausePanel::Instance && PausePanel::Instance->IsOpen) ApplyMute();
}

void AudioSourceMuteControl::ApplyMute() {
    // A switch that was never saved reads as 0 and mutes, until SoundSettings::IsSFXOn has saved
    // it as on.
    aSource->mute = Preferences::GetInt("SFXEnabled", 0) == 0;
}

void SoundCueOnPauseListener::OnStart() {
    m_soundCueTrigger = Get<SoundCueTrigger>();
    PausePanel::OnPause.Subscribe(this, &SoundCueOnPauseListener::OnPaused);
}

void SoundCueOnPauseListener::OnPaused(bool isPaused) {
    // Resuming doesn't start the trigger again.
    if (isPaused) m_soundCueTrigger->Stop();
}

}  // namespace vmag
