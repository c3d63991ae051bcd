#pragma once

#include <memory>

#include "engine/scene/Component.h"

namespace vmag {

class StateMachine;

// States that several animators share.
class AnimationSet : public Asset {
public:
    Node states;

    static void Describe(Type<AnimationSet>& type);
};

// Plays keyed states on its object and those below it; docs/content.md says how they are written.
// Disabling it holds it where it is. Deactivating its object clears the parameters and returns it to the first state.
class Animator : public Component {
public:
    Ref<AnimationSet> shared;
    // Laid over the shared ones.
    Node states;
    float speed = 1;
    bool realTime = false;

    Animator();
    ~Animator() override;

    // Parameters need no declaring, and one that no state asks about does nothing.
    // A trigger stays set until it has led into a state.
    void SetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value) { SetFloat(name, value ? 1 : 0); }
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

    // Jumps into a state and shows it at once. An unknown name is logged.
    void Play(std::string_view state) { PlayAt(state, 0); }
    // The same from a share of the state's length.
    void PlayAt(std::string_view state, float normalizedTime);

    // These three speak of layer 0. The time counts lengths of the state, and goes on past 1.
    std::string_view CurrentState() const;
    bool IsInState(std::string_view state) const { return CurrentState() == state; }
    float NormalizedTime() const;

    static void Describe(Type<Animator>& type);

private:
    void OnEnable() override;
    void OnDisable() override;
    void Check(Problems& problems) const;
    StateMachine& Machine() const;
    static void AdvanceAll();

    static const FrameSystem s_system;

    // Bound to the objects at first use.
    mutable std::unique_ptr<StateMachine> m_machine;
    ActiveSet<Animator>::Ticket m_ticket;
    // Set while only the component is off.
    std::optional<RoutineHandle> m_hold;
};

}  // namespace vmag
