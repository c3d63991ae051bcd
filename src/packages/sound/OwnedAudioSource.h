#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"

namespace vmag {

class SoundPlaybackContext;
struct SoundProperties;

// A source that is lent out, with the plays that list it as theirs.
class OwnedAudioSource {
public:
    // Each makes playing a sound leave that setting of the source alone.
    bool KeepAudioSourceRolloffProperties = false;
    bool KeepAudioSourceVolumeProperty = false;
    bool KeepAudioSourcePitchProperty = false;
    // Set while the pool holds it paused.
    bool IsPaused = false;

    explicit OwnedAudioSource(Ref<AudioSource> source) : m_source(source) {}
    ~OwnedAudioSource() { RemoveAllOwnership(); }
    OwnedAudioSource(const OwnedAudioSource&) = delete;
    OwnedAudioSource& operator=(const OwnedAudioSource&) = delete;

    Ref<AudioSource> Source() const { return m_source; }
    bool IsPlaying() const { return m_source && m_source->IsPlaying(); }
    // The source's volume when it was last taken.
    float TargetVolume() const { return m_targetVolume; }

    void AddOwnership(std::weak_ptr<SoundPlaybackContext> context);
    // Makes every play forget this source.
    void RemoveAllOwnership();
    // Null changes nothing.
    void SetupParametersForPlay(const SoundProperties* props);
    void UpdatePosition(Vec3 position);

private:
    Ref<AudioSource> m_source;
    std::vector<std::weak_ptr<SoundPlaybackContext>> m_contexts;
    float m_targetVolume = 1;
};

}  // namespace vmag
