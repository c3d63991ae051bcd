#pragma once

#include "engine/scene/Component.h"

namespace vmag {

// A core piece that can be knocked off the machine, leaving a tumbling dummy behind.
class PlayerCore : public Component {
public:
    bool IsActive = true;
    Vec3 InitialPosition;
    std::string PopupName;
    float InitialForce = 0;
    float InitialTorque = 0;
    Vec3 InitialDirection;
    Vec3 InitialTorqueDirection;
    // Inactive, with a Body3D.
    Ref<Object> DummyCore;

    void DestroyCore();

    static void Describe(Type<PlayerCore>& type);

private:
    void OnStart() override { InitialPosition = Position(); }
};

}  // namespace vmag
