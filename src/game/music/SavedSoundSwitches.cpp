/*
 * Reads the saved switches once, at waking, and passes them to the mixer, which must be set.
 */
#include "game/music/SavedSoundSwitches.h"

#include "engine/audio/AudioMixer.h"
#include "game/music/SoundSettings.h"

namespace vmag {

REGISTER_TYPE(SavedSoundSwitches);

void SavedSoundSwitches::Describe(Type<SavedSoundSwitches>& type) {
    type.Field("mixer", &SavedSoundSwitches::mixer).Required();
}

void SavedSoundSwitches::OnWake() {
    SoundSettings::ApplySaved(*mixer);
}

}  // namespace vmag
