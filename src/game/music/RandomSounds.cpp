/*
 * Varies sounds by chance, by drawing a cue from a bank, shifting a source's pitch or drawing a
 * clip. The two components that work on an audio source leave it unplayed while it is muted.
 */
#include "game/music/RandomSounds.h"

#include "packages/sound/SoundProperties.h"

namespace vmag {

REGISTER_TYPE(SoundCueTriggerBankRandomSelector);
REGISTER_TYPE(SoundRandomizer);
REGISTER_TYPE(PlayRandomSound);

void SoundCueTriggerBankRandomSelector::Describe(Type<SoundCueTriggerBankRandomSelector>& type) {
    using Self = SoundCueTriggerBankRandomSelector;
    type.Base<SoundCueTrigger>();
    type.Field("m_sounds", &Self::m_sounds);
    // The template arguments pick the overload that takes a name.
    type.Operation<void, Self, std::string_view>("PlayNamed", &Self::Play);
}

void SoundCueTriggerBankRandomSelector::Play(std::string_view sound) {
    if (FindInSoundBank(m_sounds, sound)) Play();
}

void SoundCueTriggerBankRandomSelector::PlayInternal() {
    // An empty bank has nothing to draw from.
    if (m_sounds.empty()) return;
    Hold(PlaySound(m_sounds[SoundRandom().Range(0, Count(m_sounds))], Position()));
}

void SoundRandomizer::Describe(Type<SoundRandomizer>& type) {
    type.Field("audioSource", &SoundRandomizer::audioSource);
    type.Field("randomPercentUp", &SoundRandomizer::randomPercentUp);
    type.Field("randomPercentDown", &SoundRandomizer::randomPercentDown);
    type.Field("OnWake", &SoundRandomizer::onWake);
    type.Field("PlayAsWell", &SoundRandomizer::PlayAsWell);
}

void SoundRandomizer::OnWake() {
    // The flag lets either waking or the start shift the pitch, not both, since a second shift
    // would multiply the first.
    if (!onWake || !audioSource) return;
    ShiftPitch();
    if (PlayAsWell && !audioSource->mute) audioSource->Play();
}

void SoundRandomizer::OnStart() {
    if (!onWake && audioSource) ShiftPitch();
}

void SoundRandomizer::ShiftPitch() {
    // Multiplies the source's own pitch: with 20 down and 10 up, the factor lies between 0.8 and
    // 1.1.
    audioSource->pitch *= 1 + SoundRandom().Range(-randomPercentDown / 100, randomPercentUp / 100);
}

void PlayRandomSound::Describe(Type<PlayRandomSound>& type) {
    type.Field("aSource", &PlayRandomSound::aSource);
    type.Field("Sounds", &PlayRandomSound::Sounds);
    type.Field("OnWake", &PlayRandomSound::onWake);
}

void PlayRandomSound::OnEnable() {
    if (!aSource) aSource = Get<AudioSource>();
    if (!onWake || Sounds.empty() || aSource->mute) return;
    aSource->clip = Sounds[SoundRandom().Range(0, Count(Sounds))];
    aSource->Play();
}

}  // namespace vmag
