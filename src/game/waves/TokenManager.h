#pragma once

#include <deque>

#include "engine/scene/Component.h"

namespace vmag {

class IRunnerEnemy;
class P_ScenePattern;
class W_Wave;

// Rations enemy fire: shooters queue for the wave's tokens, fire once, and give them back.
class TokenManager : public Component {
public:
    static inline Ref<TokenManager> Instance;

    int availableTokens = 0;

    void Init(const W_Wave& wave, const P_ScenePattern& pattern);
    // One step of the queue.
    void UpdateEnemies();
    void ReturnEnemy(Ref<IRunnerEnemy> enemy);

    static void Describe(Type<TokenManager>& type);

private:
    void OnWake() override;
    Routine Activate(Ref<IRunnerEnemy> enemy);

    std::deque<Ref<IRunnerEnemy>> enemies;
};

}  // namespace vmag
