/*
 * Carries a dropped upgrade bolt from its spawn point to the player. SetSpawnPosition picks a
 * landing point, and OnFrame then takes the bolt through three phases: the scatter to that point,
 * a slow idle drift, and an accelerating pull that ends in the pickup. The phase follows from
 * toEndPosTimer and isAttracted, which OnEnable resets so that the same object can fly again.
 */
#include "game/upgrades/IntraLevelUpgradeInGameBolt.h"

#include "game/loot/PickupBase.h"
#include "game/player/PlayerStats.h"
#include "game/run/GameManager.h"
#include "game/upgrades/IntraLevelUpgradeHandler.h"

namespace vmag {

REGISTER_TYPE(IntraLevelUpgradeInGameBolt);

void IntraLevelUpgradeInGameBolt::Describe(Type<IntraLevelUpgradeInGameBolt>& type) {
    type.Field("pickUpRange", &IntraLevelUpgradeInGameBolt::pickUpRange);
    type.Field("idleAttractionSpeed", &IntraLevelUpgradeInGameBolt::idleAttractionSpeed);
    type.Field("attractingRange", &IntraLevelUpgradeInGameBolt::attractingRange);
    type.Field("initialAttractionSpeed", &IntraLevelUpgradeInGameBolt::initialAttractionSpeed);
    type.Field("attractionAcceleration", &IntraLevelUpgradeInGameBolt::attractionAcceleration);
    type.Field("followDelay", &IntraLevelUpgradeInGameBolt::followDelay);
    type.Field("player", &IntraLevelUpgradeInGameBolt::player);
    type.Field("toSpawnPosSpeed", &IntraLevelUpgradeInGameBolt::toSpawnPosSpeed);
    type.Field("SpawnPosXMinMax", &IntraLevelUpgradeInGameBolt::SpawnPosXMinMax);
    type.Field("SpawnPosYMinMax", &IntraLevelUpgradeInGameBolt::SpawnPosYMinMax);
    type.State("isAttracted", &IntraLevelUpgradeInGameBolt::isAttracted);
}

void IntraLevelUpgradeInGameBolt::OnEnable() {
    toEndPosTimer = followTimer = 0;
    isAttracted = false;
}

void IntraLevelUpgradeInGameBolt::OnStart() {
    if (!player) player = FindMachine();
}

void IntraLevelUpgradeInGameBolt::SetSpawnPosition(Vec3 toPosition) {
    startPosition = toPosition;
    SetPosition(toPosition);
    toEndPosTimer = 0;

    const GameManager& game = *GameManager::Instance;
    endPosition = CalculateEndPosition();
    endPosition.x = Clamp(endPosition.x, game.XBounds.x, game.XBounds.y);
    endPosition.y = Clamp(endPosition.y, game.YBounds.x, game.YBounds.y);
}

Vec3 IntraLevelUpgradeInGameBolt::CalculateEndPosition() const {
    // The range gives a distance and a coin toss gives the side, so a range of 1 to 2 lands the
    // bolt 1 to 2 units left or right, before the clamp to the play area.
    const float sideways = SpawnPosXMinMax.RandomValue();
    const bool toTheRight = Random::Fraction() > 0.5f;
    return startPosition + Vec3(toTheRight ? sideways : -sideways, SpawnPosYMinMax.RandomValue(), 0);
}

void IntraLevelUpgradeInGameBolt::OnFrame() {
    if (toEndPosTimer < 1) {
        MoveToEndPosition();
        return;
    }
    // Runs only once the scatter is over, so followDelay is counted from the landing.
    followTimer += Clock::Delta();
    if (!player) return;
    if (DistanceToHead() < pickUpRange) {
        PickupEvent();
        return;
    }

    if (!isAttracted) IdleAttract();
    // Tested again, not as an else, so the pull starts in the very frame in which IdleAttract
    // finds the bolt close enough.
    if (isAttracted) {
        attractingSpeed += attractionAcceleration * Clock::Delta();
        MoveTowardsHead(attractingSpeed);
    }
}

void IntraLevelUpgradeInGameBolt::MoveToEndPosition() {
    toEndPosTimer += toSpawnPosSpeed * Clock::Delta();
    SetPosition(Lerp(startPosition, endPosition, toEndPosTimer));
}

void IntraLevelUpgradeInGameBolt::IdleAttract() {
    if (followTimer > followDelay) MoveTowardsHead(idleAttractionSpeed);
    // Measured after the drift step. With the defaults the pull takes over within 2 + 0.5 = 2.5
    // units, and from then on nothing clears the flag until the next OnEnable.
    isAttracted = DistanceToHead() < attractingRange + pickUpRange;
    // Rewritten on each idle frame, so the pull begins at initialAttractionSpeed, whatever speed
    // the last flight ended with.
    attractingSpeed = initialAttractionSpeed;
}

void IntraLevelUpgradeInGameBolt::MoveTowardsHead(float speed) {
    SetPosition(MoveTowards(Position(), player->Position(), speed * Clock::Delta()));
}

float IntraLevelUpgradeInGameBolt::DistanceToHead() const {
    return Distance(Position(), player->Position());
}

void IntraLevelUpgradeInGameBolt::PickupEvent() {
    IntraLevelUpgradeHandler::Instance->SpawnBoltEffectToUI();
    Owner().SetActive(false);
}

}  // namespace vmag
