/*
 * Tests how an Animator plays states written as text: how conditions choose them, how their keys
 * move fields of the object tree and how their events call operations. Each test builds a small
 * tree through Animate, sets parameters or plays a state, lets frames pass and reads the outcome
 * from the animator, the Arm child or its Puppet. The expected values follow from the time played,
 * so the steps before a check matter.
 */
#include "engine/animation/Animator.h"

#include "support/SceneTest.h"

namespace vmag {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Puppet : public Component {
public:
    Color color;
    std::string label = "plain";
    // Holds one element from the start, so that the key path weights.0 has something to find.
    std::vector<float> weights{0};
    std::string said;

    // Appends, so that the text shows both the order and the number of the calls.
    void Say(const std::string& word) { said += word; }

    static void Describe(Type<Puppet>& type) {
        type.Field("color", &Puppet::color);
        type.Field("label", &Puppet::label);
        type.Field("weights", &Puppet::weights);
        type.Operation("Say", &Puppet::Say);
    }
};
REGISTER_TYPE(Puppet);

class AnimatorTest : public SceneTest {
public:
    // The settings are spliced in right before the states, so they must be empty or end in a
    // comma.
    void Animate(const std::string& states, const std::string& settings = "") {
        Object& object =
            Build("{name: Top, children: [{name: Arm, components: {Puppet: {}}}], components: {Animator: {" + settings +
                  "states: {" + states + "}}}}");
        animator = object.Get<Animator>();
        puppet = object.GetInChildren<Puppet>();
        arm = puppet->Owner();
    }

    Ref<Animator> animator;
    Ref<Puppet> puppet;
    Ref<Object> arm;
};

TEST_F(AnimatorTest, KeysFieldsPosesAndFlagsAndThenLetsGo) {
    Animate(R"(Open: {keys: {scale: [[0, 1], [1, 3, InQuad]], Arm/position.y: [[0, 0], [1, 4]],
        Arm/Puppet.color: [[0, "#000000"], [1, "#ff0000"]], Arm/Puppet.label: [[0.75, late]],
        Arm/Puppet.weights.0: [[0, 0], [1, 2]], Arm/active: [[0, false], [0.75, true]]}})");
    Step();
    // Moves the vector's storage while the clip plays, so an address of weights[0] kept from the
    // start would now dangle.
    puppet->weights.resize(100);
    Step(29);
    // Halfway through, InQuad gives 1 + 2 * 0.25 = 1.5, where a linear key would give 2.
    EXPECT_NEAR(animator->Owner().LocalScale().y, 1.5f, 1e-3f);
    EXPECT_NEAR(arm->LocalPosition().y, 2, 1e-3f);
    EXPECT_NEAR(puppet->color.r, 0.5f, 1e-3f);
    EXPECT_NEAR(puppet->weights[0], 1, 1e-3f);
    EXPECT_EQ(puppet->label, "plain");
    EXPECT_FALSE(arm->IsActive());

    RunFor(1);
    EXPECT_EQ(arm->LocalPosition().y, 4);
    EXPECT_EQ(puppet->label, "late");
    EXPECT_TRUE(arm->IsActive());
    EXPECT_NEAR(animator->NormalizedTime(), 1.5f, 1e-3f);
    // The last key is at 1, so the clip is over and a position set from outside must stay.
    arm->SetLocalPosition(kZero);
    Step();
    EXPECT_EQ(arm->LocalPosition(), kZero);
}

TEST_F(AnimatorTest, TriggersRestartAStateAndBoolsDoNot) {
    Animate(R"(Dark: {when: not GlowOn, from: Lit}, Kindle: {when: GlowOn, length: 0.1, next: Lit}, Lit: {},
        Crit: {when: Pop and IsCrit}, Plain: {when: [Pop, Size > 2], length: 1})");
    animator->SetBool("GlowOn", true);
    Step();
    EXPECT_EQ(animator->CurrentState(), "Kindle");
    RunFor(0.15f);
    // GlowOn is still true here, yet Kindle does not start again.
    EXPECT_EQ(animator->CurrentState(), "Lit");
    animator->SetBool("GlowOn", false);
    Step();
    EXPECT_EQ(animator->CurrentState(), "Dark");

    for (int i = 0; i < 2; ++i) {
        animator->SetTrigger("Pop");
        RunFor(0.5f);
        EXPECT_EQ(animator->CurrentState(), "Plain");
        // Had the second Pop not restarted Plain, this would read 1 in the second pass.
        EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 1e-3f);
    }
    animator->SetBool("IsCrit", true);
    animator->SetTrigger("Pop");
    Step(2);
    // Pop fits both Crit and Plain; Crit is listed first and wins.
    EXPECT_EQ(animator->CurrentState(), "Crit");
    // One condition of a list is enough: Size > 2 starts Plain without Pop.
    animator->SetFloat("Size", 3);
    Step();
    EXPECT_EQ(animator->CurrentState(), "Plain");
}

TEST_F(AnimatorTest, EventsComeOncePerPassOnTheRealClock) {
    Clock::SetScale(0);
    Animate("Beat: {loop: true, length: 1, events: [[0.5, Arm/Puppet.Say, b], [0, Arm/Puppet.Say, a]]}",
            "realTime: true, ");
    RunFor(2.2f);
    // The a comes at 0, 1 and 2 seconds and the b at 0.5 and 1.5, though scaled time stands still.
    EXPECT_EQ(puppet->said, "ababa");
    // Starting at 0.7 skips both events of that pass; running on to 1.1 meets only the a of the
    // next.
    animator->PlayAt("Beat", 0.7f);
    RunFor(0.4f);
    EXPECT_EQ(puppet->said, "ababaa");
}

TEST_F(AnimatorTest, AClipCanHideItsObjectWhichStartsAfreshWhenShown) {
    Animate(R"(Idle: {}, Close: {when: Closed, keys: {active: [[0.1, false]], Arm/position.x: [[0, 0], [0.1, 5]]},
        events: [[0.1, Arm/Puppet.Say, bye]]})");
    animator->SetTrigger("Closed");
    RunFor(0.2f);
    EXPECT_FALSE(animator->Owner().IsActive());
    // The keys and the event due at 0.1 still take effect, although the same clip hides the object
    // at that time.
    EXPECT_EQ(arm->LocalPosition().x, 5);
    EXPECT_EQ(puppet->said, "bye");

    animator->Owner().SetActive(true);
    RunFor(0.2f);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_TRUE(animator->Owner().IsActive());
}

TEST_F(AnimatorTest, AStateCutShortGivesItsFieldsBack) {
    Animate("Idle: {}, Flinch: {when: Damaged, keys: {Arm/scale: [[0, 2], [1, 1]]}}, Out: {when: Out}");
    // The second hit comes while Flinch still scales the arm, so the scale to give back is the one
    // from before the first.
    for (int hit = 0; hit < 2; ++hit) {
        animator->SetTrigger("Damaged");
        Step(5);
    }
    animator->SetTrigger("Damaged");
    animator->Owner().SetActive(false);
    animator->Owner().SetActive(true);
    Step();
    // The trigger set before deactivating is dropped as well: had Flinch begun again, the scale
    // would be near 2.
    EXPECT_EQ(arm->LocalScale(), kOne);

    animator->Play("Flinch");
    // Play applies the first pose at once, without waiting for a frame.
    EXPECT_EQ(arm->LocalScale(), Vec3(2));
    animator->SetTrigger("Out");
    Step();
    EXPECT_EQ(arm->LocalScale(), kOne);
}

TEST_F(AnimatorTest, DisablingHoldsButDeactivatingMeanwhileRestarts) {
    Animate("Open: {length: 1}");
    RunFor(0.5f);
    animator->SetEnabled(false);
    RunFor(1);
    animator->SetEnabled(true);
    EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 1e-3f);

    animator->SetEnabled(false);
    animator->Owner().SetActive(false);
    animator->SetEnabled(true);
    animator->Owner().SetActive(true);
    EXPECT_EQ(animator->NormalizedTime(), 0);
}

TEST_F(AnimatorTest, LayersPlaySideBySideAndFollowAParameterOrAScrub) {
    Animate("Tilt: {layer: 1, by: Lean, keys: {Arm/position.y: [[-1, 10], [1, -10]]}}",
            "speed: 0, shared: {states: {scroll: {keys: {Arm/position.x: [[0, 0], [2, 8]]}}}}, ");
    animator->SetFloat("Lean", -0.5f);
    animator->PlayAt("scroll", 0.25f);
    Step(10);
    // Lean at -0.5 is a quarter of the way from -1 to 1, so y = 10 - 20 * 0.25 = 5. The scroll
    // state lasts 2 seconds, so 0.25 of it gives x = 8 * 0.25 = 2, and speed 0 holds it there.
    EXPECT_EQ(arm->LocalPosition(), Vec3(2, 5, 0));
}

TEST_F(AnimatorTest, BlendingTurnsTheShortWay) {
    Animate("Left: {keys: {Arm/rotation: -20}}, Right: {when: Go, blend: 1, keys: {Arm/rotation: 40}}");
    Step();
    animator->SetTrigger("Go");
    RunFor(0.5f);
    // Halfway from -20 to 40 is 10. Taking -20 as 340 would lead the long way round, through 190.
    EXPECT_NEAR(arm->LocalEuler().z, 10, 0.1f);
}

TEST_F(AnimatorTest, MistakesInContentAreNamedOnLoading) {
    const std::pair<const char*, const char*> cases[] = {
        {"keys: {Leg/scale: 1}", "no child \"Leg\""},
        {"keys: {Puppet.color.a: 1}", "Top has no Puppet"},
        {"keys: {Arm/Puppet.colour: 1}", "no field \"colour\""},
        {"keys: {childCount: 1}", "no field \"childCount\""},
        {"keys: {scale: [[0, big]]}", "not \"big\""},
        {"keys: {scale: [[0, 1, Wobbly]]}", "not \"Wobbly\""},
        {"keys: {scale: [[1, 1], [0, 2]]}", "rising time"},
        {"events: [[0, Arm/Puppet.Sing]]", "no operation \"Sing\""},
        {"events: [[0, Arm/Puppet.Say]]", "takes 1 arguments"},
        {"next: Nowhere", "no state \"Nowhere\""},
        {"when: Lean is 3", "no condition"},
        {"loops: true", "no setting \"loops\""},
    };
    for (const auto& [state, complaint] : cases) {
        Animate(fmt::format("A: {{{}}}", state));
        Step();
        // Exactly one complaint for each case, even after a frame has run.
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(complaint))) << state;
    }
}

}  // namespace
}  // namespace vmag
