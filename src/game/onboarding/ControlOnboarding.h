#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class ChompChargePickup;
class Label;
class SortingGroup;

// Teaches steering, charge pieces and the chomp, each once for an installation.
class ControlOnboarding : public Component {
public:
    // Set while a tutorial is still to come in this level.
    static inline Ref<ControlOnboarding> Instance;

    Ref<Object> m_controlTutorialCanvas;
    Ref<Object> m_chargePickupTutorialCanvas;
    Ref<Object> m_chompTutorialCanvas;
    Ref<Label> m_chargePickupText;
    Ref<Label> m_chargeProgressText;
    // The charge tutorial turns from the pieces to the machine.
    SceneEvent onChargeProgress;
    // The drag, in pixels, that ends the steering tutorial, and the seconds after which it ends by itself.
    float minDistance = 1;
    float fallbackTimer = 6;

    bool m_controlTutorialCompleted = false;
    bool m_chargePickupTutorialCompleted = false;
    bool m_chompTutorialCompleted = false;

    bool HasCompletedControlTutorial() const { return m_controlTutorialCompleted; }
    bool HasCompletedChargePickupTutorial() const { return m_chargePickupTutorialCompleted; }
    bool HasCompletedChompTutorial() const { return m_chompTutorialCompleted; }

    // Marks all three as done, with or without an instance.
    static void FinishTutorials();
    void FinishControlTutorial();
    void FinishChargePickupTutorial();
    // Also switches the object off, which leaves an unfinished charge tutorial for a later level.
    void FinishChompTutorial();
    void ForceDisableChompTutorial() { FinishChompTutorial(); }

    static void Describe(Type<ControlOnboarding>& type);

private:
    // The tutorial that holds the game still, and with it the pause lock. There is one at most.
    enum class Freeze { None, Charge, Chomp };

    struct PulsingPiece {
        Ref<Object> object;
        Vec3 position;
        Vec3 scale;
    };

    void OnWake() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;
    void Check(Problems& problems) const;

    Routine ControlTutorial();
    bool HasDragged() const;

    void ChompChargePickupOnDrop(Ref<ChompChargePickup> pickup);
    Routine ChargeTutorial();
    Routine PulsePieces();
    void LiftPieces(float height);
    void SetParticlesRealTime(bool realTime);
    Routine ShowChargeProgress();

    void WatchForChomp();
    Routine ChompTutorial();

    void BeginFreeze(Freeze freeze, Routine routine);
    void StopTime(float rampSeconds);
    void AbandonFreezeIfOvertaken();
    void EndFreeze();
    void Highlight(Object& object);
    void ClearHighlights();

    std::vector<Ref<Object>> pickups;
    std::vector<PulsingPiece> m_pulsing;
    std::vector<Ref<SortingGroup>> m_highlights;
    Freeze m_freeze = Freeze::None;
    bool m_stoppedTime = false;
    RoutineHandle m_controlRoutine;
    RoutineHandle m_freezeRoutine;
};

}  // namespace vmag
