#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "packages/sound/IAudioSourceProvider.h"

namespace vmag {

class SoundPlaybackContext;
struct SoundProperties;

// The handle of one play, or null. Dropping it lets the sound play on.
using Playback = std::shared_ptr<SoundPlaybackContext>;

// A sound asset: a clip, or a cue that chooses among other sounds.
class ISound : public Asset {
public:
    // Null when nothing was played.
    virtual Playback Play(Ref<IAudioSourceProvider> provider, Vec3 position) = 0;
    virtual void Load() = 0;
    virtual void Unload() = 0;
    // Plays as part of `parentContext`, making it when it is null. The properties may be null.
    virtual void PlayInternal(Ref<IAudioSourceProvider> provider, Vec3 position, Playback& parentContext,
                              const SoundProperties* parentSoundProperties, float delay) = 0;
    // Whether it goes on sounding until it is stopped.
    virtual bool IsLoopOrContinuous() const = 0;
    virtual bool PlaysIn3DSpace() const = 0;
};

// Plays a sound through the audio manager. Does nothing when either is missing.
Playback PlaySound(Ref<ISound> sound, Vec3 position = kZero);

}  // namespace vmag
