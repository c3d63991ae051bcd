#pragma once

#include <map>

#include "engine/scene/Component.h"
#include "game/waves/P_Pattern.h"

namespace vmag {

class IRunnerEnemy;

// Runs one formation, from its intro to its completion. A holder is used once and never goes back to the pool.
class P_ScenePattern : public Component {
public:
    // How this formation shoots and dives: its pattern's values, or a draw from the level's ranges.
    struct AttackSettings {
        float shootInitialDelay = 0;
        float shootCheckDelay = 0;
        float shootChance = 0;
        float shootWaitTime = 0;
        float shootChargeTime = 0;
        int shootMaxAtOnce = 0;
        float attackInitialDelay = 0;
        float attackWaitTime = 0;
        float attackSpeed = 0;
        float attackDistanceToPlayer = 0;
        int attackMaxAtOnce = 0;
    };

    Ref<P_Pattern> Pattern;
    // The enemies have arrived; `CompletedIntro` follows after the intro's closing wait.
    bool CompletedIntroNoDelay = false;
    bool CompletedIntro = false;
    bool Completed = false;

    // The holder's first local position, and how far it has fallen since.
    Vec3 StartPos = kZero;
    Vec3 downwardMovement = kZero;

    bool isSubPattern = false;
    int subPatternID = 0;
    Ref<P_ScenePattern> patternParent;
    std::vector<Ref<P_ScenePattern>> subPatterns;

    // By slot. The dead stay listed, though another formation may have taken them from the pool since.
    std::vector<Ref<IRunnerEnemy>> patternEnemies;
    // Of the living.
    int normalEnemyAmount = 0;
    int hazardEnemyAmount = 0;
    float missileDurationRemaining = 0;

    void AddNewEnemy(Ref<IRunnerEnemy> newEnemy, int ID);
    // Call it once the enemies are added.
    void Initialize();
    // An enemy reports its death.
    void RemoveEnemy(Ref<IRunnerEnemy> enemy, int ID);
    // Hands the enemies back to the pool, without deaths.
    void RemovePattern();

    // The slots of the pattern and of its direct sub-patterns.
    int EnemyCount() const;
    int shootEnemyAmount() const { return Count(shooterEnemyIDs); }
    int attackEnemyAmount() const { return Count(attackerEnemyIDs); }
    // The slot's enemy while it lives and still belongs to this formation; otherwise none.
    Ref<IRunnerEnemy> LivingEnemy(int ID) const;
    const AttackSettings& Settings() const { return m_settings; }
    Ref<IRunnerEnemy> GrabRandomShootEnemy() const;
    void SetMissileType(const std::string& toTag) { missileTemplateTag = toTag; }

    // Notes which slots are to drop power-ups. With sub-formations, entry i is that of sub-formation i.
    void SetupParentWavePowerups(const std::map<int, std::vector<int>>& enemiesBySubPattern);
    void SetupWavePowerups(const std::vector<int>& enemyIDs) { enemiesToDropPowerups = enemyIDs; }
    void SetupSuperPowerup(int subPattern, int enemyID);

    static void Describe(Type<P_ScenePattern>& type);

private:
    // A timer that runs from 0 to 1 and back, over and over.
    struct PingPongTimer {
        float time = 0;
        bool reverse = false;

        void Advance(float step);
    };
    struct Barrage;

    void OnFrame() override;
    void FollowParent();
    bool CheckCompletion() const;
    void UpdateCompletionTimer();
    void UpdateDownwardMovement();
    void RemoveWithSubPatterns();
    bool IsParentCompleted() const { return isSubPattern && patternParent && patternParent->Completed; }

    void SetUpIntro();
    Vec2 SelectSpawnpoint(int enemyID) const;
    Vec2 ClosestSpawn(Vec2 fromEnemyPos) const;
    bool UpdateIntro();
    float IntroLength() const;
    void MoveThroughIntro(IRunnerEnemy& enemy, int ID);
    std::pair<Vec2, Vec2> PointOnIntroPath(const IRunnerEnemy& enemy, int ID) const;
    Routine SetupIntroBezierMovement();
    bool WaitForIntroBezierCompletion() const;

    void ApplyModifier(const P_Modifier& modifier);
    template <class Place>
    void PlaceEnemies(Place place);
    void PatternRotation(const P_Modifier& modifier);
    void PatternMovement(const P_Modifier& modifier);
    void PatternSine(const P_Modifier& modifier);
    void EnemyMovement(const P_Modifier& modifier);
    void EnemySpacing(const P_Modifier& modifier);
    void EnemyFollow(const P_Modifier& modifier);
    bool RestsBetweenFollowSteps(const P_Modifier& modifier);
    void PathFollow(const P_Modifier& modifier);
    Routine SetUpPathFollow(P_Modifier modifier);

    void TakeAttackSettings();
    void UpdateShootingChecks();
    void UpdateAttackChecks();
    void ArmAttackers();
    void SendAttackRound();
    Ref<IRunnerEnemy> GrabNonAttackingEnemy(int& attemptsLeft) const;

    void SetupMissileSpawning();
    Routine UpdateMissileSpawning();
    void SpawnMissile(Barrage& barrage, int number);

    std::vector<int> shooterEnemyIDs;
    std::vector<int> attackerEnemyIDs;
    std::vector<int> enemiesToDropPowerups;
    int enemyToDropSuperPowerup = -1;
    float delayTimer = 0;
    float downwardSpeed = 0;
    float completionTimer = 0;
    // The completion has been handled.
    bool completionCheck = false;

    std::vector<Vec2> enemyIntroPositions;
    float introDifficulty = 1;
    float introTimer = 0;
    float introWaitTimer = 0;
    float delayAfterIntroCompletion = 0;
    bool setupIntroBezier = false;

    float patternMoveTime = 0;
    bool reachedInitialPos = false;
    PingPongTimer enemyMoveTime;
    PingPongTimer enemySpacingTime;
    Curve enemyCurve;
    // How many slots along the ring every enemy has walked, and how many of them since the last rest.
    int m_followSteps = 0;
    int enemyFollowCap = 0;
    float enemyFollowTime = 0;
    float enemyFollowCapTime = 0;
    bool hasSetUpEnemyFollow = false;

    AttackSettings m_settings;
    float attackWaitTimer = 0;
    float attackTime = 0;
    bool hasSetUpAttackVariables = false;

    std::string missileTemplateTag;
    bool startedMissileSpawning = false;
    bool finishedMissileSpawning = false;
};

}  // namespace vmag
