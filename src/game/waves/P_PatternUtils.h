#pragma once

#include "engine/scene/Component.h"
#include "game/waves/P_Pattern.h"

// Aids for authoring formations. No running level uses them.
namespace vmag {

// Maps a formation's slots to the enemy pool's tags, and replaces them.
class P_PatternUtils : public Asset {
public:
    Ref<P_Pattern> inputPattern;
    std::vector<std::string> enemyTags;
    // For each slot, the index of its tag in `enemyTags`, or -1.
    std::vector<int> enemyTagIDs;

    void SetupEnemyTagIDS();
    void UpdateEnemyTagIDs();
    // Logs why not, and returns false.
    bool ReplaceEnemyTag(int enemyID, const std::string& tag);
    bool RetrieveTagsFromPool(Ref<EnemyPooler> pool);

    static void Describe(Type<P_PatternUtils>& type);

private:
    int GetIDFromTag(const std::string& enemyTag) const { return IndexOf(enemyTags, enemyTag); }
};

// Holds the pieces of a pattern under design.
class P_PatternCreator : public Component {
public:
    Ref<P_Pattern> CurrentPattern;
    std::vector<Ref<P_Pattern>> SubPatterns;
    std::vector<P_Modifier> PatternMods;
    std::vector<P_Enemy> PatternEnemies;
    P_Intro Intro;

    static void Describe(Type<P_PatternCreator>& type);
};

}  // namespace vmag
