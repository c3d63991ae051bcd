/*
 * Limits how much of a formation fires at the same time by making shooters pay from a shared pool
 * of tokens. Init sizes the pool and queues the shooters in random order, and each UpdateEnemies
 * call deals with the head of the queue alone. A shooter that can pay leaves the queue for an
 * Activate routine, which fires it, waits until it is ready again and hands it to ReturnEnemy. An
 * enemy's TokensRequired must not change in between, or the pool would drift.
 */
#include "game/waves/TokenManager.h"

#include "game/enemies/IRunnerEnemy.h"
#include "game/run/GameManager.h"
#include "game/waves/P_ScenePattern.h"
#include "game/waves/W_Wave.h"

namespace vmag {
namespace {

constexpr int kDefaultPercentage = 25;
constexpr float kLongestDelay = 2;

bool IsGone(Ref<IRunnerEnemy> enemy) {
    return !enemy || enemy->IsInactive();
}

void CollectShooters(const P_ScenePattern& formation, std::vector<Ref<IRunnerEnemy>>& shooters) {
    for (const Ref<IRunnerEnemy>& enemy : formation.patternEnemies) {
        if (enemy && enemy->CanShoot) shooters.push_back(enemy);
    }
    for (const Ref<P_ScenePattern>& sub : formation.subPatterns) CollectShooters(*sub, shooters);
}

}  // namespace

REGISTER_TYPE(TokenManager);

void TokenManager::Describe(Type<TokenManager>& type) {
    type.State("availableTokens", &TokenManager::availableTokens);
}

void TokenManager::OnWake() {
    if (Instance) return Destroy(Ref<Component>(this));
    Instance = this;
}

void TokenManager::Init(const W_Wave& wave, const P_ScenePattern& pattern) {
    // Must come first: an Activate left over from the previous wave would pay its tokens into the
    // new pool and queue its enemy here.
    StopRoutines();
    std::vector<Ref<IRunnerEnemy>> shooters;
    CollectShooters(pattern, shooters);
    int total = 0;
    int largest = 0;
    for (const Ref<IRunnerEnemy>& shooter : shooters) {
        total += shooter->TokensRequired;
        largest = std::max(largest, shooter->TokensRequired);
    }

    const int percentage =
        wave.availableTokensAsPercentageOfTotal == 0 ? kDefaultPercentage : wave.availableTokensAsPercentageOfTotal;
    // A count override wins over the percentage. At 25 percent, a total of 12 grants 3 tokens, and
    // a shooter that costs 4 then lifts the pool to 4.
    const int granted = wave.availableTokensCountOverride > 0 ? wave.availableTokensCountOverride
                                                              : RoundToInt(percentage / 100.f * total);
    // The costliest shooter must be able to fire, or it would block the queue.
    availableTokens = std::max(granted, largest);
    GameManager::Shuffle(shooters);
    enemies.assign(shooters.begin(), shooters.end());
}

void TokenManager::UpdateEnemies() {
    if (enemies.empty()) return;
    const Ref<IRunnerEnemy> head = enemies.front();
    if (IsGone(head)) return enemies.pop_front();
    // The head waits for tokens to come back and nobody overtakes it, so cheap shooters can't
    // starve a costly one.
    if (availableTokens == 0 || availableTokens < head->TokensRequired) return;

    enemies.pop_front();
    // An enemy that isn't ready goes to the back without paying, so it doesn't hold up the others.
    if (!head->IsReadyToFireWeapons()) return enemies.push_back(head);
    availableTokens -= head->TokensRequired;
    Start(Activate(head));
}

Routine TokenManager::Activate(Ref<IRunnerEnemy> enemy) {
    for (float delay = Random::Range(0.f, kLongestDelay); delay > 0 && !IsGone(enemy); delay -= Clock::Delta())
        co_await NextFrame();
    if (!IsGone(enemy)) enemy->FireWeapons();
    while (!IsGone(enemy) && !enemy->IsReadyToFireWeapons()) co_await NextFrame();
    ReturnEnemy(enemy);
}

void TokenManager::ReturnEnemy(Ref<IRunnerEnemy> enemy) {
    // A dead enemy that still exists pays back too, or the pool would shrink with each shooter
    // killed while active. Only a living one queues again.
    if (enemy) availableTokens += enemy->TokensRequired;
    if (!IsGone(enemy)) enemies.push_back(enemy);
}

}  // namespace vmag
