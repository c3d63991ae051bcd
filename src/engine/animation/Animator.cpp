/*
 * Advances the state machine of each enabled animator in the animation phase. Setters, getters and
 * Play all go through Machine(), which reads the states, merged with a shared set if there is one,
 * and builds the machine at first use. Disabling has two outcomes: an inactive object has its
 * machine rewound, while a component switched off alone keeps its place and starts a routine that
 * tells OnEnable whether the object went inactive meanwhile.
 */
#include "engine/animation/Animator.h"

#include <limits>

#include "engine/animation/AnimationReader.h"
#include "engine/animation/StateMachine.h"

namespace vmag {
namespace {

ActiveSet<Animator> g_animators;

AnimationGraph ReadStates(const Animator& animator, Problems& problems) {
    if (!animator.shared) return ReadAnimation(animator.states, animator.Owner(), problems);
    if (animator.states.IsEmpty()) return ReadAnimation(animator.shared->states, animator.Owner(), problems);
    Node merged = animator.shared->states;
    // Merged into a local node, since other animators read the shared one.
    merged.Merge(animator.states);
    return ReadAnimation(merged, animator.Owner(), problems);
}

// A disabled component hears nothing of its object's deactivation, but its routines are stopped by it.
Routine UntilDeactivated() {
    // The wait is too long to run out in practice, so a finished routine means that the object was
    // deactivated.
    co_await Seconds(std::numeric_limits<float>::max());
}

}  // namespace

REGISTER_TYPE(AnimationSet);
REGISTER_TYPE(Animator);

const FrameSystem Animator::s_system(Phase::Animation, &Animator::AdvanceAll);

void AnimationSet::Describe(Type<AnimationSet>& type) {
    type.Field("states", &AnimationSet::states).Required();
}

// Defined here, where StateMachine is a complete type, as the unique_ptr to it requires.
Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::Describe(Type<Animator>& type) {
    type.Field("shared", &Animator::shared);
    type.Field("states", &Animator::states);
    type.Field("speed", &Animator::speed);
    type.Field("realTime", &Animator::realTime);
    type.Property("state", &Animator::CurrentState);
    type.Property("normalizedTime", &Animator::NormalizedTime);
    type.Operation("SetTrigger", &Animator::SetTrigger);
    type.Operation("SetBool", &Animator::SetBool);
    type.Operation("SetFloat", &Animator::SetFloat);
    type.Operation("Play", &Animator::Play);
    type.Rule(&Animator::Check);
}

void Animator::Check(Problems& problems) const {
    ReadStates(*this, problems);
}

StateMachine& Animator::Machine() const {
    if (!m_machine) {
        // Check collects the same problems, so this list is dropped. The machine is built once,
        // and later changes to the states are not read.
        Problems reportedOnLoading;
        m_machine = std::make_unique<StateMachine>(ReadStates(*this, reportedOnLoading));
    }
    return *m_machine;
}

void Animator::OnEnable() {
    g_animators.Add(*this, m_ticket);
    const auto hold = std::exchange(m_hold, std::nullopt);
    if (!hold) return;
    // The rewind that OnDisable put off is made up for here. IsDone is asked before Stop, which
    // ends the routine in either case.
    if (hold->IsDone() && m_machine) m_machine->Rewind();
    hold->Stop();
}

void Animator::OnDisable() {
    g_animators.Remove(m_ticket);
    if (Owner().IsActive()) {
        m_hold = Start(UntilDeactivated());
    } else if (m_machine) {
        m_machine->Rewind();
    }
}

void Animator::AdvanceAll() {
    g_animators.ForEach([](Animator& animator) {
        const float seconds = animator.realTime ? Clock::RealDelta() : Clock::Delta();
        // A negative speed counts as 0, and at 0 transitions are still taken.
        Guarded(&animator, [&] { animator.Machine().Advance(seconds * std::max(animator.speed, 0.f)); });
    });
}

void Animator::SetTrigger(std::string_view name) {
    AnimationParameter& parameter = Machine().Parameter(name);
    parameter.value = 1;
    // The mark makes a transition clear the value it has used. SetFloat and Rewind leave the mark
    // in place.
    parameter.isTrigger = true;
}

void Animator::SetFloat(std::string_view name, float value) {
    Machine().Parameter(name).value = value;
}

float Animator::GetFloat(std::string_view name) const {
    return Machine().Parameter(name).value;
}

void Animator::PlayAt(std::string_view state, float normalizedTime) {
    if (!Machine().Play(state, normalizedTime, IsActiveAndEnabled()))
        Log::Warning("{} has no state \"{}\"", LogName(), state);
}

std::string_view Animator::CurrentState() const {
    return Machine().CurrentState();
}

float Animator::NormalizedTime() const {
    return Machine().NormalizedTime();
}

}  // namespace vmag
