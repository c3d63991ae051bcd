#pragma once

#include "engine/core/Color.h"
#include "engine/physics/Collider.h"

namespace vmag {

class IRunnerEnemy;
class SpriteRenderer;

// The jaws' trigger box of an earlier chomp. It only notes which enemy it last touched.
class PlayerChompBox : public Component, public ContactListener {
public:
    Ref<IRunnerEnemy> touchedEnemy;

private:
    void OnContactEnter(Collider& other) override;
};

// Levels the jaws up as chomps are counted: more damage, a larger box and head, and a new colour.
class PlayerChompPowers : public Component {
public:
    enum class ChompEffect { Bigger, Wider, Vacuum };

    Ref<SpriteRenderer> VormagantHead;
    Ref<BoxCollider> ChompCollider;
    int MaxLevel = 0;
    int ChompsNeededForLevel = 0;
    // Applies once, to every level after the first.
    float ChompsNeededLevelMultiplier = 0;
    // By level, from 1.
    std::vector<int> ChompDamageLevels;
    bool UseLevelColors = false;
    std::vector<Color> LevelColors;
    // One for each level passed.
    bool UseLevelEffects = false;
    std::vector<ChompEffect> ChompLevelEffects;
    float ChompBiggerSizeX = 0;
    float ChompBiggerSizeY = 0;
    float ChompBiggerYOffset = 0;
    float ChompWiderSize = 0;

    int CurrentLevel = 0;
    int CurrentNeededChomps = 0;
    int currentChomps = 0;
    int ChompDamage = 0;

    void OnChomp();
    void LevelChomp();
    void UpdateChompDamage(int level);
    void UpdateChompEffects();
    void UpdateLevelColors();

    static void Describe(Type<PlayerChompPowers>& type);

private:
    void OnStart() override;
    void OnFrame() override;
    void Apply(ChompEffect effect);
    void ScaleHead(Vec3 factors) const;

    // They follow the machine while they play.
    std::vector<Ref<Object>> m_upgradeEffects;
};

}  // namespace vmag
