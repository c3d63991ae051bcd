#pragma once

#include "game/bosses/IRunnerBoss.h"
#include "game/pools/PoolTag.h"

namespace vmag {

// Brings bosses out of the enemy pool: for a boss wave, or one after another without end.
class IRunnerBossControl : public Component {
public:
    static inline Ref<IRunnerBossControl> Instance;

    bool InfiniteBosses = false;
    std::vector<PoolTag<EnemyPooler>> BossTags;

    // None from the frame after its health has run out.
    Ref<IRunnerBoss> CurrentBoss;

    // A boss that is still alive comes back, whatever the tag. An unknown tag is logged and brings none.
    void SelectNewBoss(const std::string& tag, bool instantFlyIn);
    void StopBoss();
    void RemoveBoss();
    // Never the same twice running, unless there is only one.
    std::string SelectNewRandomBoss();

    static void Describe(Type<IRunnerBossControl>& type);

private:
    bool StartsEarly() const override { return true; }
    void OnStart() override;
    void Check(Problems& problems) const;
    Routine WaitForNextBoss();

    int previousBoss = -1;
};

}  // namespace vmag
