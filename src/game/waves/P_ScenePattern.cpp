/*
 * Takes a formation from its start delay through its intro, fighting and falling to its removal.
 * Enemies are added first, one entry for each slot, then Initialize sets the timers, and OnFrame
 * drives the rest. Completion comes from the counts that AddNewEnemy and RemoveEnemy keep and from
 * the sub-formations, which read their parent's Completed in turn. The top-level formation takes
 * down its sub-formations with itself, handing the enemies back to the pool.
 */
#include "game/waves/P_ScenePattern.h"

#include "engine/animation/Animator.h"
#include "game/enemies/IRunnerEnemy.h"
#include "game/pools/Poolers.h"
#include "game/run/GameManager.h"

namespace vmag {
namespace {

// How far below the play area a formation counts as gone.
constexpr float kFallMargin = 2;

RandomGenerator g_looks{"formation looks"};

}  // namespace

REGISTER_TYPE(P_ScenePattern);

void P_ScenePattern::Describe(Type<P_ScenePattern>& type) {
    using Self = P_ScenePattern;
    type.State("Pattern", &Self::Pattern);
    type.State("CompletedIntro", &Self::CompletedIntro);
    type.State("Completed", &Self::Completed);
    type.State("subPatterns", &Self::subPatterns);
    type.State("patternEnemies", &Self::patternEnemies);
    type.State("normalEnemyAmount", &Self::normalEnemyAmount);
    type.State("missileDurationRemaining", &Self::missileDurationRemaining);
    type.Operation("RemovePattern", &Self::RemovePattern);
    type.Operation("SetMissileType", &Self::SetMissileType);
    type.Operation("SetupSuperPowerup", &Self::SetupSuperPowerup);
    type.Operation("GrabRandomShootEnemy", &Self::GrabRandomShootEnemy);
    type.Property("EnemyCount", &Self::EnemyCount);
}

void P_ScenePattern::AddNewEnemy(Ref<IRunnerEnemy> newEnemy, int ID) {
    // An empty slot is stored too, so that an index in this list stays the slot's ID and
    // CheckCompletion can tell from the length that building is over.
    patternEnemies.push_back(newEnemy);
    if (!newEnemy) return;
    // A random start within the idle clip keeps the enemies from moving in step.
    if (newEnemy->OffsetAnimators && newEnemy->animator) newEnemy->animator->PlayAt("Idle", g_looks.Fraction());
    ++(newEnemy->IsHazard ? hazardEnemyAmount : normalEnemyAmount);
    if (newEnemy->CanShoot) shooterEnemyIDs.push_back(ID);
    if (newEnemy->CanAttack) attackerEnemyIDs.push_back(ID);
}

// Expects an enemy that AddNewEnemy counted, and one call for each death, as a second would lower
// the count again.
void P_ScenePattern::RemoveEnemy(Ref<IRunnerEnemy> enemy, int ID) {
    --(enemy->IsHazard ? hazardEnemyAmount : normalEnemyAmount);
    Remove(shooterEnemyIDs, ID);
    Remove(attackerEnemyIDs, ID);
    Completed = CheckCompletion();
}

void P_ScenePattern::Initialize() {
    // Both flags are weighed before the choice is made: UseDelay delays whatever formation has it,
    // UseSubDelay just a sub-formation.
    delayTimer = Pattern->UseDelay || (Pattern->UseSubDelay && isSubPattern) ? Pattern->Delay : 0;
    downwardSpeed = Pattern->DownwardSpeed;
    if (Pattern->IsMissilePattern) missileDurationRemaining = Pattern->MissilePatternDuration;
    TakeAttackSettings();
    // SetUpIntro works through the enemies listed by now, so one added later would have no intro
    // position.
    if (Pattern->Intro.UseIntro) SetUpIntro();
}

int P_ScenePattern::EnemyCount() const {
    int count = Count(Pattern->Enemies);
    for (const Ref<P_Pattern>& sub : Pattern->SubPatterns) count += Count(sub->Enemies);
    return count;
}

Ref<IRunnerEnemy> P_ScenePattern::LivingEnemy(int ID) const {
    const Ref<IRunnerEnemy> enemy = HasIndex(patternEnemies, ID) ? patternEnemies[ID] : nullptr;
    // A pooled enemy can be alive again in another formation, so being active isn't enough; its
    // parent pattern must be this one.
    return enemy && !enemy->IsInactive() && enemy->ParentPattern().Pointer() == this ? enemy : nullptr;
}

void P_ScenePattern::OnFrame() {
    if (!Pattern) return;
    // Until the delay is over nothing else runs, not even following the parent.
    if (delayTimer > 0) {
        delayTimer -= Clock::Delta();
        return;
    }
    FollowParent();
    CompletedIntro = !UpdateIntro();
    if (!CompletedIntro) return;

    if (!Completed) {
        if (Pattern->CanEnemiesShoot) UpdateShootingChecks();
        if (Pattern->CanEnemiesAttack) UpdateAttackChecks();
        if (Pattern->IsMissilePattern) SetupMissileSpawning();
    }
    Completed = CheckCompletion();
    // The exchange lets this happen once. From then on completionCheck keeps CheckCompletion true,
    // though the emptied enemy list would otherwise look like a formation still being built. A
    // sub-formation leaves the removal to its parent.
    if (Completed && !std::exchange(completionCheck, true) && !isSubPattern) RemoveWithSubPatterns();

    // Modifiers go on after completion; the fall below doesn't.
    for (const P_Modifier& modifier : Pattern->PatternMods) {
        if (modifier.Enabled) ApplyModifier(modifier);
    }
    if (Completed) return;
    if (Pattern->FallWhenComplete) {
        UpdateCompletionTimer();
    } else {
        UpdateDownwardMovement();
    }
}

void P_ScenePattern::FollowParent() {
    if (!isSubPattern || !patternParent) return;
    if (Pattern->FollowParentPattern) SetPosition(patternParent->Position());
    if (Pattern->RotateWithParentPattern) Owner().SetRotation(patternParent->Owner().Rotation());
}

bool P_ScenePattern::CheckCompletion() const {
    if (completionCheck) return true;
    // Still being built, or taken down.
    if (Count(patternEnemies) < Count(Pattern->Enemies)) return false;
    if (IsParentCompleted()) return true;
    if (!std::ranges::all_of(subPatterns, [](const Ref<P_ScenePattern>& sub) { return sub->Completed; })) return false;
    // Hazards don't count, so a formation with 0 normal enemies and 3 hazards left is complete. A
    // missile formation waits for its spawning to finish instead.
    return Pattern->IsMissilePattern ? finishedMissileSpawning : normalEnemyAmount <= 0;
}

void P_ScenePattern::UpdateCompletionTimer() {
    if (Pattern->CompletionMaxDuration <= 0) return;
    if (completionTimer < Pattern->CompletionMaxDuration) {
        completionTimer += Clock::Delta();
    } else {
        Completed = true;
    }
}

void P_ScenePattern::UpdateDownwardMovement() {
    if (Pattern->NeverFall || IsParentCompleted()) return;
    // A negative acceleration counts as 0. The speed grows before the step: at speed 1 and
    // acceleration 2, a frame of 0.5 seconds raises it to 2 and moves the formation 1 unit down.
    downwardSpeed += std::max(Pattern->Acceleration, 0.f) * Clock::Delta();
    const Vec3 step = -kUp * downwardSpeed * Clock::Delta();
    Owner().Move(step);
    downwardMovement += step;

    // With YBounds.x at -5, the formation is gone below -7. WaitForEnemiesToFall skips this test.
    if (Pattern->WaitForEnemiesToFall || Position().y >= GameManager::Instance->YBounds.x - kFallMargin) return;
    if (!isSubPattern) RemoveWithSubPatterns();
    Completed = true;
}

void P_ScenePattern::RemoveWithSubPatterns() {
    for (const Ref<P_ScenePattern>& sub : subPatterns) sub->RemoveWithSubPatterns();
    RemovePattern();
}

void P_ScenePattern::RemovePattern() {
    for (int ID = 0; ID < Count(patternEnemies); ++ID) {
        const Ref<IRunnerEnemy> enemy = patternEnemies[ID];
        // The dead hang under the holder until another formation takes them.
        if (!LivingEnemy(ID) && !(enemy && enemy->Owner().Parent() == Owner())) continue;
        enemy->Owner().SetActive(false);
        enemy->Owner().SetParent(EnemyPooler::SharedInstance->Owner());
    }
    // With the list empty, LivingEnemy finds nothing for any slot, and a second call has nothing
    // to hand back.
    patternEnemies.clear();
}

void P_ScenePattern::SetupParentWavePowerups(const std::map<int, std::vector<int>>& enemiesBySubPattern) {
    // An index with no sub-formation is skipped; without sub-formations, entry 0 is this
    // formation's own.
    for (const auto& [index, enemyIDs] : enemiesBySubPattern) {
        if (HasIndex(subPatterns, index)) subPatterns[index]->SetupWavePowerups(enemyIDs);
        if (subPatterns.empty() && index == 0) SetupWavePowerups(enemyIDs);
    }
}

// Without sub-formations the index is ignored. With them it has to exist, because at() throws
// where SetupParentWavePowerups would skip the entry.
void P_ScenePattern::SetupSuperPowerup(int subPattern, int enemyID) {
    (subPatterns.empty() ? *this : *subPatterns.at(subPattern)).enemyToDropSuperPowerup = enemyID;
}

}  // namespace vmag
