#pragma once

#include "engine/scene/Component.h"
#include "game/pools/PoolTag.h"

namespace vmag {

class EnemyWeapon;

enum class EnemyEventType { FireWeapon, Wait, AimPlayer, Explode, CameraShake };

struct EnemyEvent {
    EnemyEventType eventType = EnemyEventType::FireWeapon;
    bool isEnabled = true;
    // For a Wait: it plays once in each run of the sequence.
    bool onlyOnce = false;
    // `duration` is drawn from the range whenever the entry starts.
    Vec2 durationRange{0, 0};
    float duration = 0;
    Ref<EnemyWeapon> weapon;
    // The weapon waits for PatternCommandFire.
    bool patternControlled = false;
    bool isAimingPlayer = false;
    float aimSpeed = 0;
    PoolTag<EffectPooler> explosionTag;
    int explosionDamage = 0;
    float explosionRadius = 0;

    // Takes over all but `duration` and `patternControlled`.
    void ApplyEventParameters(const EnemyEvent& newEvent);

    static void Describe(Type<EnemyEvent>& type);
};

// An enemy's script: one list of events that loops once its intro is over, and one that all happen at its death.
class EnemyEventManager : public Component {
public:
    // What turns to aim.
    Ref<Object> enemyTransform;
    std::vector<EnemyEvent> allRegularEvents;
    std::vector<EnemyEvent> allDeathEvents;

    bool isActive = false;
    int currentActiveEventIndex = -1;

    // Stops the sequence and, for true, starts it over.
    void SetIterationActive(bool value);
    void ActiveDeathEvent();
    void PatternCommandFire() { patternCommandedFire = true; }
    // Nothing to do: the attack tokens decide how many enemies fire.
    void SetEnemiesToFire(int /*enemyCount*/) {}

    static void Describe(Type<EnemyEventManager>& type);

private:
    void OnFrame() override;
    void OnDisable() override { ResetEvents(); }
    void Check(Problems& problems) const;

    void ResetEvents();
    void AdvanceEvent();
    void GetNextEnabledEvent();
    void InitialEvent(EnemyEvent& event);
    void FireWhenCommanded(const EnemyEvent& event);
    void Explode(const EnemyEvent& event);
    void LookAtPlayer();

    // The once-only entries that have played.
    std::vector<int> repeatEvents;
    float eventExecutingTimer = 0;
    float aimSpeed = 0;
    Vec3 lerpedDirection = kZero;
    bool isAimingPlayer = false;
    bool isWaitingForPatternCommand = false;
    bool patternCommandedFire = false;
};

}  // namespace vmag
