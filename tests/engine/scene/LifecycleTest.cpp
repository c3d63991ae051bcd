/*
 * Checks the order in which components wake, start, run and end, along with fixed steps,
 * reparenting and routines. Probes append their callbacks to one global text, which a test takes
 * and empties with Calls, so each expectation covers what happened since the last take. An action
 * hung on a callback lets a test switch off, destroy or create objects in the middle of a step,
 * where the order matters most.
 */
#include "engine/core/Task.h"
#include "support/SceneTest.h"

namespace vmag {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

std::string g_calls;

// Notes its callbacks as "name.callback", and runs what the test hangs on them.
class Probe : public Component {
public:
    bool early = false;
    std::map<std::string, std::function<void()>> on;

    static void Describe(Type<Probe>& type) { type.Field("early", &Probe::early); }

    void Note(const std::string& callback) {
        g_calls += fmt::format("{}.{} ", Owner().name, callback);
        // The action is taken out of the map before it runs. It therefore runs once, may cause the
        // same callback again without looping, and stays alive even if it destroys this probe.
        if (const auto action = on.extract(callback)) action.mapped()();
    }

private:
    void OnWake() override { Note("wake"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnFrame() override { Note("frame"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    bool StartsEarly() const override { return early; }
};
REGISTER_TYPE(Probe);

class StepCounter : public Component {
public:
    int steps = 0;
    float time = 0;

private:
    void OnFixedStep() override {
        ++steps;
        // Within a fixed step the delta is that step's own length, so this adds up the time the
        // steps have covered.
        time += Clock::Delta();
    }
};

class LifecycleTest : public SceneTest {
public:
    LifecycleTest() { g_calls.clear(); }

    std::string Calls() { return std::exchange(g_calls, ""); }
    // Steps once and drops the notes, so the probe has started and a test sees only what comes
    // after.
    Probe& AddProbe(const std::string& name) {
        Probe& probe = CreateObject(name).Add<Probe>();
        Step();
        Calls();
        return probe;
    }
};

TEST_F(LifecycleTest, ASceneWakesWholeBeforeAnythingStarts) {
    Build(R"(
      - {name: a, components: {Probe: {}}, children: [{name: off, active: false, components: {Probe: {}}}]}
      - {name: b, components: {Probe: {early: true}}}
      - {name: c, components: {Probe: {enabled: false}}})");
    // A disabled component wakes but is not enabled, while one on an inactive object does neither.
    // Starts wait for the next step, where the early one goes first.
    EXPECT_EQ(Calls(), "a.wake b.wake c.wake a.enable b.enable ");
    Step();
    EXPECT_EQ(Calls(), "b.start a.start b.frame a.frame ");
    EXPECT_FALSE(FindNamed("off"));
    FindNamed("off", Search::WithInactive)->SetActive(true);
    // Waking and enabling happen within SetActive, without a step.
    EXPECT_EQ(Calls(), "off.wake off.enable ");
}

TEST_F(LifecycleTest, ActivationMayReenter) {
    Object& a =
        Build("{name: a, active: false, components: {Probe: {}}, children: [{name: b, components: {Probe: {}}}]}");
    a.Get<Probe>()->on["enable"] = [&] { a.SetActive(false); };
    a.SetActive(true);
    Step();
    // The first enable callback switches the tree off again before b has its turn, so b is awake
    // but was never enabled and gets no disable either.
    EXPECT_EQ(Calls(), "a.wake b.wake a.enable a.disable ");

    a.SetActive(true);
    Calls();
    a.Get<Probe>()->on["disable"] = [&] { a.SetActive(true); };
    a.SetActive(false);
    // The same the other way round: b never notices that its parent was off for a moment.
    EXPECT_EQ(Calls(), "a.disable a.enable ");
}

TEST_F(LifecycleTest, WhatAwaitsDestructionGetsNoStartAndNoFrame) {
    Probe& a = AddProbe("a");
    const Ref<Probe> b = AddProbe("b");
    a.on["frame"] = [&] {
        // Destroy waits until the end of the step: the handle is still good below, but b gets no
        // frame. The new c wakes and is enabled, but never starts. Both are disabled before either
        // is destroyed.
        Destroy(b->Owner());
        Destroy(CreateObject("c").Add<Probe>().Owner());
        EXPECT_TRUE(b);
    };
    Step();
    EXPECT_EQ(Calls(), "a.frame c.wake c.enable b.disable c.disable b.destroy c.destroy ");
    EXPECT_FALSE(b);
    AddProbe("reuses the slots");
    // A new object in the old place must not bring the handle back to life.
    EXPECT_FALSE(b);
}

TEST_F(LifecycleTest, ADeadHandleCostsOneErrorAndTheFrameGoesOn) {
    Probe& a = AddProbe("a");
    AddProbe("b");
    const Ref<Object> gone = CreateObject("gone");
    DestroyNow(gone);
    // Using the dead handle ends this callback, with an error that names the component whose
    // callback it was. The probe after it still gets its frame.
    a.on["frame"] = [&] { gone->SetActive(false); };
    Step();
    EXPECT_EQ(Calls(), "a.frame b.frame ");
    EXPECT_THAT(TakeErrors(), ElementsAre("Probe on /a: used a missing or destroyed Object"));
}

TEST_F(LifecycleTest, FixedStepsKeepPaceWhateverTheirLength) {
    StepCounter& counter = CreateObject("").Add<StepCounter>();
    // A little more than a second keeps the count of 50 steps of 0.02 away from a rounding edge.
    RunFor(1.01f);
    EXPECT_EQ(counter.steps, 50);

    Clock::SetFixedStep(0);
    RunFor(1);
    // With a step length of 0 there is still a bound, of 8 steps for each of the 60 frames. The
    // steps must then be long enough for their sum to match the clock.
    EXPECT_LE(counter.steps, 50 + 60 * 8);
    EXPECT_NEAR(counter.time, Clock::Time(), 0.01f);

    Clock::SetScale(0);
    counter.steps = 0;
    RunFor(1);
    EXPECT_EQ(counter.steps, 0);
}

TEST_F(LifecycleTest, ReparentingKeepsThePoseAskedFor) {
    Object& parent = Build("{position: [1, 2], rotation: 90, scale: 2}");
    Object& child = Build("{position: [1, 4]}");
    child.SetParent(parent);
    // The child is 2 above its parent. Turned back by 90 degrees that is 2 to the right, and
    // halved by the scale it is 1.
    EXPECT_LT(Distance(child.LocalPosition(), Vec3(1, 0, 0)), 1e-5f);
    EXPECT_LT(Distance(child.WorldScale(), kOne), 1e-5f);
    EXPECT_TRUE(Same(child.Rotation(), kNoRotation));

    parent.Move(kRight);
    EXPECT_LT(Distance(child.Position(), Vec3(2, 4, 0)), 1e-5f);
    child.SetParent({}, Keep::LocalPose);
    // Now the local pose is kept instead, so the local (1, 0, 0) becomes the place in the world.
    EXPECT_LT(Distance(child.Position(), Vec3(1, 0, 0)), 1e-5f);
}

// Takes its arguments by value, because a coroutine outlives the call and references to
// temporaries would dangle after the first wait.
Routine NoteAfter(Ref<Probe> probe, Wait wait, std::string note) {
    co_await wait;
    probe->Note(note);
}

Routine EndAtOnce() {
    co_return;
}

Routine Nest(Ref<Probe> probe, Task<> task) {
    // Awaiting a routine that has already ended does not pause, so "first" is noted while Start is
    // still running.
    co_await EndAtOnce();
    probe->Note("first");
    co_await NoteAfter(probe, Seconds(0), "inner");
    probe->Note("outer");
    co_await task;
    probe->Note("task");
}

using RoutineTest = LifecycleTest;

TEST_F(RoutineTest, WaitsFollowTheirClocks) {
    Probe& p = AddProbe("p");
    // Routines go on while their component is disabled, and without frames the notes hold nothing
    // but theirs.
    p.SetEnabled(false);
    Calls();
    Clock::SetScale(0);
    const Promise<> promise;
    p.Start(NoteAfter(p, Seconds(0.1f), "game"));
    p.Start(NoteAfter(p, RealSeconds(0.1f), "real"));
    p.Start(NoteAfter(p, EndOfFrame(), "end"));
    p.Start(Nest(p, promise.GetTask()));
    EXPECT_EQ(Calls(), "p.first ");
    Step();
    // A wait of zero seconds ends at the next step even though the game clock stands still.
    EXPECT_EQ(Calls(), "p.inner p.outer p.end ");
    RunFor(1);
    EXPECT_EQ(Calls(), "p.real ");
    Clock::SetScale(1);
    // Cancelling also releases whoever awaits the task, and the routine goes on to its next note.
    promise.Cancel();
    RunFor(0.2f);
    EXPECT_EQ(Calls(), "p.task p.game ");
    EXPECT_EQ(Routines::Count(), 0);
}

TEST_F(RoutineTest, OneThatEndsItselfRunsToItsNextWait) {
    const std::function<void(Probe&)> endings[] = {[](Probe& p) { p.StopRoutines(); },
                                                   [](Probe& p) { p.Owner().SetActive(false); },
                                                   [](Probe& p) { DestroyNow(p.Owner()); }};
    for (const auto& end : endings) {
        Probe& p = AddProbe("p");
        // Runs inside Start, as "first" is noted before any pause. The routine is thus ended by
        // its own code, goes on to the next wait and is not resumed. In the last case p is gone
        // afterwards, so only the handle may be used.
        p.on["first"] = [&] { end(p); };
        const RoutineHandle handle = p.Start(Nest(p, FinishedTask()));
        Step(3);
        EXPECT_FALSE(handle.IsRunning());
        EXPECT_THAT(Calls(), testing::Not(HasSubstr("inner")));
    }
}

TEST_F(RoutineTest, OneThatOutlivesItsTargetEndsWithOneError) {
    Probe& target = AddProbe("target");
    const RoutineHandle handle = AddProbe("p").Start(Nest(target, FinishedTask()));
    DestroyNow(target.Owner());
    Step(3);
    EXPECT_FALSE(handle.IsRunning());
    // The error names the component that ran the routine, not the target that was lost.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Probe on /p")));
}

TEST_F(RoutineTest, DelayedCallsSurviveDeactivationButNotDestruction) {
    Probe& p = AddProbe("p");
    int calls = 0;
    for (const float delay : {0.5f, 1.5f, 2.5f}) p.CallLater(delay, [&] { ++calls; });
    p.Owner().SetActive(false);
    RunFor(2);
    DestroyNow(p.Owner());
    RunFor(2);
    // The calls at 0.5 and 1.5 come while the object is inactive; the one at 2.5 is dropped with
    // the object at 2.
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace vmag
