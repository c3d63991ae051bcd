#pragma once

#include "packages/sound/IAudioSourceProvider.h"
#include "packages/sound/OwnedAudioSource.h"

namespace vmag {

// Plays every sound on the one audio source of its own object, and follows the audio manager's mute and pause.
class SingleAudioSource : public Component, public IAudioSourceProvider {
public:
    // Keeps the rolloff that the source was set up with.
    bool m_keepRolloffProperties = false;

    // The source is lent whether it is playing or not.
    OwnedAudioSource* GetAudioSource() override { return &Source(); }
    IRoutineHandle StartRoutine(Routine routine) override;
    OwnedAudioSource& Source();

    // Once one of these is set, later sounds leave it as it is.
    float Volume() { return Source().Source()->volume; }
    void SetVolume(float volume);
    float Pitch() { return Source().Source()->pitch; }
    void SetPitch(float pitch);

    void OnPause(bool pause);

    static void Describe(Type<SingleAudioSource>& type);

private:
    void OnDestroy() override { m_source.reset(); }

    void Initialise();
    Routine FollowManager();
    void CheckSource(Problems& problems) const;

    std::optional<OwnedAudioSource> m_source;
};

}  // namespace vmag
