#pragma once

#include "engine/scene/Component.h"

namespace vmag {

// A scene's switch for all interface input: while one on an active object is disabled, no press or wheel turn reaches a
// control. A scene that never switches input off needs none.
class UiInput final : public Component {
public:
    static bool IsOn();

private:
    void OnWake() override;
};

}  // namespace vmag
