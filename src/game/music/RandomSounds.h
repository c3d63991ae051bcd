#pragma once

#include "engine/audio/AudioSource.h"
#include "packages/sound/SoundCueTrigger.h"

namespace vmag {

// A trigger that plays one of its sounds at random.
class SoundCueTriggerBankRandomSelector : public SoundCueTrigger {
public:
    std::vector<Ref<ISound>> m_sounds;

    using SoundTrigger::Play;
    // Plays when one of the sounds has that name; which is heard is still left to chance.
    void Play(std::string_view sound);

    static void Describe(Type<SoundCueTriggerBankRandomSelector>& type);

private:
    void PlayInternal() override;
};

// Shifts a source's pitch by a random share, once.
class SoundRandomizer : public Component {
public:
    Ref<AudioSource> audioSource;
    float randomPercentUp = 10;
    float randomPercentDown = 10;
    // At waking instead of at the start. Content calls it OnWake.
    bool onWake = false;
    // At waking, also plays the source.
    bool PlayAsWell = false;

    static void Describe(Type<SoundRandomizer>& type);

private:
    void OnWake() override;
    void OnStart() override;
    void ShiftPitch();
};

// Plays one of its clips at random each time it is enabled.
class PlayRandomSound : public Component {
public:
    // The object's own when not set.
    Ref<AudioSource> aSource;
    std::vector<Ref<AudioClip>> Sounds;
    // Nothing plays without it. Content calls it OnWake.
    bool onWake = false;

    static void Describe(Type<PlayRandomSound>& type);

private:
    void OnEnable() override;
};

}  // namespace vmag
