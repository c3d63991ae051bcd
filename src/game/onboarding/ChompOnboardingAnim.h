#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class ChompCrystal;

// Lights the machine's charge crystals one after another, over and over, to show where the charge goes.
class ChompOnboardingAnim : public Component {
public:
    int animCycles = 5;
    // Shown while all the crystals are lit.
    std::vector<Ref<Object>> chompGlowSprites;

    bool inProgress = false;

    void LoopChompCrystalAnims();
    // Cuts the loop short and gives the crystals back to the game.
    void StopLoop();

    static void Describe(Type<ChompOnboardingAnim>& type);

private:
    struct BorrowedCrystal {
        Ref<ChompCrystal> crystal;
        bool wasShown = false;
        float opacity = 0;
    };

    void OnDisable() override { StopLoop(); }
    Routine Loop();
    void SetInProgress(bool looping);
    void ShowGlow(bool shown);

    std::vector<BorrowedCrystal> m_crystals;
    RoutineHandle m_loop;
};

}  // namespace vmag
