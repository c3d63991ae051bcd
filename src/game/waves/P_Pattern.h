#pragma once

#include "game/pools/PoolTag.h"
#include "game/waves/EnemyBucket.h"
#include "game/waves/P_Intro.h"
#include "game/waves/P_Modifier.h"

namespace vmag {

class EnemyPooler;

// A slot of a formation. Content: [[x, y], difficulty, type].
struct P_Enemy {
    // Before the pattern's `SpacingMultiplier`.
    Vec2 EndPosition{0, 0};
    // What to draw from the enemy buckets.
    EnemyBucket::EnemyDifficulty enemyDifficulty = EnemyBucket::EnemyDifficulty::Easy;
    EnemyBucket::EnemyType enemyType = EnemyBucket::EnemyType::Default;
    // The pool tag to take instead: without buckets, always, or on waves whose plan applies tag overrides.
    PoolTag<EnemyPooler> EnemyTag;
    bool AlwaysUseTag = false;
    bool OnlyUseTagOnOverrides = false;
    bool IsElite = false;
    bool CanBeReplaced = false;
    PoolTag<EnemyPooler> ReplacementTag;

    static void Describe(Type<P_Enemy>& type);
};

// A formation as authored: its slots, how they fly in, move and attack, and when it is over.
class P_Pattern : public Asset {
public:
    // Deeper sub-patterns are neither built nor counted.
    static constexpr int kSubPatternLevels = 2;

    // The enemy of a slot has the slot's index as its ID.
    std::vector<P_Enemy> Enemies;
    float SpacingMultiplier = 1;
    // From the spawn position, or from the parent pattern's. Missiles start at its height.
    Vec2 MidPosition{0, 0};
    P_Intro Intro;
    std::vector<P_Modifier> PatternMods;

    std::vector<Ref<P_Pattern>> SubPatterns;
    bool FollowParentPattern = false;
    bool RotateWithParentPattern = false;
    // Waits for `Delay` before it starts: always, or only as a sub-formation.
    bool UseDelay = false;
    bool UseSubDelay = false;
    float Delay = 0;

    bool NeverFall = false;
    float DownwardSpeed = 0;
    float Acceleration = 0;
    // The enemies drop out one by one below the screen, instead of all going with the formation's centre.
    bool WaitForEnemiesToFall = false;
    // Stays where it is and counts as completed `CompletionMaxDuration` seconds after its intro (never when 0).
    bool FallWhenComplete = false;
    float CompletionMaxDuration = 0;

    // Each multiplier grows from 1 to its maximum over a range of level difficulty.
    float IntroDifficultyMaxMultiplier = 1;
    Vec2 IntroDifficultyRange{1, 1};
    float ShootDifficultyMaxMultiplier = 1;
    float ProjectileDifficultyMaxMultiplier = 1;
    Vec2 ShootDifficultyRange{1, 1};

    bool CanEnemiesShoot = false;
    int MaxShootAtOnce = 1;
    float ShootInitialDelay = 0;
    float ShootCheckTime = 0;
    float ShootWaitTime = 0;
    float ShootChargeTime = 0;
    float ShootChance = 0;

    bool CanEnemiesAttack = false;
    bool AllAttackAtOnce = false;
    // Attackers dive when they are hurt instead of in rounds.
    bool AttackOnceDamaged = false;
    // Dives in a round; once only this many attackers are left, they stay in formation.
    int AttacksAtOnce = 0;
    float AttackInitialDelay = 0;
    float AttackWaitTime = 0;
    float AttackSpeed = 0;
    bool OnlyAttackXCoordinate = false;
    // How far past the player a dive aims.
    float AttackDistanceToPlayer = 0;

    // A barrage. Its vectors are random ranges.
    bool IsMissilePattern = false;
    bool IsDestructableMissiles = false;
    float MissilePatternDuration = 10;
    float MissileWarningDuration = 2;
    Vec2 MissileNextSpawnDelay{1, 1};
    Vec2 MissileMovementSpeed{1, 1};
    float MissileTrackingSpeed = 0;
    float MissileTrackingSpawnSpacing = 1;
    Vec2 MissileTrackingMovementSpeed{1, 1};
    Vec2 MissileTrackEveryX{2, 2};
    bool MissileMultiSpawns = false;
    Vec2 MissileMultiSpawnEveryX{2, 2};
    Vec2 MissileMultiSpawnCount{2, 2};
    float MissileMultiSpawnDelay = 0.05f;

    // Written by CalculateResources: the fewest and the most enemies that can drop something.
    int MinResources = 0;
    int MaxResources = 0;
    int PatternHealth = 0;

    Vec2 SlotPosition(int ID) const { return Enemies.at(ID).EndPosition * SpacingMultiplier; }

    // At least 1. Luck runs 0..1 and changes them by a tenth either way.
    float IntroDiffficulty(float currentDifficulty, float luck) const;
    float ShootDifficulty(float currentDifficulty, float luck) const;
    float ProjectileDifficulty(float currentDifficulty, float luck) const;
    void CalculateResources();
    void CalculateHealth(Ref<EnemyPooler> enemyPooler);
    // The first enabled PathFollow modifier, or null.
    const P_Modifier* GetFollowMod() const;

    static void Describe(Type<P_Pattern>& type);

private:
    static void DescribeAttacks(Type<P_Pattern>& type);
    static void DescribeMissiles(Type<P_Pattern>& type);
    void CheckSettings(Problems& problems) const;
};

}  // namespace vmag
