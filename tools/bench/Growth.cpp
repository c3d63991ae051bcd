#include <iostream>

#include "app/GameApp.h"
#include "bench/Benchmarks.h"
#include "bench/Timing.h"
#include "drive/Driver.h"
#include "engine/content/Content.h"
#include "game/enemies/IRunnerEnemy.h"
#include "game/pools/Poolers.h"
#include "game/projectiles/Projectile.h"
#include "game/projectiles/ProjectileManager.h"
#include "game/projectiles/ProjectileSet.h"
#include "game/run/GameManager.h"
#include "game/run/Health.h"
#include "game/waves/W_WaveController.h"

namespace vmag {
namespace {

constexpr int kEnemyColumns = 10;
constexpr int kEnemyRows = 5;
constexpr int kUnkillable = 2'000'000'000;

// The real level without its waves. Fifty enemies that cannot die stand in its upper half, and shots start anywhere
// in any direction, so that some hit and some leave the field.
class ShootingRange {
public:
    ShootingRange() {
        SkipTutorials(m_driver);
        m_driver.RunLine("play 0 0");
        W_WaveController::Instance->Owner().SetActive(false);
        m_driver.RunLine("set PlayerStats.isDebugInvincible true");
        m_driver.Wait(3);
        m_shotKind = Content::FindAsset<ProjectileSet>("player_shots/bolt");
        for (int i = 0; i < kEnemyColumns * kEnemyRows; ++i) PlaceEnemy(i % kEnemyColumns, i / kEnemyColumns);
    }

    // The mean milliseconds of a frame, together with the firing that keeps so many shots in the air.
    double TimeFrames(int shots, int frames) {
        for (const Ref<Projectile>& shot : FindAll<Projectile>()) shot->DeActivate(false);
        for (int i = 0; i < frames / 2; ++i) RunFrame(shots);
        const Stopwatch watch;
        for (int i = 0; i < frames; ++i) RunFrame(shots);
        const double milliseconds = watch.Milliseconds() / frames;

        if (GameManager::Instance->TotalKills() > 0) throw DriveError("Not all of the enemies have lasted.");
        return milliseconds;
    }

private:
    void PlaceEnemy(int column, int row) {
        const Vec3 position(-2.25f + 0.5f * column, 0.8f + 0.7f * row, 0);
        IRunnerEnemy& enemy =
            *EnemyPooler::SharedInstance->SpawnPoolObject("SwarmEnemy", position)->Get<IRunnerEnemy>();
        enemy.ResetValues(0, nullptr, 0);
        enemy.health->UpdateMaxHealth(kUnkillable);
    }

    void RunFrame(int shots) {
        const GameManager& game = *GameManager::Instance;
        for (int flying = Count(ProjectileManager::Instance->activeProjectiles); flying < shots; ++flying) {
            const float x = m_random.Range(game.XBounds.x, game.XBounds.y);
            const float y = m_random.Range(game.YBounds.x, game.YBounds.y);
            Projectile::Fire(m_shotKind, {x, y, 0}, FromEuler({m_random.Range(0.0f, 360.0f), 90, 90}));
        }
        m_driver.Step();
    }

    Driver m_driver{{}, std::cout};
    Ref<ProjectileSet> m_shotKind;
    RandomGenerator m_random{"shooting range"};
};

}  // namespace

// The loads take turns, so that whatever else slows the machine slows all of them.
GrowthFigures MeasureGrowth(Extent extent) {
    const int rounds = extent == Extent::Full ? 7 : 1;
    const int frames = extent == Extent::Full ? 60 : 6;
    ShootingRange range;
    std::vector<double> ratios;
    std::vector<std::vector<double>> samples(std::size(kGrowthShots));
    for (int round = 0; round < rounds; ++round) {
        for (size_t load = 0; load < std::size(kGrowthShots); ++load) {
            samples[load].push_back(range.TimeFrames(kGrowthShots[load], frames));
        }
        ratios.push_back(samples.back().back() / samples.front().back());
    }
    GrowthFigures figures{.ratio = Median(ratios)};
    for (size_t load = 0; load < std::size(kGrowthShots); ++load) figures.frameMs[load] = Median(samples[load]);
    return figures;
}

}  // namespace vmag
