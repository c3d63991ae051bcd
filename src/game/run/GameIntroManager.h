#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class PlayerController;

// Hands the player the controls when the level's opening is over, and takes them away at its end.
class GameIntroManager : public Component {
public:
    Ref<Object> VomitBar;
    Ref<PlayerController> PlayerControl;

    void FinishIntro();
    void StopEverything();

    static void Describe(Type<GameIntroManager>& type);
};

}  // namespace vmag
