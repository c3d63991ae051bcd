#pragma once

#include <deque>

#include "packages/sound/IAudioSourceProvider.h"
#include "packages/sound/OwnedAudioSource.h"

namespace vmag {

// Lends a fixed pool of sources to sounds, in rotation. A second manager destroys its own object.
class AudioManager : public Component, public IAudioSourceProvider {
public:
    int m_numAudioSources = 32;
    bool m_isAudioEnabled = true;
    Event<bool> OnAudioPaused;

    // None when the scene has no manager.
    static Ref<AudioManager> Instance();

    OwnedAudioSource* GetAudioSource() override;
    IRoutineHandle StartRoutine(Routine routine) override { return Start(std::move(routine)); }
    const std::deque<OwnedAudioSource>& GetAllAudioSources() const { return m_audioSources; }

    void FadeInSound(Ref<AudioSource> source, float fadeTime);
    void FadeOutSound(Ref<AudioSource> source, float fadeTime);
    bool IsAudioEnabled() const { return m_isAudioEnabled; }
    void SetAudioEnabled(bool enabled);
    // Pauses what is playing now, or resumes what it paused. Sounds started meanwhile play as usual.
    void PauseAudio(bool paused);

    static void Describe(Type<AudioManager>& type);

private:
    void OnWake() override;
    void OnDestroy() override { m_audioSources.clear(); }

    void FreePausedSources();
    int PlayingCount() const;
    void CheckPoolSize(Problems& problems) const;

    std::deque<OwnedAudioSource> m_audioSources;
    int m_audioSourceIndex = 0;
};

}  // namespace vmag
