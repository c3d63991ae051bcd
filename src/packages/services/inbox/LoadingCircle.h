#pragma once

#include "engine/scene/Component.h"

namespace vmag {

// Turns its object clockwise, also while the game's time stands still.
class LoadingCircle : public Component {
public:
    float rotateSpeed = 250;  // degrees a second

    static void Describe(Type<LoadingCircle>& type);

private:
    void OnFrame() override;
};

}  // namespace vmag
