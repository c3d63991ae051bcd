/*
 * Brings a formation's enemies from their spawn points to their slots. SetUpIntro fixes a start
 * for each slot once the enemies are added; UpdateIntro then runs from OnFrame and returns true
 * until the intro is over. Linear, Spherical and Pathed intros compute positions here from the
 * shared introTimer, while a Bezier intro hands each enemy its own movement and waits for them to
 * finish. introDifficulty divides the flight time in IntroLength, so a higher value means a faster
 * intro.
 */
#include "game/enemies/IRunnerEnemy.h"
#include "game/levels/LevelLoader.h"
#include "game/loot/LuckHandler.h"
#include "game/waves/P_PatternSpawner.h"
#include "game/waves/P_ScenePattern.h"
#include "game/waves/VectorSlerp.h"

namespace vmag {
namespace {

using SpawnMovement = P_Intro::SpawnMovement;

constexpr float kNeutralLuck = 0.5f;

float IntroLuck() {
    if (!LuckHandler::Instance) return kNeutralLuck;
    return LuckHandler::Instance->GetSeed(LSeed::SeedEffects::PatternIntro).Seed;
}

// A step of no duration is finished.
float Progress(float time, float duration) {
    return Ratio(time, duration, 1);
}

// How far along each axis a Linear or Spherical intro is at time t.
Vec2 ShapeProgress(const P_Intro& intro, float t) {
    if (!intro.UseIntroCurve) return Vec2(t);
    if (!intro.SeperateXYCurves) return Vec2(intro.IntroCurve.Evaluate(t));
    return {intro.IntroXCurve.Evaluate(t), intro.IntroYCurve.Evaluate(t)};
}

Vec2 PointOnFlight(const P_Intro& intro, Vec2 from, Vec2 to, float t) {
    Vec2 progress = ShapeProgress(intro, t);
    // Progress may pass 1 just with a curve that is allowed to overshoot: on a Linear flight from
    // 0 to 10, a curve value of 1.1 gives 11 with AllowOverShoot and 10 without.
    if (!intro.UseIntroCurve || !intro.AllowOverShoot) progress = {Clamp01(progress.x), Clamp01(progress.y)};
    if (intro.SpawnMovementType == SpawnMovement::Linear) return from + (to - from) * progress;
    if (!intro.UseIntroCurve || !intro.SeperateXYCurves) return SlerpUnclamped(from, to, progress.x);
    // One slerp takes one progress, so with separate curves the x and y parts are moved by
    // themselves and added.
    return SlerpUnclamped({from.x, 0}, {to.x, 0}, progress.x) + SlerpUnclamped({0, from.y}, {0, to.y}, progress.y);
}

}  // namespace

void P_ScenePattern::SetUpIntro() {
    const P_Intro& intro = Pattern->Intro;
    const P_PatternSpawner& spawner = *P_PatternSpawner::Instance;
    delayAfterIntroCompletion =
        spawner.overrideIntroCompletionDelay ? spawner.forcedIntroCompletionDelay : intro.DelayAfterIntroDuration;
    // With no stage selected introDifficulty stays 1, which leaves the times as authored.
    if (LevelLoader::SelectedStage())
        introDifficulty = Pattern->IntroDiffficulty(LevelLoader::Instance->CurrentDifficulty(), IntroLuck());

    // Empty slots get a position too, so that enemyIntroPositions can be indexed by slot ID.
    for (int ID = 0; ID < Count(patternEnemies); ++ID) {
        const Vec2 slot = Pattern->Enemies.at(ID).EndPosition;
        Vec2 position = SelectSpawnpoint(ID);
        // With spawn point (0, 10), slot (2, 3) and multiplier 0.5, the enemy starts at (1, 11.5).
        // The manual case with offset (1, 0) starts it at (3, 13).
        if (intro.SpawnOffset == P_Intro::SpawnOffsets::EnemyEndpointsOffset) position += slot * intro.OffsetMultiplier;
        if (intro.SpawnOffset == P_Intro::SpawnOffsets::ManualOffset) position += intro.ManualOffset + slot;
        enemyIntroPositions.push_back(position);
        if (const Ref<IRunnerEnemy> enemy = LivingEnemy(ID)) enemy->Owner().SetLocalPosition({position, 0});
    }
}

Vec2 P_ScenePattern::SelectSpawnpoint(int enemyID) const {
    const std::vector<Vec2>& points = Pattern->Intro.SpawnPoints;
    if (points.size() <= 1) return points.empty() ? Vec2(0) : points.front();
    switch (Pattern->Intro.SpawnPointSelect) {
        case P_Intro::SpawnSelections::TotallyRandom: return Random::Pick(points);
        case P_Intro::SpawnSelections::ClosestSpawn: return ClosestSpawn(Pattern->SlotPosition(enemyID));
        // Goes round the points in order: with 3 points, slot 4 takes point 1. The early return
        // above keeps the divisor from being 0.
        default: return points[enemyID % Count(points)];
    }
}

Vec2 P_ScenePattern::ClosestSpawn(Vec2 fromEnemyPos) const {
    const std::vector<Vec2>& points = Pattern->Intro.SpawnPoints;
    // Needed here as well because PointOnIntroPath calls this directly, and ranges::min must not
    // get an empty list. Of equally near points the first wins.
    if (points.empty()) return Vec2(0);
    return std::ranges::min(points, {}, [fromEnemyPos](Vec2 point) { return Distance(point, fromEnemyPos); });
}

float P_ScenePattern::IntroLength() const {
    const P_Intro& intro = Pattern->Intro;
    // At difficulty 1, a duration of 2 and a delay of 0.1 over 10 slots give 3 seconds. A Bezier
    // intro adds the stagger a second time and two closing moves: with moves of 0.5 that makes 5.
    const float stagger = intro.UseDelay ? intro.DelayDuration * Count(Pattern->Enemies) : 0;
    const float length = intro.Duration / introDifficulty + stagger;
    if (intro.SpawnMovementType != SpawnMovement::Bezier) return length;
    return length + 2 * intro.BezierCompletedMoveDuration + stagger;
}

// True while the intro runs.
bool P_ScenePattern::UpdateIntro() {
    if (!Pattern->Intro.UseIntro) {
        CompletedIntroNoDelay = true;
        return false;
    }
    bool timeIsUp = false;
    // Two timers run one after the other: the flight, then the closing wait, during which
    // CompletedIntroNoDelay is set but the time isn't up yet.
    if (introTimer < IntroLength()) {
        introTimer += Clock::Delta();
    } else {
        CompletedIntroNoDelay = true;
        timeIsUp = introWaitTimer >= delayAfterIntroCompletion / introDifficulty;
        if (!timeIsUp) introWaitTimer += Clock::Delta();
    }

    if (Pattern->Intro.SpawnMovementType == SpawnMovement::Bezier) {
        // The routine is started on the first call; later calls just ask how far the enemies are.
        // The time limit isn't used on this path, so the enemies decide when the intro ends.
        if (!std::exchange(setupIntroBezier, true)) Start(SetupIntroBezierMovement());
        return !WaitForIntroBezierCompletion();
    }
    // OnFrame stores the last result in CompletedIntro, so the frame on which time runs out still
    // places the enemies, and from the next one they are left to the rest of OnFrame.
    if (CompletedIntro) return false;
    for (int ID = 0; ID < Count(patternEnemies); ++ID) {
        if (!patternEnemies[ID]) Log::Info("Enemy is null at id = {}", ID);
        if (const Ref<IRunnerEnemy> enemy = LivingEnemy(ID)) MoveThroughIntro(*enemy, ID);
    }
    return !timeIsUp;
}

void P_ScenePattern::MoveThroughIntro(IRunnerEnemy& enemy, int ID) {
    const P_Intro& intro = Pattern->Intro;
    // Outside Pathed intros, later slots get a shorter flight, not a later start: with a length of
    // 3 seconds and a delay of 0.1 at difficulty 1, slot 0 takes 3 seconds and slot 9 takes 2.1.
    const float headStart = intro.UseDelay ? intro.DelayDuration * ID / introDifficulty : 0;
    const float t = Progress(introTimer, IntroLength() - headStart);
    const Vec2 slot = Pattern->SlotPosition(ID);
    const auto [position, heading] = intro.SpawnMovementType == SpawnMovement::Pathed
                                         ? PointOnIntroPath(enemy, ID)
                                         : std::pair(PointOnFlight(intro, enemyIntroPositions.at(ID), slot, t), slot);

    // The tilt depends on the sideways distance still to go, which is 0 on arrival.
    enemy.Tilt(heading.x - position.x);
    enemy.DrawScatter();
    // A curve that has settled on its end lets the enemy join the fight ahead of the others.
    const bool hasOneCurve = intro.UseIntroCurve && !intro.SeperateXYCurves;
    if ((hasOneCurve ? intro.IntroCurve.Evaluate(t) : t) == 1) enemy.SetIntroCompletion(true);
    enemy.SlotHolder().SetLocalPosition({position, 0});
}

// Where the enemy is on a Pathed intro, and the point it is heading for.
std::pair<Vec2, Vec2> P_ScenePattern::PointOnIntroPath(const IRunnerEnemy& enemy, int ID) const {
    const P_Intro& intro = Pattern->Intro;
    const std::vector<Vec2>& path = intro.PathPoints;
    const float progress = Progress(introTimer - intro.DelayDuration * ID, intro.Duration / introDifficulty);
    // Each path point ends a leg, and the slot ends one more. With 3 points and progress 0.6, legs
    // is 2.4: leg 2, at 0.4 of the way from path[1] to path[2]. A slot whose delay isn't over has
    // negative progress and is held at 0.
    const float legs = std::max(progress, 0.f) * (Count(path) + 1);
    // At progress 1 the cap keeps the last leg with along at 1, which is the slot itself. Without
    // it leg would run past the end of the path.
    const int leg = std::min(FloorToInt(legs), Count(path));
    const float along = Clamp01(legs - leg);

    const Vec2 from = leg == 0 ? ClosestSpawn(XY(enemy.Position())) : path[leg - 1];
    const bool isLastLeg = leg == Count(path);
    const Vec2 to = isLastLeg ? Pattern->SlotPosition(ID) : path[leg];
    // The last leg, into the slot, is straight even on a Slerp path.
    const bool swings = !isLastLeg && intro.PathMovementType == P_Intro::PathMovement::Slerp;
    return {swings ? Slerp(from, to, along) : Lerp(from, to, along), to};
}

Routine P_ScenePattern::SetupIntroBezierMovement() {
    const P_Intro& intro = Pattern->Intro;
    for (int ID = 0; ID < Count(patternEnemies); ++ID) {
        // The wait comes before each slot, the first and empty ones included, so with a delay of
        // 0.1 slot 3 starts after about 0.4 seconds. The enemy is looked up afterwards because it
        // can die or leave the formation meanwhile.
        co_await Seconds(intro.UseDelay ? intro.DelayDuration : 0);
        if (const Ref<IRunnerEnemy> enemy = LivingEnemy(ID)) {
            enemy->StartIntroBezierMovement(intro.BezierSpline, intro.Duration, intro.BezierSpeed,
                                            intro.BezierCompletedMoveDuration, {Pattern->SlotPosition(ID), 0});
        }
    }
}

// The dead count as arrived, and one straggler holds nobody up.
bool P_ScenePattern::WaitForIntroBezierCompletion() const {
    int underWay = 0;
    for (int ID = 0; ID < Count(patternEnemies); ++ID) {
        const Ref<IRunnerEnemy> enemy = LivingEnemy(ID);
        if (enemy && !enemy->IsCompletedIntroBezier) ++underWay;
    }
    return underWay <= 1;
}

}  // namespace vmag
