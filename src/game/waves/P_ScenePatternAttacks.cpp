/*
 * Decides when a formation's enemies shoot and dive. Initialize takes the settings, either from
 * the pattern or drawn from the level's ranges, and OnFrame then calls the checks that the pattern
 * allows, from the end of the intro until the formation completes. Shooting is passed on to the
 * shared TokenManager, while dives are timed here and either sent in rounds or left to attackers
 * armed once. Slot IDs are turned into enemies through LivingEnemy, so the dead and those taken by
 * another formation drop out.
 */
#include "game/enemies/IRunnerEnemy.h"
#include "game/run/GameManager.h"
#include "game/run/Health.h"
#include "game/waves/LevelEnemyAttackSettingsObject.h"
#include "game/waves/P_ScenePattern.h"
#include "game/waves/TokenManager.h"
#include "game/waves/W_WaveController.h"

namespace vmag {
namespace {

// Random picks that one round may spend on its dives together. The cap ends the round when the
// remaining attackers are busy diving or charging.
constexpr int kAttemptsPerRound = 50;

P_ScenePattern::AttackSettings SettingsOf(const P_Pattern& pattern) {
    return {.shootInitialDelay = pattern.ShootInitialDelay,
            .shootCheckDelay = pattern.ShootCheckTime,
            .shootChance = pattern.ShootChance,
            .shootWaitTime = pattern.ShootWaitTime,
            .shootChargeTime = pattern.ShootChargeTime,
            .shootMaxAtOnce = pattern.MaxShootAtOnce,
            .attackInitialDelay = pattern.AttackInitialDelay,
            .attackWaitTime = pattern.AttackWaitTime,
            .attackSpeed = pattern.AttackSpeed,
            .attackDistanceToPlayer = pattern.AttackDistanceToPlayer,
            .attackMaxAtOnce = pattern.AttacksAtOnce};
}

P_ScenePattern::AttackSettings DrawSettings(const LevelEnemyAttackSettingsObject& ranges) {
    // Each value is drawn by itself and then kept in the formation, so two formations of the same
    // pattern can differ.
    return {.shootInitialDelay = ranges.ShootSettings.InitialDelay.RandomValue(),
            .shootCheckDelay = ranges.ShootSettings.WaitCheckTime.RandomValue(),
            .shootChance = ranges.ShootChance.RandomValue(),
            .shootWaitTime = ranges.ShootWaitTime.RandomValue(),
            .shootChargeTime = ranges.ShootChargeTime.RandomValue(),
            .shootMaxAtOnce = ranges.ShootSettings.MaxAtOnce.RandomValueInt(),
            .attackInitialDelay = ranges.AttackSettings.InitialDelay.RandomValue(),
            .attackWaitTime = ranges.AttackSettings.WaitCheckTime.RandomValue(),
            .attackSpeed = ranges.AttackSpeed.RandomValue(),
            .attackDistanceToPlayer = ranges.AttackDistanceToPlayer.RandomValue(),
            .attackMaxAtOnce = ranges.AttackSettings.MaxAtOnce.RandomValueInt()};
}

// Takes null, so a result of LivingEnemy can be passed straight in. CanAttack is read again
// because the ID list reflects its value from when the enemy was added.
bool IsFreeToDive(Ref<IRunnerEnemy> enemy) {
    return enemy && enemy->CanAttack && !enemy->IsAttacking && !enemy->IsCharging;
}

}  // namespace

void P_ScenePattern::TakeAttackSettings() {
    const Ref<W_WaveController> waves = W_WaveController::Instance;
    const bool levelBased = waves && waves->useLevelBasedEnemyAttacks && waves->LevelEnemyAttackSettings;
    m_settings = levelBased ? DrawSettings(*waves->LevelEnemyAttackSettings) : SettingsOf(*Pattern);
}

void P_ScenePattern::UpdateShootingChecks() {
    if (TokenManager::Instance) TokenManager::Instance->UpdateEnemies();
}

void P_ScenePattern::UpdateAttackChecks() {
    // With an initial delay of 2 seconds and a wait of 3, the first round goes about 5 seconds
    // after the intro, since attackTime also starts at 0, and the next ones follow about every 3.
    if (attackWaitTimer < m_settings.attackInitialDelay) {
        attackWaitTimer += Clock::Delta();
    } else if (Pattern->AttackOnceDamaged) {
        if (!std::exchange(hasSetUpAttackVariables, true)) ArmAttackers();
    } else if (attackTime < m_settings.attackWaitTime) {
        attackTime += Clock::Delta();
    } else {
        attackTime = 0;
        SendAttackRound();
    }
}

void P_ScenePattern::ArmAttackers() {
    for (const int ID : attackerEnemyIDs) {
        if (const Ref<IRunnerEnemy> enemy = LivingEnemy(ID))
            enemy->SetUpAttack(m_settings.attackSpeed, m_settings.attackDistanceToPlayer,
                               Pattern->OnlyAttackXCoordinate);
    }
}

void P_ScenePattern::SendAttackRound() {
    Vec3 playerPos = GameManager::Instance->playerHealth->Position();
    // For an enemy straight above this point the overshoot takes the added distance off again, so
    // its target lies on kColumnDiveLine.
    if (Pattern->OnlyAttackXCoordinate) playerPos.y = IRunnerEnemy::kColumnDiveLine + m_settings.attackDistanceToPlayer;
    const auto send = [&](Ref<IRunnerEnemy> enemy) {
        if (!IsFreeToDive(enemy)) return;
        // The dive aims past the player: from (0, 6) at a player at (0, -4) with distance 2, the
        // target is (0, -6).
        const Vec3 overshoot = Normalized(playerPos - enemy->Position()) * m_settings.attackDistanceToPlayer;
        enemy->StartAttack(playerPos + overshoot, m_settings.attackSpeed);
    };

    if (Pattern->AllAttackAtOnce) {
        // attackMaxAtOnce has no say here; send itself skips null and busy enemies.
        for (const int ID : attackerEnemyIDs) send(LivingEnemy(ID));
    } else if (!GameManager::Instance->isGameOver) {
        int attemptsLeft = kAttemptsPerRound;
        for (int i = 0; i < m_settings.attackMaxAtOnce; ++i) send(GrabNonAttackingEnemy(attemptsLeft));
    }
}

Ref<IRunnerEnemy> P_ScenePattern::GrabNonAttackingEnemy(int& attemptsLeft) const {
    // The formation's last attacker goes whatever the formation keeps back, or it would never leave its slot.
    if (attackEnemyAmount() == 1) {
        const Ref<IRunnerEnemy> last = LivingEnemy(attackerEnemyIDs.front());
        return attemptsLeft-- > 0 && IsFreeToDive(last) ? last : nullptr;
    }
    // With AttacksAtOnce at 2, two attackers stay and three can send one. The lower bound of 0
    // means that an empty list returns here too, so Pick below never gets one, even if
    // AttacksAtOnce is negative.
    if (attackEnemyAmount() <= std::max(Pattern->AttacksAtOnce, 0)) return {};
    // The budget belongs to the round, so once it is spent, later calls in that round fail at
    // once.
    while (attemptsLeft-- > 0) {
        const Ref<IRunnerEnemy> enemy = LivingEnemy(Random::Pick(attackerEnemyIDs));
        if (IsFreeToDive(enemy)) return enemy;
    }
    return {};
}

Ref<IRunnerEnemy> P_ScenePattern::GrabRandomShootEnemy() const {
    std::vector<Ref<IRunnerEnemy>> shooters;
    // Filtering before the draw means that no retries are needed, unlike with the attackers. The
    // result is null when no shooter is left.
    for (const int ID : shooterEnemyIDs) {
        if (const Ref<IRunnerEnemy> enemy = LivingEnemy(ID)) shooters.push_back(enemy);
    }
    return shooters.empty() ? nullptr : Random::Pick(shooters);
}

}  // namespace vmag
