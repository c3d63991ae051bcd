/*
 * Describes a formation asset to the content system, checks it, and works out figures from it.
 * Describe hands part of its long field list to DescribeAttacks and DescribeMissiles, and
 * CheckSettings takes the checks on into the intro and the modifiers. The three difficulty
 * functions share one formula and differ only in the maximum and range they pass.
 * CalculateResources stores its totals in the asset and in its sub-patterns, so those numbers are
 * as fresh as its last run.
 */
#include "game/waves/P_Pattern.h"

#include "game/pools/Poolers.h"

namespace vmag {
namespace {

// Climbs from 1 to the maximum across the range, then lets luck shift the result. With a maximum
// of 2, a range of 1 to 3 and difficulty 2, t is 0.5 and the multiplier 1.5; luck 1 makes it 1.35,
// luck 0 makes it 1.65, and luck 0.5 leaves it. With equal ends, such as the default 1 and 1,
// difficulty 1 stays at the start and anything above takes the full maximum, which also avoids
// dividing by a width of zero.
float DifficultyMultiplier(float maxMultiplier, Vec2 range, float difficulty, float luck) {
    // A range without width is a step.
    const float t = range.x == range.y ? (difficulty > range.x ? 1.f : 0.f) : InverseLerp(range.x, range.y, difficulty);
    // A maximum below 1 counts as 1. The outer max is still needed, because at t = 0 a luck of 1
    // would otherwise give 0.9.
    return std::max(1.f, Lerp(1.f, std::max(maxMultiplier, 1.f), t) * (1 - 0.2f * (luck - 0.5f)));
}

// Matches the word anywhere in the tag, with this exact case. An empty tag is not explosive, so a
// slot without a tag counts as one that can drop something.
bool IsExplosive(const std::string& tag) {
    return tag.find("Explosive") != std::string::npos;
}

}  // namespace

void P_Enemy::Describe(Type<P_Enemy>& type) {
    type.Field("EndPosition", &P_Enemy::EndPosition);
    type.Field("enemyDifficulty", &P_Enemy::enemyDifficulty);
    type.Field("enemyType", &P_Enemy::enemyType);
    type.Field("EnemyTag", &P_Enemy::EnemyTag);
    type.Field("AlwaysUseTag", &P_Enemy::AlwaysUseTag);
    type.Field("OnlyUseTagOnOverrides", &P_Enemy::OnlyUseTagOnOverrides);
    type.Field("IsElite", &P_Enemy::IsElite);
    type.Field("CanBeReplaced", &P_Enemy::CanBeReplaced);
    type.Field("ReplacementTag", &P_Enemy::ReplacementTag);
}

REGISTER_TYPE(P_Pattern);

void P_Pattern::Describe(Type<P_Pattern>& type) {
    type.Field("Enemies", &P_Pattern::Enemies);
    type.Field("SpacingMultiplier", &P_Pattern::SpacingMultiplier);
    type.Field("MidPosition", &P_Pattern::MidPosition);
    type.Field("Intro", &P_Pattern::Intro);
    type.Field("PatternMods", &P_Pattern::PatternMods);
    type.Field("SubPatterns", &P_Pattern::SubPatterns);
    type.Field("FollowParentPattern", &P_Pattern::FollowParentPattern);
    type.Field("RotateWithParentPattern", &P_Pattern::RotateWithParentPattern);
    type.Field("UseDelay", &P_Pattern::UseDelay);
    type.Field("UseSubDelay", &P_Pattern::UseSubDelay);
    type.Field("Delay", &P_Pattern::Delay);
    type.Field("NeverFall", &P_Pattern::NeverFall);
    type.Field("DownwardSpeed", &P_Pattern::DownwardSpeed);
    type.Field("Acceleration", &P_Pattern::Acceleration);
    type.Field("WaitForEnemiesToFall", &P_Pattern::WaitForEnemiesToFall);
    type.Field("FallWhenComplete", &P_Pattern::FallWhenComplete);
    type.Field("CompletionMaxDuration", &P_Pattern::CompletionMaxDuration);
    type.Field("IntroDifficultyMaxMultiplier", &P_Pattern::IntroDifficultyMaxMultiplier);
    type.Field("IntroDifficultyRange", &P_Pattern::IntroDifficultyRange);
    DescribeAttacks(type);
    DescribeMissiles(type);
    type.Operation("CalculateResources", &P_Pattern::CalculateResources);
    type.Operation("CalculateHealth", &P_Pattern::CalculateHealth);
    type.Rule(&P_Pattern::CheckSettings);
}

void P_Pattern::DescribeAttacks(Type<P_Pattern>& type) {
    type.Field("ShootDifficultyMaxMultiplier", &P_Pattern::ShootDifficultyMaxMultiplier);
    type.Field("ProjectileDifficultyMaxMultiplier", &P_Pattern::ProjectileDifficultyMaxMultiplier);
    type.Field("ShootDifficultyRange", &P_Pattern::ShootDifficultyRange);
    type.Field("CanEnemiesShoot", &P_Pattern::CanEnemiesShoot);
    type.Field("MaxShootAtOnce", &P_Pattern::MaxShootAtOnce);
    type.Field("ShootInitialDelay", &P_Pattern::ShootInitialDelay);
    type.Field("ShootCheckTime", &P_Pattern::ShootCheckTime);
    type.Field("ShootWaitTime", &P_Pattern::ShootWaitTime);
    type.Field("ShootChargeTime", &P_Pattern::ShootChargeTime);
    type.Field("ShootChance", &P_Pattern::ShootChance);
    type.Field("CanEnemiesAttack", &P_Pattern::CanEnemiesAttack);
    type.Field("AllAttackAtOnce", &P_Pattern::AllAttackAtOnce);
    type.Field("AttackOnceDamaged", &P_Pattern::AttackOnceDamaged);
    type.Field("AttacksAtOnce", &P_Pattern::AttacksAtOnce);
    type.Field("AttackInitialDelay", &P_Pattern::AttackInitialDelay);
    type.Field("AttackWaitTime", &P_Pattern::AttackWaitTime);
    type.Field("AttackSpeed", &P_Pattern::AttackSpeed);
    type.Field("OnlyAttackXCoordinate", &P_Pattern::OnlyAttackXCoordinate);
    type.Field("AttackDistanceToPlayer", &P_Pattern::AttackDistanceToPlayer);
}

void P_Pattern::DescribeMissiles(Type<P_Pattern>& type) {
    type.Field("IsMissilePattern", &P_Pattern::IsMissilePattern);
    type.Field("IsDestructableMissiles", &P_Pattern::IsDestructableMissiles);
    type.Field("MissilePatternDuration", &P_Pattern::MissilePatternDuration);
    type.Field("MissileWarningDuration", &P_Pattern::MissileWarningDuration);
    type.Field("MissileNextSpawnDelay", &P_Pattern::MissileNextSpawnDelay);
    type.Field("MissileMovementSpeed", &P_Pattern::MissileMovementSpeed);
    type.Field("MissileTrackingSpeed", &P_Pattern::MissileTrackingSpeed);
    type.Field("MissileTrackingSpawnSpacing", &P_Pattern::MissileTrackingSpawnSpacing);
    type.Field("MissileTrackingMovementSpeed", &P_Pattern::MissileTrackingMovementSpeed);
    type.Field("MissileTrackEveryX", &P_Pattern::MissileTrackEveryX);
    type.Field("MissileMultiSpawns", &P_Pattern::MissileMultiSpawns);
    type.Field("MissileMultiSpawnEveryX", &P_Pattern::MissileMultiSpawnEveryX);
    type.Field("MissileMultiSpawnCount", &P_Pattern::MissileMultiSpawnCount);
    type.Field("MissileMultiSpawnDelay", &P_Pattern::MissileMultiSpawnDelay);
}

void P_Pattern::CheckSettings(Problems& problems) const {
    Intro.CheckRoute(problems);
    for (const P_Modifier& modifier : PatternMods) modifier.CheckSettings(problems);
    // Applies to every way of diving, while the next check concerns only dives in rounds.
    if (CanEnemiesAttack && AttackSpeed <= 0) problems.push_back("divers need an AttackSpeed");
    const bool divesInRounds = CanEnemiesAttack && !AllAttackAtOnce && !AttackOnceDamaged;
    // Five slots allow 1 to 4. Since the last AttacksAtOnce attackers stay in formation, a value
    // as high as the slot count would leave no one to dive. A formation of one slot can't pass at
    // all and needs AllAttackAtOnce or AttackOnceDamaged.
    if (divesInRounds && (AttacksAtOnce < 1 || AttacksAtOnce >= Count(Enemies)))
        problems.push_back("AttacksAtOnce must be at least 1, and below the number of attackers");
    for (const Ref<P_Pattern>& sub : SubPatterns) {
        // Null is tested first so that the flag is read only from a real pattern. Just the link is
        // judged here; a sub-pattern is an asset with this same rule of its own.
        if (!sub || sub->IsMissilePattern) problems.push_back("a sub-pattern must be a pattern, and no barrage");
    }
}

float P_Pattern::IntroDiffficulty(float currentDifficulty, float luck) const {
    return DifficultyMultiplier(IntroDifficultyMaxMultiplier, IntroDifficultyRange, currentDifficulty, luck);
}

float P_Pattern::ShootDifficulty(float currentDifficulty, float luck) const {
    return DifficultyMultiplier(ShootDifficultyMaxMultiplier, ShootDifficultyRange, currentDifficulty, luck);
}

float P_Pattern::ProjectileDifficulty(float currentDifficulty, float luck) const {
    // Uses the shooting range on purpose of sharing one climb: shots and projectiles grow over the
    // same difficulties, each to its own maximum.
    return DifficultyMultiplier(ProjectileDifficultyMaxMultiplier, ShootDifficultyRange, currentDifficulty, luck);
}

void P_Pattern::CalculateResources() {
    // The loops below add to the members, so without this reset a second run would double the
    // totals.
    MinResources = MaxResources = 0;
    for (const P_Enemy& slot : Enemies) {
        if (IsExplosive(slot.EnemyTag)) continue;
        ++MaxResources;
        // A slot lowers the minimum only if it may be swapped for an explosive enemy. Three slots,
        // one plain, one plain but replaceable by an explosive one, and one explosive, give a
        // minimum of 1 and a maximum of 2.
        if (!slot.CanBeReplaced || !IsExplosive(slot.ReplacementTag)) ++MinResources;
    }
    for (const Ref<P_Pattern>& sub : SubPatterns) {
        if (!sub) continue;
        // The sub-pattern is worked out afresh before its totals are added, so old numbers don't
        // get in. One that is listed twice is added twice.
        sub->CalculateResources();
        MinResources += sub->MinResources;
        MaxResources += sub->MaxResources;
    }
}

void P_Pattern::CalculateHealth(Ref<EnemyPooler> enemyPooler) {
    if (enemyPooler && !Enemies.empty()) PatternHealth = 0;
}

const P_Modifier* P_Pattern::GetFollowMod() const {
    const auto found = std::ranges::find_if(PatternMods, [](const P_Modifier& modifier) {
        return modifier.Enabled && modifier.Type == P_Modifier::ModType::PathFollow;
    });
    // Points into PatternMods, so it must not be kept across a change to that list.
    return found == PatternMods.end() ? nullptr : &*found;
}

}  // namespace vmag
