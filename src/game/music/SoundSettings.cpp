/*
 * Keeps two switches in the preferences and turns them into three mixer volumes. Saving and
 * applying are separate steps, and the levels to restore are shared by all callers.
 */
#include "game/music/SoundSettings.h"

#include "engine/audio/AudioMixer.h"
#include "engine/platform/Preferences.h"

namespace vmag {
namespace {

constexpr std::string_view kMusicKey = "MusicEnabled";
constexpr std::string_view kEffectsKey = "SFXEnabled";
// The fields start at the lowest float, far below this, which marks a level not yet read.
constexpr float kNotTakenBelow = -1000;

bool IsOn(std::string_view key) {
    if (!Preferences::Has(key)) Preferences::SetInt(key, 1);
    return Preferences::GetInt(key) == 1;
}

void Switch(AudioMixer& mixer, std::string_view parameter, float& defaultVolume, bool on) {
    // Must precede the write, or silence would be taken for the mixer's own level.
    if (defaultVolume < kNotTakenBelow) defaultVolume = mixer.GetParameter(parameter).value_or(0);
    mixer.SetParameter(parameter, on ? defaultVolume : AudioMixerGroup::kSilence);
}

}  // namespace

bool SoundSettings::IsMusicOn() {
    return IsOn(kMusicKey);
}
bool SoundSettings::IsSFXOn() {
    return IsOn(kEffectsKey);
}
void SoundSettings::SetMusicOn(bool on) {
    Preferences::SetInt(kMusicKey, on);
}
void SoundSettings::SetSFXOn(bool on) {
    Preferences::SetInt(kEffectsKey, on);
}

void SoundSettings::Apply(AudioMixer& mixer, bool isMusicOn, bool isSFXOn) {
    Switch(mixer, "MusicVol", DefaultMusicVol, isMusicOn);
    Switch(mixer, "SFXVol", DefaultSFXVol, isSFXOn);
    Switch(mixer, "UIVol", DefaultUIVol, isSFXOn);
}

}  // namespace vmag
