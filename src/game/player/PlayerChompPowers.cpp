/*
 * Levels up the player's bite as chomps are counted. OnChomp does the counting, and LevelChomp
 * then raises the level and refreshes damage, jaw effects and head colour from lists that are
 * indexed by level. The jaw effects resize the collider and scale the head along with it, using
 * the collider's width as the record of what has been applied. OnFrame keeps the upgrade effects
 * at the player's position until they end.
 */
#include "game/player/PlayerChompPowers.h"

#include "engine/render/SpriteRenderer.h"
#include "game/enemies/IRunnerEnemy.h"
#include "game/hud/PopupManager.h"
#include "game/pools/Poolers.h"

namespace vmag {

namespace {

// The box's width that goes with the head's own size.
constexpr float kPlainJawWidth = 2.25f;
// Indexed by the value of a ChompEffect, so the order must follow that enum.
constexpr const char* kEffectNames[] = {"Bigger", "Wider", "Vacuum"};

}  // namespace

REGISTER_TYPE(PlayerChompBox);
REGISTER_TYPE(PlayerChompPowers);

void PlayerChompBox::OnContactEnter(Collider& other) {
    // Holds the latest enemy touched; contacts with other tags leave it as it is.
    if (other.HasTag("Enemy")) touchedEnemy = other.Get<IRunnerEnemy>();
}

void PlayerChompPowers::Describe(Type<PlayerChompPowers>& type) {
    type.Field("VormagantHead", &PlayerChompPowers::VormagantHead);
    type.Field("ChompCollider", &PlayerChompPowers::ChompCollider);
    type.Field("MaxLevel", &PlayerChompPowers::MaxLevel);
    type.Field("ChompsNeededForLevel", &PlayerChompPowers::ChompsNeededForLevel);
    type.Field("ChompsNeededLevelMultiplier", &PlayerChompPowers::ChompsNeededLevelMultiplier);
    type.Field("ChompDamageLevels", &PlayerChompPowers::ChompDamageLevels);
    type.Field("UseLevelColors", &PlayerChompPowers::UseLevelColors);
    type.Field("LevelColors", &PlayerChompPowers::LevelColors);
    type.Field("UseLevelEffects", &PlayerChompPowers::UseLevelEffects);
    type.Field("ChompLevelEffects", &PlayerChompPowers::ChompLevelEffects);
    type.Field("ChompBiggerSizeX", &PlayerChompPowers::ChompBiggerSizeX);
    type.Field("ChompBiggerSizeY", &PlayerChompPowers::ChompBiggerSizeY);
    type.Field("ChompBiggerYOffset", &PlayerChompPowers::ChompBiggerYOffset);
    type.Field("ChompWiderSize", &PlayerChompPowers::ChompWiderSize);
    type.State("CurrentLevel", &PlayerChompPowers::CurrentLevel);
    type.State("ChompDamage", &PlayerChompPowers::ChompDamage);
    type.Operation("OnChomp", &PlayerChompPowers::OnChomp);
    type.Operation("LevelChomp", &PlayerChompPowers::LevelChomp);
    type.Operation("UpdateChompDamage", &PlayerChompPowers::UpdateChompDamage);
    type.Operation("UpdateChompEffects", &PlayerChompPowers::UpdateChompEffects);
    type.Operation("UpdateLevelColors", &PlayerChompPowers::UpdateLevelColors);
}

void PlayerChompPowers::OnStart() {
    CurrentLevel = 1;
    CurrentNeededChomps = ChompsNeededForLevel;
    UpdateChompDamage(CurrentLevel);
}

void PlayerChompPowers::OnFrame() {
    // Ended effects are dropped before the loop, which uses each entry unchecked.
    std::erase_if(m_upgradeEffects, [](Ref<Object> effect) { return !effect || !effect->IsActive(); });
    for (const auto effect : m_upgradeEffects) effect->SetPosition(Position());
}

void PlayerChompPowers::OnChomp() {
    // At MaxLevel the count stops. If 10 chomps are needed, the tenth levels up and the count
    // starts again from 0.
    if (CurrentLevel < MaxLevel && ++currentChomps >= CurrentNeededChomps) LevelChomp();
}

void PlayerChompPowers::LevelChomp() {
    currentChomps = 0;
    // Capped, because LevelChomp can also be called directly at the top level.
    CurrentLevel = std::min(CurrentLevel + 1, MaxLevel);
    CurrentNeededChomps = RoundToInt(ChompsNeededForLevel * ChompsNeededLevelMultiplier);
    UpdateChompDamage(CurrentLevel);
    UpdateChompEffects();
    UpdateLevelColors();
    m_upgradeEffects = {PlayEffect("Chomp Upgrade", Position()), PlayEffect("Ricochet Buff", Position())};
    if (PopupManager::SharedInstance) PopupManager::SharedInstance->PerformPopup("LevelUp");
}

void PlayerChompPowers::UpdateChompDamage(int level) {
    // Level 1 uses entry 0, and levels past the end of the list keep its last entry. An empty list
    // leaves ChompDamage unchanged.
    if (!ChompDamageLevels.empty()) ChompDamage = AtClamped(ChompDamageLevels, level - 1);
}

void PlayerChompPowers::UpdateChompEffects() {
    if (!UseLevelEffects) return;
    // Level 3 covers entries 0 and 1, and level 1 none. Earlier entries are visited again at each
    // level, so Apply has to skip what is already in place.
    for (int passed = 0; passed < CurrentLevel - 1 && passed < Count(ChompLevelEffects); ++passed) {
        Log::Info("Unlocking {}", kEffectNames[static_cast<int>(ChompLevelEffects[passed])]);
        if (ChompCollider) Apply(ChompLevelEffects[passed]);
    }
}

void PlayerChompPowers::Apply(ChompEffect effect) {
    Vec2& size = ChompCollider->size;
    // The width test keeps a repeated effect from scaling the head twice, since a collider already
    // that wide is left alone.
    if (effect == ChompEffect::Bigger && size.x < ChompBiggerSizeX) {
        size = {ChompBiggerSizeX, ChompBiggerSizeY};
        ChompCollider->offset = {0, ChompBiggerYOffset};
        // A ChompBiggerSizeX of 4.5 gives 4.5 / 2.25 = 2, which doubles the head on all axes.
        // Wider stretches only its x axis.
        ScaleHead(Vec3(ChompBiggerSizeX / kPlainJawWidth));
    } else if (effect == ChompEffect::Wider && size.x < ChompWiderSize) {
        size.x = ChompWiderSize;
        ScaleHead({ChompWiderSize / kPlainJawWidth, 1, 1});
    }
}

void PlayerChompPowers::ScaleHead(Vec3 factors) const {
    // Multiplies the present scale, so each call builds on the earlier ones.
    if (VormagantHead) VormagantHead->Owner().SetLocalScale(VormagantHead->Owner().LocalScale() * factors);
}

void PlayerChompPowers::UpdateLevelColors() {
    if (UseLevelColors && VormagantHead && !LevelColors.empty()) {
        // Level 2 takes entry 1, and levels past the end of the list keep the last colour.
        VormagantHead->color = AtClamped(LevelColors, CurrentLevel - 1);
    }
}

}  // namespace vmag
