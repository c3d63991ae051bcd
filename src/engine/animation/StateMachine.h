#pragma once

#include "engine/animation/AnimationState.h"

namespace vmag {

// Runs the layers of one animator. What it writes and calls may in turn play a state or rewind it.
class StateMachine {
public:
    explicit StateMachine(AnimationGraph graph);

    AnimationParameter& Parameter(std::string_view name) { return m_graph.parameters[m_graph.ParameterIndex(name)]; }

    void Advance(float seconds);
    // False for an unknown state. Without `showNow` it begins at the next advance.
    bool Play(std::string_view name, float normalizedTime, bool showNow);
    // Undoes the states that have not ended, clears the parameters and returns to the default states.
    void Rewind();

    std::string_view CurrentState() const;
    float NormalizedTime() const;

private:
    // Where one layer stands.
    struct Playhead {
        std::span<AnimationState> states;
        int current = 0;
        double time = 0;
        float sinceEntry = 0;
        // Counts on through the loops.
        size_t nextEvent = 0;
        bool begun = false;
        // The last pose has been written, and the fields are free for others.
        bool settled = false;

        AnimationState& State() const { return states[current]; }
        bool HasEnded() const { return !State().loop && !State().by && time >= State().length; }
        const AnimationState* Unfinished() const { return begun && !HasEnded() ? &State() : nullptr; }
    };

    void Advance(Playhead& head, float seconds);
    void TakeTransition(Playhead& head);
    bool Holds(const AnimationTest& test) const;
    void Enter(Playhead& head, int state, double time = 0);
    void Show(Playhead& head);
    void RaiseEvents(Playhead& head);

    AnimationGraph m_graph;
    std::vector<Playhead> m_heads;
    // These rise with each entry into a state or rewind, and with each rewind, so that work under way can stop.
    uint32_t m_jumps = 0;
    uint32_t m_rewinds = 0;
};

}  // namespace vmag
