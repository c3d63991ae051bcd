#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class ISound;

// Switches between the menu's and the level's music, by activating the object whose trigger plays it, and plays the
// two start sounds.
class GameSoundManager : public Component {
public:
    Ref<ISound> StartButtonSound;
    Ref<ISound> StartLevelSound;
    Ref<Object> MusicMenuObj;
    Ref<Object> GameMusicObj;

    // None when the scene has no manager.
    static Ref<GameSoundManager> Instance();

    // These two warn when there is no manager.
    static void SetMusicMenu();
    static void SetMusicGame();
    static void PlayStartButtonSound();
    static void PlayStartLevelSound();

    static void Describe(Type<GameSoundManager>& type);
};

}  // namespace vmag
