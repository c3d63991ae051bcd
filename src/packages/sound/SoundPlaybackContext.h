#pragma once

#include <vector>

#include "packages/sound/ISound.h"

namespace vmag {

// One play of a sound: its sources, the plays of its nested cues, and its replay routines.
// A source drops out of it when the pool lends that source again.
class SoundPlaybackContext : public std::enable_shared_from_this<SoundPlaybackContext> {
public:
    explicit SoundPlaybackContext(Ref<IAudioSourceProvider> audioSourceProvider)
        : m_audioProvider(audioSourceProvider) {}

    Ref<IAudioSourceProvider> AudioProvider() const { return m_audioProvider; }

    // Also true between the replays of a continuous cue.
    bool IsPlaying() const;
    // Held by the pool's pause, and so not over.
    bool IsPaused() const;
    // With the cue's fade-out.
    void StopPlayback();
    // At once.
    void StopSources();
    void SetVolume(float volume);
    void UpdateVolumePercentage(float parentVolumePercent);
    // These two leave the sources of nested cues alone.
    void SetPitch(float pitch);
    void UpdatePosition(Vec3 newPosition);

    // For the sounds that build a play. Only the outermost context is initialised.
    void Initialise(const SoundProperties& property);
    void AddSource(OwnedAudioSource& source);
    void RemoveSource(OwnedAudioSource& source);
    void AddChildContext(Playback childContext);
    void AddRetriggerRoutine(IRoutineHandle handle);

private:
    // The routine keeps the context alive. A fade-out starts from wherever a fade-in had got to.
    static Routine Fade(Playback context, float fadeTime, bool fadeIn);
    void SetPercentage(float percentage);
    void StopFadeIn();

    Ref<IAudioSourceProvider> m_audioProvider;
    std::vector<Playback> m_children;
    std::vector<OwnedAudioSource*> m_sources;
    std::vector<IRoutineHandle> m_retriggerHandles;
    IRoutineHandle m_fadeInHandle;
    float m_fadeOutTime = 0;
    float m_volumePercentage = 1;
    float m_volume = 1;
};

}  // namespace vmag
