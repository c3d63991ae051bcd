#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class MusicCueTrigger;

// Keeps its object across scenes. A later copy removes its own object as soon as it starts.
class StaticMusicPlayer : public Component {
public:
    static inline Ref<StaticMusicPlayer> Instance;

    Ref<MusicCueTrigger> musicSource;

    void StartMusic();

    static void Describe(Type<StaticMusicPlayer>& type);

private:
    void OnStart() override;
};

}  // namespace vmag
