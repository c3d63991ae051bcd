#pragma once

#include "engine/scene/Component.h"
#include "game/loot/DropSet.h"

namespace vmag {

class PickupController;
class TimeAwayHandler;

// One kind of luck, in 0..1.
struct LSeed {
    enum class SeedEffects { PowerupDrops, ChompChargeDrops, CoinDrops, PatternShooting, PatternIntro };

    std::string Name;
    float Seed = 0;
    // Added after the worst possible roll, and after a long absence.
    float LuckBumpMax = 0;
    float MaxTimeAwayLuck = 0;
    SeedEffects SeedEffect = SeedEffects::PowerupDrops;

    // The last run's roll; 0 before the first.
    float PreviousSeed() const;
    void SetPreviousSeed(float seed) const;

    static void Describe(Type<LSeed>& type);
};

// Rolls the run's luck once, shortly after the level starts, and hands it to those who drop loot.
class LuckHandler : public Component {
public:
    static inline Ref<LuckHandler> Instance;

    Ref<PickupController> pickupController;
    Ref<DropSetText> DropSetFile;
    LSeed LuckSeed;
    std::vector<LSeed> OtherSeeds;
    // The main seed's bump after a roll that was not bad.
    float LuckBump = 0;
    float LuckDifficultyReduction = 0;
    Ref<TimeAwayHandler> TimeHandler;
    float MaxAwayMinutes = 0;
    float initializeDelay = 0.5f;

    bool m_showChompDebugs = false;
    // The chomps wanted in a level, from the worst luck to the best.
    Vec2 m_minMaxChomps{0};
    bool m_roundChomps = false;
    bool m_chargeAllFiveChomps = false;
    float m_chompChargePerCollectable = 0;
    bool m_useOverrideWeighting = false;
    Curve m_overrideWeighting;
    std::vector<Ref<DropSetWeighting>> m_chompCollectableWeights;

    // The plan by wave: collectables, and enemies for each of them.
    std::vector<int> m_chompCollectableDrops;
    std::vector<int> m_chompCollectableDropFactors;

    // The main seed stands in for an effect that has none of its own.
    const LSeed& GetSeed(LSeed::SeedEffects effect) const;
    void Initialize();

    static void Describe(Type<LuckHandler>& type);

private:
    void OnWake() override { Instance = this; }
    void OnFrame() override;
    bool ReadDropSet();
    void Roll(LSeed& seed, float usualBump) const;
    void SetUpChompCollectableDrops(float seed);
    int WantedCollectables(float seed) const;
    const Curve& SelectWeighting() const;
    void LogCollectablePlan(int wanted) const;
    void Check(Problems& problems) const;

    DropSet CurrentDropSet;
    bool initialized = false;
};

}  // namespace vmag
