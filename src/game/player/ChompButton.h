#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class Image;
class PlayerStats;

// Shows the charge on the on-screen chomp button, and puts the button on the side that the options choose.
class ChompButton : public Component {
public:
    Ref<PlayerStats> playerStats;
    Ref<Image> chompButtonFillImage;
    Ref<Object> chompFullChargePulse;
    // The preference holds 0 for the left side.
    std::string buttonLayoutPrefKey;
    Vec2 leftSidePosition;
    Vec2 rightSidePosition;

    static void Describe(Type<ChompButton>& type);

private:
    void OnEnable() override;
    void OnFrame() override;
};

}  // namespace vmag
