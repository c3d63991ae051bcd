#pragma once

#include "engine/scene/Component.h"
#include "game/common/MinMaxFloat.h"

namespace vmag {

class PlayerStats;

// The level's one upgrade bolt. It scatters, then makes for the machine from anywhere, so it cannot be missed.
class IntraLevelUpgradeInGameBolt : public Component {
public:
    float pickUpRange = 0.5f;
    float idleAttractionSpeed = 1;
    // Counted from the edge of `pickUpRange`.
    float attractingRange = 2;
    float initialAttractionSpeed = 0;
    float attractionAcceleration = 5;
    // Holds back the drift, but not the homing.
    float followDelay = 0.2f;
    Ref<PlayerStats> player;

    // The scatter: its share done in a second, its distance to either side, and its offset upwards.
    float toSpawnPosSpeed = 1;
    MinMaxFloat SpawnPosXMinMax;
    MinMaxFloat SpawnPosYMinMax;

    // Places the bolt and plans its scatter, which ends inside the play area.
    void SetSpawnPosition(Vec3 toPosition);

    static void Describe(Type<IntraLevelUpgradeInGameBolt>& type);

private:
    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;

    Vec3 CalculateEndPosition() const;
    void MoveToEndPosition();
    void IdleAttract();
    void MoveTowardsHead(float speed);
    float DistanceToHead() const;
    void PickupEvent();

    Vec3 startPosition = kZero;
    Vec3 endPosition = kZero;
    float toEndPosTimer = 0;
    float followTimer = 0;
    float attractingSpeed = 0;
    bool isAttracted = false;
};

}  // namespace vmag
