/*
 * Turns an authored P_Pattern into live P_ScenePattern formations made of pooled objects.
 * SpawnPattern shifts the spawner to suit the screen, builds the top formation and then its
 * sub-formations to a fixed depth. CreatePattern takes a holder from the pool, links it to its
 * pattern and parent, fills the slots and initializes it last. A slot's enemy comes from its own
 * tag or from the buckets, at a difficulty the level's plan may change. The enemy pool must exist
 * before a spawn, and so must EnemyBucketHandler when buckets are used; the wave handlers may be
 * absent.
 */
#include "game/waves/P_PatternSpawner.h"

#include "game/enemies/IRunnerEnemy.h"
#include "game/player/PlayerDisabler.h"
#include "game/pools/Poolers.h"
#include "game/run/GameManager.h"
#include "game/waves/BucketHandlers.h"
#include "game/waves/P_ScenePattern.h"
#include "game/waves/W_WaveController.h"

namespace vmag {
namespace {

constexpr std::string_view kHolderTag = "EmptyPattern";
// On a short screen formations come down only part of the way, or they would crowd the player.
constexpr float kShortScreenShare = 0.55f;
constexpr float kDebugSpawnDelay = 2;

bool TagOverridesApply() {
    // Without a bucket handler or a wave controller no overrides apply, so a slot marked
    // OnlyUseTagOnOverrides draws from the buckets.
    return WaveBucketHandler::Instance && W_WaveController::Instance &&
           WaveBucketHandler::Instance->ApplyEnemyTagOverrides(W_WaveController::Instance->CurrentWaveID);
}

// The slot's own difficulty, unless the level's plan replaces or raises it.
EnemyBucket::EnemyDifficulty PlannedDifficulty(const P_Enemy& slot) {
    const Ref<WaveBucketHandler> waves = WaveBucketHandler::Instance;
    const Ref<WaveDifficultyCadence> plan = waves ? waves->DifficultyCadence : nullptr;
    // Tested first, so replacing wins over raising when a plan sets both.
    if (plan && plan->overrideEnemyDifficulty) return waves->GetEnemyDifficulty();
    // Relies on EnemyDifficulty being declared from Easy to VeryHard. Nothing is summed: a plan at
    // Medium lifts an Easy slot to Medium and leaves a Hard one at Hard.
    if (plan && plan->addToEnemyDifficulty) return std::max(slot.enemyDifficulty, waves->GetEnemyDifficulty());
    return slot.enemyDifficulty;
}

}  // namespace

REGISTER_TYPE(P_PatternSpawner);

void P_PatternSpawner::Describe(Type<P_PatternSpawner>& type) {
    using Self = P_PatternSpawner;
    type.Field("SpawnPosition", &Self::SpawnPosition);
    type.Field("authoredTop", &Self::authoredTop);
    type.Field("UseEnemyBuckets", &Self::UseEnemyBuckets);
    type.Field("UseNewBucketsOnSubPatterns", &Self::UseNewBucketsOnSubPatterns);
    type.Field("UseCompleteRandomFromBuckets", &Self::UseCompleteRandomFromBuckets);
    type.Field("MissileWaveTemplateKey", &Self::MissileWaveTemplateKey);
    type.Field("DestructMissileWaveTemplateKey", &Self::DestructMissileWaveTemplateKey);
    type.Field("FallbackEnemyTemplateKey", &Self::FallbackEnemyTemplateKey);
    type.Field("overrideIntroCompletionDelay", &Self::overrideIntroCompletionDelay);
    type.Field("forcedIntroCompletionDelay", &Self::forcedIntroCompletionDelay);
    type.Field("useRotationEffects", &Self::useRotationEffects);
    type.Field("rotationMultiplier", &Self::rotationMultiplier);
    type.Field("rotationAmount", &Self::rotationAmount);
    type.Field("useMovementEffects", &Self::useMovementEffects);
    type.Field("movementAmount", &Self::movementAmount);
    type.Field("DebugSpawnPattern", &Self::DebugSpawnPattern);
    type.Field("patternToSpawn", &Self::patternToSpawn);
    // SpawnPattern is overloaded, and the cast picks the version without parameters.
    type.Operation("SpawnPattern", static_cast<void (Self::*)()>(&Self::SpawnPattern));
    type.Rule(&Self::CheckHolderTag);
}

void P_PatternSpawner::CheckHolderTag(Problems& problems) const {
    // The holder tag is a constant in code, not a content field, so no field check would cover it.
    PoolTag<EnemyPooler>::Check(kHolderTag, problems);
}

void P_PatternSpawner::OnStart() {
    Instance = this;
    if (DebugSpawnPattern) CallLater(kDebugSpawnDelay, [this] { SpawnPattern(); });
}

float P_PatternSpawner::TopShift() const {
    return authoredTop ? GameManager::Instance->YBounds.y - *authoredTop : 0;
}

float P_PatternSpawner::FieldShift() const {
    // A taller screen gives a positive shift, used in full; a shorter one gives a negative shift,
    // of which max picks the smaller move. A shift of 4 stays 4, while -4 becomes -2.2.
    return std::max(TopShift(), TopShift() * kShortScreenShare);
}

Ref<P_ScenePattern> P_PatternSpawner::SpawnPattern(Ref<P_Pattern> pattern) {
    if (!pattern) {
        Log::Error("{} has no pattern to spawn", LogName());
        return {};
    }
    // Set from scratch, not added to the current position, so repeated spawns don't pile up
    // shifts. Formations are children of this object and are placed relative to it.
    if (authoredTop) SetPosition(kUp * FieldShift());
    const Ref<P_ScenePattern> top = CreatePattern(*pattern, nullptr, 0);
    if (!top) return {};
    // Comes after the top formation is known to exist, so a failed spawn leaves the weapons as
    // they were. A barrage switches them off and the next ordinary pattern switches them on.
    if (PlayerDisabler::Instance) PlayerDisabler::Instance->SetPlayerWeaponsActive(!pattern->IsMissilePattern, false);
    CreateSubPatterns(*top, P_Pattern::kSubPatternLevels);
    return top;
}

// Each call goes one level down: starting at 2 builds children and grandchildren, and at 0 the
// loop doesn't run.
void P_PatternSpawner::CreateSubPatterns(P_ScenePattern& parent, int levels) {
    const std::vector<Ref<P_Pattern>>& patterns = parent.Pattern->SubPatterns;
    for (int ID = 0; levels > 0 && ID < Count(patterns); ++ID) {
        // ID stays the index in the authored list even when an entry is skipped. If entry 0 fails,
        // entry 1 keeps ID 1 but sits first in parent.subPatterns.
        const Ref<P_ScenePattern> sub = patterns[ID] ? CreatePattern(*patterns[ID], parent, ID) : nullptr;
        if (!sub) continue;
        parent.subPatterns.push_back(sub);
        CreateSubPatterns(*sub, levels - 1);
    }
}

Ref<P_ScenePattern> P_PatternSpawner::CreatePattern(P_Pattern& pattern, Ref<P_ScenePattern> parent, int ID) {
    // Must come before the slots are filled, since GetEnemy reads the static tags. Sub-formations
    // share the top formation's tags unless UseNewBucketsOnSubPatterns is set, and fully random
    // draws don't use them.
    if (UseEnemyBuckets && !UseCompleteRandomFromBuckets && (!parent || UseNewBucketsOnSubPatterns))
        EnemyBucketHandler::Instance->RefreshStaticTags();

    const Ref<Object> holder = EnemyPooler::SharedInstance->GetPooledObject(kHolderTag);
    if (!holder) {
        Log::Error("The enemy pool has no {} for pattern {}", kHolderTag, pattern.name);
        return {};
    }
    P_ScenePattern& formation = *holder->Get<P_ScenePattern>();
    // A pooled holder may have served another pattern, so these links are all written again, also
    // as false and null for a top formation.
    formation.Pattern = pattern;
    formation.isSubPattern = static_cast<bool>(parent);
    formation.subPatternID = ID;
    formation.patternParent = parent;
    formation.StartPos =
        (parent ? Vec3(parent->Pattern->MidPosition, 0) : SpawnPosition) + Vec3(pattern.MidPosition, 0);
    // Sub-formations hang on the spawner too, not on their parent formation; patternParent keeps
    // that link. The parent is set first because the position below is local to it.
    holder->SetParent(Owner());
    holder->SetLocalPosition(formation.StartPos);
    holder->SetActive(true);

    for (int slot = 0; slot < Count(pattern.Enemies); ++slot) FillSlot(formation, slot);
    if (pattern.IsMissilePattern && !parent)
        formation.SetMissileType(pattern.IsDestructableMissiles ? DestructMissileWaveTemplateKey
                                                                : MissileWaveTemplateKey);
    // Runs only once the slots, and for a top-level barrage the missile type, are in place.
    formation.Initialize();
    return formation;
}

void P_PatternSpawner::FillSlot(P_ScenePattern& formation, int ID) {
    const P_Pattern& pattern = *formation.Pattern;
    const P_Enemy& slot = pattern.Enemies.at(ID);
    Ref<Object> object = GetEnemy(slot);
    if (!object) {
        Log::Warning("Couldn't find an enemy with the tag {}{} in {} {}. Using fallback {}", slot.EnemyTag,
                     slot.IsElite ? "Elite" : "", formation.isSubPattern ? "subpattern" : "pattern", pattern.name,
                     FallbackEnemyTemplateKey);
        object = EnemyPooler::SharedInstance->GetPooledObject(FallbackEnemyTemplateKey, true);
    }
    const Ref<IRunnerEnemy> enemy = object ? object->Get<IRunnerEnemy>() : nullptr;
    if (!enemy) {
        Log::Error("Slot {} of pattern {} stays empty", ID, pattern.name);
        // The slot is still entered, with null, because an enemy's ID is the index of its slot.
        return formation.AddNewEnemy(nullptr, ID);
    }

    // An intro without spawn points would have no front to read, so its enemies start at their
    // slots.
    const bool fliesIn = pattern.Intro.UseIntro && !pattern.Intro.SpawnPoints.empty();
    object->SetParent(formation.Owner());
    object->SetLocalPosition({fliesIn ? pattern.Intro.SpawnPoints.front() : pattern.SlotPosition(ID), 0});
    object->SetActive(true);
    formation.AddNewEnemy(enemy, ID);
    // Formations that stay until they count as completed get no fall speed.
    enemy->ResetValues(pattern.FallWhenComplete ? 0 : pattern.DownwardSpeed, formation, ID);
}

Ref<Object> P_PatternSpawner::GetEnemy(const P_Enemy& baseEnemy) const {
    EnemyPooler& pool = *EnemyPooler::SharedInstance;
    // The slot's tag is taken when any one of these holds. OnlyUseTagOnOverrides alone is not
    // enough; the current wave must apply overrides as well.
    if (!UseEnemyBuckets || baseEnemy.AlwaysUseTag || (baseEnemy.OnlyUseTagOnOverrides && TagOverridesApply()))
        return pool.GetPooledObject(baseEnemy.EnemyTag, true);

    const EnemyBucketHandler& buckets = *EnemyBucketHandler::Instance;
    const EnemyBucket::EnemyDifficulty difficulty = PlannedDifficulty(baseEnemy);
    // If the pool returns nothing for the drawn tag, FillSlot turns to the fallback enemy.
    return pool.GetPooledObject(UseCompleteRandomFromBuckets
                                    ? buckets.GetRandomEnemyTag(difficulty, baseEnemy.enemyType)
                                    : buckets.GetStaticEnemyTag(difficulty, baseEnemy.enemyType));
}

}  // namespace vmag
