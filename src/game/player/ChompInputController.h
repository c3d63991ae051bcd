#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class CircleCollider;
class PlayerStats;

enum class ChompInputType { ChompButton, SingleTap, DoubleTap, TapOnVmag };

struct ChompInputChangeEvent {
    ChompInputType chompInputType = ChompInputType::ChompButton;
    SceneEvent changeEvent;

    static void Describe(Type<ChompInputChangeEvent>& type);
};

// Turns taps, and presses of the chomp button, into chomp requests.
class ChompInputController : public Component {
public:
    // A request found a full charge but nothing to bite.
    SceneEvent OnNoTargets;
    ChompInputType chompInputType = ChompInputType::ChompButton;
    std::vector<ChompInputChangeEvent> inputChangeEvents;
    Ref<CircleCollider> inputCollider;
    bool disableChompInput = false;

    void OnTap(Vec2 position);
    void AttemptChomp();
    void SetChompInputType(ChompInputType inputType);

    static void Describe(Type<ChompInputController>& type);

private:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool IsOnMachine(Vec2 position) const;

    Ref<PlayerStats> playerStats;
};

}  // namespace vmag
