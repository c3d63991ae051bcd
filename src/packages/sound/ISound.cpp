/*
 * Plays a sound with the scene's audio manager as the provider of its sources.
 */
#include "packages/sound/ISound.h"

#include "packages/sound/AudioManager.h"

namespace vmag {

Playback PlaySound(Ref<ISound> sound, Vec3 position) {
    if (!sound) return nullptr;
    const auto manager = AudioManager::Instance();
    return manager ? sound->Play(manager, position) : nullptr;
}

}  // namespace vmag
