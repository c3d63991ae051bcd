/*
 * Moves each layer of an animator through its states. An advance takes at most one transition by
 * condition, adds the time, writes the tracks, raises the events now due and goes on to the next
 * state if this one has ended. Entering a state passes on what the interrupted tracks remember and
 * restores the fields that the new state does not key. Writes and events may call back into Play
 * or Rewind, so the loops and steps compare m_jumps or m_rewinds with an earlier copy and stop
 * once it has changed.
 */
#include "engine/animation/StateMachine.h"

#include "engine/core/Lists.h"

namespace vmag {
namespace {

const Track* FindTrack(const AnimationState* state, const std::string& name) {
    if (!state) return nullptr;
    const auto track = std::ranges::find(state->tracks, name, &Track::name);
    return track == state->tracks.end() ? nullptr : &*track;
}

// Whether `state` is `start` or follows from it unaided.
bool FollowsFrom(std::span<const AnimationState> states, int start, int state) {
    std::optional<int> step = start;
    // The `next` links may form a circle, so the walk ends after as many steps as there are
    // states.
    for (size_t i = 0; step && i < states.size(); ++i, step = states[*step].next) {
        if (*step == state) return true;
    }
    return false;
}

// When the event of that count is due; never for one past the end of a state that does not loop.
double EventTime(const AnimationState& state, size_t count) {
    if (state.events.empty() || (!state.loop && count >= state.events.size())) return HUGE_VAL;
    // With a length of 2 and events at 0.5 and 1.5, count 3 is the second event of round 1, due at
    // 2 + 1.5 = 3.5.
    const size_t round = count / state.events.size();
    return static_cast<double>(round) * state.length + state.events[count % state.events.size()].time;
}

}  // namespace

StateMachine::StateMachine(AnimationGraph graph) : m_graph(std::move(graph)) {
    // Each head views a vector inside m_graph, so no layer may gain or lose states from here on.
    for (auto& states : m_graph.layers) m_heads.push_back({states});
}

void StateMachine::Advance(float seconds) {
    const uint32_t rewinds = m_rewinds;
    for (Playhead& head : m_heads) {
        if (m_rewinds == rewinds) Advance(head, seconds);
    }
}

void StateMachine::Advance(Playhead& head, float seconds) {
    TakeTransition(head);
    // Covers the very first advance as well as a state that Play left waiting, with its starting
    // time.
    if (!head.begun) Enter(head, head.current, head.time);
    head.time += seconds;
    head.sinceEntry += seconds;

    const uint32_t jumps = m_jumps;
    if (!head.settled) Show(head);
    if (m_jumps == jumps) RaiseEvents(head);
    // Looping states and those driven by a parameter never count as ended, so their `next` is not
    // followed.
    if (m_jumps == jumps && head.State().next && head.HasEnded()) Enter(head, *head.State().next);
}

void StateMachine::TakeTransition(Playhead& head) {
    const auto isTrigger = [this](const AnimationTest& test) {
        return test.kind == AnimationTest::Kind::Set && m_graph.parameters[test.parameter].isTrigger;
    };
    // States are tried in their order, and the first with a condition that holds wins.
    for (int index = 0; index < Count(head.states); ++index) {
        const AnimationState& state = head.states[index];
        if (!state.from.empty() && !Contains(state.from, head.current)) continue;
        for (const AnimationState::Condition& condition : state.when) {
            if (!std::ranges::all_of(condition, [this](const AnimationTest& test) { return Holds(test); })) continue;
            // A bool that stays set must not start its state over and over.
            const bool triggered = std::ranges::any_of(condition, isTrigger);
            // If state 0 asks for a bool and leads on to state 1, the bool must not pull the layer
            // back to 0 while it is in 1.
            if (!triggered && state.from.empty() && FollowsFrom(head.states, index, head.current)) continue;

            // Only the triggers of this condition are spent; others stay set for a later advance.
            for (const AnimationTest& test : condition) {
                if (isTrigger(test)) m_graph.parameters[test.parameter].value = 0;
            }
            return Enter(head, index);
        }
    }
}

bool StateMachine::Holds(const AnimationTest& test) const {
    const float value = m_graph.parameters[test.parameter].value;
    switch (test.kind) {
        case AnimationTest::Kind::Set: return value != 0;
        case AnimationTest::Kind::Clear: return value == 0;
        case AnimationTest::Kind::Above: return value > test.threshold;
        case AnimationTest::Kind::Below: return value < test.threshold;
    }
    return false;
}

void StateMachine::Enter(Playhead& head, int state, double time) {
    // Fetched before the head is overwritten. It is null for a state that has ended, whose last
    // pose therefore stays.
    const AnimationState* interrupted = head.Unfinished();
    head = {.states = head.states, .current = state, .time = time, .begun = true};
    ++m_jumps;

    AnimationState& entered = head.State();
    while (EventTime(entered, head.nextEvent) < time) ++head.nextEvent;
    for (Track& track : entered.tracks) track.Begin(FindTrack(interrupted, track.name));
    if (!interrupted) return;
    // The new state would leave these fields stuck halfway, so they return to what they held
    // before.
    for (const Track& track : interrupted->tracks) {
        if (!FindTrack(&entered, track.name)) track.Undo();
    }
}

void StateMachine::Show(Playhead& head) {
    const AnimationState& state = head.State();
    const auto elapsed = static_cast<float>(state.loop ? std::fmod(head.time, state.length) : head.time);
    const float time = state.by ? m_graph.parameters[*state.by].value : std::min(elapsed, state.length);
    const float weight = Ratio(head.sinceEntry, state.blend, 1);
    // Set before the writes, as one of them may enter another state and reset this head.
    head.settled = head.HasEnded() && weight >= 1;

    const uint32_t jumps = m_jumps;
    for (const Track& track : state.tracks) {
        if (m_jumps == jumps) track.Show(time, weight);
    }
}

void StateMachine::RaiseEvents(Playhead& head) {
    const AnimationState& state = head.State();
    const uint32_t rewinds = m_rewinds;
    // An event that jumps to another state of this layer takes the rest of the events with it.
    while (m_rewinds == rewinds && head.sinceEntry > 0 && EventTime(state, head.nextEvent) <= head.time) {
        // The count rises before the call, which may reset the head and its count.
        const AnimationEvent& event = state.events[head.nextEvent++ % state.events.size()];
        if (Entity* target = event.target.Pointer())
            Guarded(target, [&] { event.operation->call(target, event.arguments); });
    }
}

bool StateMachine::Play(std::string_view name, float normalizedTime, bool showNow) {
    for (Playhead& head : m_heads) {
        const auto state = std::ranges::find(head.states, name, &AnimationState::name);
        if (state == head.states.end()) continue;
        const auto index = static_cast<int>(state - head.states.begin());
        // A share of 2.5 in a state of length 2 gives 5, which is in the third round if it loops.
        // A negative share counts as 0.
        const double time = normalizedTime > 0 ? normalizedTime * state->length : 0;
        if (showNow) {
            Enter(head, index, time);
            Show(head);
        } else {
            head = {.states = head.states, .current = index, .time = time};
        }
        return true;
    }
    return false;
}

void StateMachine::Rewind() {
    ++m_jumps;
    ++m_rewinds;
    for (AnimationParameter& parameter : m_graph.parameters) parameter.value = 0;
    // From the top, since a layer may have begun on what a lower one had written.
    for (auto head = m_heads.rbegin(); head != m_heads.rend(); ++head) {
        // Fetched before the reset, which in turn comes before the undoing, so that code called by
        // those writes finds this layer back at its default state.
        const AnimationState* interrupted = head->Unfinished();
        *head = {head->states};
        if (!interrupted) continue;
        for (const Track& track : interrupted->tracks) track.Undo();
    }
}

std::string_view StateMachine::CurrentState() const {
    return m_heads.empty() ? std::string_view() : m_heads.front().State().name;
}

float StateMachine::NormalizedTime() const {
    if (m_heads.empty()) return 0;
    return Ratio(static_cast<float>(m_heads.front().time), m_heads.front().State().length, 1);
}

}  // namespace vmag
