#include "game/enemies/IRunnerEnemy.h"
#include "game/run/GameManager.h"
#include "game/waves/P_PatternSpawner.h"
#include "game/waves/P_ScenePattern.h"
#include "game/waves/W_Wave.h"
#include "support/SceneTest.h"

namespace vmag {
namespace {

// The real pools, spawner and buckets on a 9:16 field, with nobody fighting back.
class ShippedWaves : public SceneTest {
protected:
    ShippedWaves() {
        Build(R"(
- {name: Machine, position: [0, -4], components: {Health: {}, GameManager: {playerHealth: .}}}
- template: level/pools
- {template: level/waves, components: {W_WaveController: {enabled: false}}})");
        GameManager::Instance->XBounds = {-2.8f, 2.8f};
        GameManager::Instance->YBounds = {-5, 5};
        Step();
        TakeWarnings();  // about the music, which this scene lacks
    }

    static std::vector<Ref<P_Pattern>> Formations() {
        std::vector<Ref<P_Pattern>> patterns;
        for (const Ref<W_Wave>& wave : Content::AllAssets<W_Wave>()) {
            if (wave->SuperEnemy) patterns.push_back(wave->SuperEnemy);
        }
        return patterns;
    }

    void RunCoarsely(float seconds) {
        constexpr float kStep = 0.1f;
        for (float time = 0; time < seconds; time += kStep) World::Step(kStep);
    }
};

// The slots of the enemies that have arrived and are not diving, less how far their formation has sunk.
// A flight passes down the whole screen, so only its x counts.
void CollectSlots(const P_ScenePattern& formation, float sunk, std::vector<Vec2>& slots) {
    if (!formation.Pattern->FollowParentPattern) sunk = formation.downwardMovement.y;
    const bool isFlight = formation.Pattern->DownwardSpeed > 0;
    for (int ID = 0; formation.CompletedIntro && ID < Count(formation.patternEnemies); ++ID) {
        const Ref<IRunnerEnemy> enemy = formation.LivingEnemy(ID);
        if (!enemy || enemy->IsAwayFromSlot()) continue;
        slots.emplace_back(enemy->Position().x, isFlight ? 0 : enemy->Position().y - sunk);
    }
    for (const Ref<P_ScenePattern>& sub : formation.subPatterns) CollectSlots(*sub, sunk, slots);
}

TEST_F(ShippedWaves, EveryFormationKeepsToItsPartOfTheScreenAndEndsByItself) {
    // Clear of the sides, the HUD and the player's third.
    const Rect room = Rect::FromCorners({-2.55, -1.2}, {2.55, 3.45});
    EXPECT_GE(Formations().size(), 40u);
    for (const Ref<P_Pattern>& pattern : Formations()) {
        const P_ScenePattern& formation = *P_PatternSpawner::Instance->SpawnPattern(pattern);
        std::vector<Vec2> slots;
        for (int i = 0; i < 60; ++i) {
            RunCoarsely(0.2f);
            CollectSlots(formation, 0, slots);
        }
        const auto stray = std::ranges::find_if(slots, [&](Vec2 slot) { return !room.Contains(slot); });
        EXPECT_TRUE(stray == slots.end()) << pattern->name << " reaches " << stray->x << ", " << stray->y;

        // The longest boss escort sends flights for about four minutes.
        for (int second = 0; second < 300 && !formation.Completed; ++second) RunCoarsely(1);
        ASSERT_TRUE(formation.Completed) << pattern->name;
        EXPECT_THAT(TakeWarnings(), testing::IsEmpty()) << pattern->name;
    }
}

}  // namespace
}  // namespace vmag
