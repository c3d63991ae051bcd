#pragma once

#include "engine/audio/AudioSource.h"
#include "packages/sound/ISound.h"

namespace vmag {

// Plays one audio clip.
class SoundClip : public ISound {
public:
    Ref<AudioClip> m_audioClip;
    bool m_loop = false;

    // With default properties, and so outside the mixer.
    Playback Play(Ref<IAudioSourceProvider> provider, Vec3 position) override;
    void Load() override;
    void Unload() override;
    void PlayInternal(Ref<IAudioSourceProvider> provider, Vec3 position, Playback& parentContext,
                      const SoundProperties* parentSoundProperties, float delay) override;
    bool IsLoopOrContinuous() const override { return m_loop; }
    bool PlaysIn3DSpace() const override { return m_source && m_source->spatialBlend > 0; }

    static void Describe(Type<SoundClip>& type);

private:
    // Where it was last started.
    Ref<AudioSource> m_source;
};

}  // namespace vmag
