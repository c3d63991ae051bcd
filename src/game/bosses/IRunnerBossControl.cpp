/*
 * Takes bosses from the enemy pool by tag, keeps the present one in CurrentBoss and tells it to
 * enter or leave. While that boss lives, SelectNewBoss only recalls it and the pool is not asked.
 * With InfiniteBosses set, OnStart and RemoveBoss both start a two-second wait that ends in a
 * random pick, so the chain goes on only if RemoveBoss is called after each death.
 */
#include "game/bosses/IRunnerBossControl.h"

#include "game/pools/Poolers.h"

namespace vmag {

REGISTER_TYPE(IRunnerBossControl);

void IRunnerBossControl::Describe(Type<IRunnerBossControl>& type) {
    type.Field("InfiniteBosses", &IRunnerBossControl::InfiniteBosses);
    type.Field("BossTags", &IRunnerBossControl::BossTags);
    type.State("CurrentBoss", &IRunnerBossControl::CurrentBoss);
    type.Operation("SelectNewBoss", &IRunnerBossControl::SelectNewBoss);
    type.Operation("StopBoss", &IRunnerBossControl::StopBoss);
    type.Rule(&IRunnerBossControl::Check);
}

void IRunnerBossControl::Check(Problems& problems) const {
    if (InfiniteBosses && BossTags.empty()) problems.push_back("endless bosses need BossTags");
}

void IRunnerBossControl::OnStart() {
    // The first control to start becomes the shared one; a later one leaves it in place.
    if (!Instance) Instance = this;
    if (InfiniteBosses) Start(WaitForNextBoss());
}

Routine IRunnerBossControl::WaitForNextBoss() {
    co_await Seconds(2);
    SelectNewBoss(SelectNewRandomBoss(), false);
}

std::string IRunnerBossControl::SelectNewRandomBoss() {
    const int count = Count(BossTags);
    if (count == 0) return {};
    // The first pick may be any tag. Later ones step 1 to count - 1 places on from the last, which
    // cannot lead back to it: with 3 tags and previousBoss 2, steps of 1 and 2 give 0 and 1.
    previousBoss = previousBoss < 0 ? Random::Range(0, count) : (previousBoss + Random::Range(1, count)) % count;
    return BossTags[previousBoss];
}

void IRunnerBossControl::SelectNewBoss(const std::string& tag, bool instantFlyIn) {
    if (CurrentBoss && CurrentBoss->IsAlive()) {
        CurrentBoss->FlyIn();
        CurrentBoss->Active = true;
        return;
    }

    const Ref<Object> object = EnemyPooler::SharedInstance->GetPooledObject(tag);
    // A failed lookup also clears the reference, so the former boss does not linger as the current
    // one.
    CurrentBoss = object ? object->Get<IRunnerBoss>() : nullptr;
    if (!CurrentBoss) return Log::Error("The enemy pool has no boss '{}'", tag);
    Log::Info("New boss is {}", object->name);
    object->SetActive(true);
    CurrentBoss->Initialize(instantFlyIn);
    // Only its own cycle brings in a boss that does not come at once.
    CurrentBoss->ShouldFlyInAndOut = !instantFlyIn;
    if (!instantFlyIn) return;
    CurrentBoss->FlyIn();
    CurrentBoss->NewOnScreenTime();
}

void IRunnerBossControl::StopBoss() {
    if (CurrentBoss) CurrentBoss->Leave();
}

void IRunnerBossControl::RemoveBoss() {
    // The dead one may have a successor already.
    if (CurrentBoss && CurrentBoss->IsAlive()) return;
    CurrentBoss = {};
    if (InfiniteBosses) Start(WaitForNextBoss());
}

}  // namespace vmag
