/*
 * Drops a formation's missiles one at a time until a time budget runs out, with optional bursts in
 * between. SetupMissileSpawning starts the routine once and takes a frame off the budget on each
 * call, so it must be called every frame for the barrage to end on time. The routine hands its
 * Barrage to SpawnMissile, which reads the side, the tracker interval and the drawing order from
 * it and updates them for the next missile.
 */
#include "game/enemies/IRunnerEnemyProjectile.h"
#include "game/pools/Poolers.h"
#include "game/run/GameManager.h"
#include "game/run/Health.h"
#include "game/waves/P_PatternSpawner.h"
#include "game/waves/P_ScenePattern.h"

namespace vmag {
namespace {

// Seconds that the last missiles get to fall.
constexpr float kDrainTime = 2.5f;
// A warning marker takes two places in the drawing order.
constexpr int kSortingStep = 2;

float Draw(Vec2 range) {
    return Random::Range(range.x, range.y);
}

int DrawCount(Vec2 range) {
    return RoundToInt(Draw(range));
}

// A number of 0 never matches, so the first missile of a barrage or of a burst is never a tracker.
bool IsEvery(int interval, int number) {
    return number != 0 && interval != 0 && number % interval == 0;
}

}  // namespace

// What one missile leaves for the next.
struct P_ScenePattern::Barrage {
    bool nextOnLeft = false;
    int trackerInterval = 0;
    int sortingID = 0;
};

void P_ScenePattern::SetupMissileSpawning() {
    if (!std::exchange(startedMissileSpawning, true)) Start(UpdateMissileSpawning());
    missileDurationRemaining -= Clock::Delta();
}

Routine P_ScenePattern::UpdateMissileSpawning() {
    const P_Pattern& pattern = *Pattern;
    hazardEnemyAmount = 1;
    Barrage barrage{.nextOnLeft = Random::Fraction() > 0.5f};
    int burstInterval = 0;

    for (int missileID = 0; missileDurationRemaining > 0;) {
        // An interval of 0 means that a new one is due. Matches fall on multiples of the count:
        // with a burstInterval of 3 the burst follows the third missile, missileID then moves on
        // to 4, and another 3 would match at 6.
        if (barrage.trackerInterval == 0) barrage.trackerInterval = DrawCount(pattern.MissileTrackEveryX);
        if (burstInterval == 0) burstInterval = DrawCount(pattern.MissileMultiSpawnEveryX);
        co_await Seconds(Draw(pattern.MissileNextSpawnDelay));
        SpawnMissile(barrage, missileID++);
        if (!pattern.MissileMultiSpawns || !IsEvery(burstInterval, missileID)) continue;

        const int amount = std::max(1, DrawCount(pattern.MissileMultiSpawnCount));
        for (int i = 0; i < amount; ++i) {
            SpawnMissile(barrage, i);
            co_await Seconds(pattern.MissileMultiSpawnDelay);
        }
        ++missileID;
        burstInterval = 0;
    }

    // hazardEnemyAmount stays at 1 through this wait and drops to 0 only after it.
    co_await Seconds(kDrainTime);
    finishedMissileSpawning = true;
    hazardEnemyAmount = 0;
}

// `number` counts through the barrage, or through the burst that the missile is part of.
void P_ScenePattern::SpawnMissile(Barrage& barrage, int number) {
    const Ref<Object> object = EnemyPooler::SharedInstance->GetPooledObject(missileTemplateTag);
    const Ref<IRunnerEnemyProjectile> missile = object ? object->Get<IRunnerEnemyProjectile>() : nullptr;
    if (!missile) return Log::Error("Pattern {} has no missile with the tag \"{}\"", Pattern->name, missileTemplateTag);

    const Vec2 bounds = GameManager::Instance->XBounds;
    const bool isTracker = IsEvery(barrage.trackerInterval, number);
    float x = 0;
    if (isTracker) {
        const float spacing = Pattern->MissileTrackingSpawnSpacing;
        x = GameManager::Instance->playerHealth->Position().x + Random::Range(-spacing, spacing);
        barrage.trackerInterval = DrawCount(Pattern->MissileTrackEveryX);
    } else {
        const float split = bounds.y * 0.5f;
        x = barrage.nextOnLeft ? Random::Range(bounds.x, split) : Random::Range(split, bounds.y);
        // Trackers leave the side alone, so the plain missiles keep alternating around them.
        barrage.nextOnLeft = !barrage.nextOnLeft;
    }

    missile->Speed = Draw(isTracker ? Pattern->MissileTrackingMovementSpeed : Pattern->MissileMovementSpeed);
    missile->SetFollowingPlayer(isTracker, Pattern->MissileTrackingSpeed);
    missile->SetMovementDelay(Pattern->MissileWarningDuration);
    missile->warningSortingID = barrage.sortingID;
    barrage.sortingID += kSortingStep;
    const float y = Pattern->MidPosition.y + P_PatternSpawner::Instance->TopShift();
    // The clamp matters for trackers: beside a player near the edge, the random offset can point
    // outside the bounds.
    object->SetPosition({Clamp(x, bounds.x, bounds.y), y, 0});
    object->SetActive(true);
}

}  // namespace vmag
