#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class IRunnerEnemy;

// The older way to place enemies: as children of this object, brought to life together and outside any formation.
class IRunnerGroup : public Component {
public:
    float Speed = 0;
    // Those under the object unless set.
    std::vector<Ref<IRunnerEnemy>> GroupEnemies;

    void UpdatePosition() { Owner().Move(-Owner().Up() * (Speed * Clock::Delta())); }
    void UpdateBonusHealth(int bonusHealth);

    static void Describe(Type<IRunnerGroup>& type);

private:
    void OnEnable() override;
    void OnFrame() override;
};

}  // namespace vmag
