/*
 * Exercises the physics world through small scenes: casts, overlaps and picks ask it directly,
 * while contacts and body motion need time to pass. Circle builds a named collider, FixedStep
 * advances the world, and ContactRecorder keeps what a collider's owner was told, in order. Most
 * expectations rest on circles of radius 0.5, so two of them touch when their centres are less
 * than 1 apart.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Body.h"
#include "engine/physics/ContactRules.h"
#include "support/SceneTest.h"

namespace vmag {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ContactRecorder : public Component, public ContactListener {
public:
    std::function<void(Collider&)> onEnter;

    // Hands over the record and leaves it empty, so a later Take tells only what came after this
    // one.
    std::vector<std::string> Take() { return std::exchange(m_heard, {}); }

private:
    void OnContactEnter(Collider& other) override {
        m_heard.push_back("enter " + other.Owner().name);
        // The entry is recorded before the hook runs, so it stands even when the hook disables or
        // destroys a collider.
        if (onEnter) onEnter(other);
    }
    void OnContactStay(Collider& other) override { m_heard.push_back("stay " + other.Owner().name); }
    void OnContactExit(Collider& other) override { m_heard.push_back("exit " + other.Owner().name); }

    std::vector<std::string> m_heard;
};

class PhysicsTest : public SceneTest {
public:
    Object& Circle(const std::string& name, float x, float y = 0, const std::string& layer = "Default") {
        // Doubled braces are fmt's escape for single ones: Circle("far", 6) builds {name: far,
        // layer: Default, position: [6, 0, 0], components: {CircleCollider: {}}}.
        return Build(fmt::format("{{name: {}, layer: {}, position: [{}, {}, 0], components: {{CircleCollider: {{}}}}}}",
                                 name, layer, x, y));
    }

    // A hair over one fixed step, so that rounding cannot leave the frame short of it and skip the
    // physics pass that the contact tests count on.
    static void FixedStep() { World::Step(Clock::kDefaultFixedStep * 1.001f); }

    static std::vector<std::string> Names(const std::vector<CastHit>& hits) {
        std::vector<std::string> names;
        for (const CastHit& hit : hits) names.push_back(hit.collider->Owner().name);
        return names;
    }
};

TEST_F(PhysicsTest, CastsReturnStartOverlapsAndThenHitsNearestFirst) {
    // Built out of order, so that the results must be sorted. The near edge of far is at 5.5 and
    // that of beyond at 8.5, past the reach of 7. The lower edge of grazed is at y 0.1, so a ray
    // along y 0 misses it. The circle start spans -0.7 to 0.3 and so covers the origin.
    Circle("far", 6);
    Circle("beyond", 9);
    Circle("grazed", 4, 0.6f);
    Build("{name: wall, position: [2, 0, 0], components: {BoxCollider: {size: [1, 4]}}}");
    Circle("start", -0.2f);
    Circle("behind", -2);

    // The direction need not have unit length: {3, 0} still reaches 7 and not 21, or beyond would
    // be hit too.
    const auto ray = Physics::CastRay({0, 0}, {3, 0}, 7);
    ASSERT_THAT(Names(ray), ElementsAre("start", "wall", "far"));
    EXPECT_EQ(ray[0].distance, 0);
    EXPECT_NEAR(ray[1].distance, 1.5f, 0.02f);
    EXPECT_LT(Distance(ray[2].point, Vec2(5.5f, 0)), 0.02f);

    const auto circle = Physics::CastCircle({0, 0}, 0.2f, {1, 0}, 7);
    ASSERT_THAT(Names(circle), ElementsAre("start", "wall", "grazed", "far"));
    // The distance is how far the centre travels: 5.5 to the edge of far, less the cast circle's
    // own radius of 0.2.
    EXPECT_NEAR(circle[3].distance, 5.3f, 0.02f);

    // Lying flat, the box reaches only 0.05 above the axis and passes under grazed at 0.1; turned
    // by 90 degrees it reaches 0.5 and hits.
    EXPECT_THAT(Names(Physics::CastBox({0, 0}, {1, 0.1f}, 0, {1, 0}, 7)), ElementsAre("start", "wall", "far"));
    EXPECT_THAT(Names(Physics::CastBox({0, 0}, {1, 0.1f}, 90, {1, 0}, 7)),
                ElementsAre("start", "wall", "grazed", "far"));
    // Without a direction the cast goes nowhere and gives just the overlaps at its start.
    EXPECT_THAT(Names(Physics::CastCircle({0, 0}, 0.2f, {0, 0}, 7)), ElementsAre("start"));
}

TEST_F(PhysicsTest, ShortCastsInARowNeverSlipThrough) {
    Circle("round", 0);
    Build("{name: square, position: [10, 0, 0], rotation: 30, components: {BoxCollider: {}}}");
    for (int i = 0; i < 2000; ++i) {
        const Vec2 heading = FromHeading(Random::Range(0.f, 360.f));
        // The aim alternates between the two shapes and lies within 0.45 of the centre, so a cast
        // that ends there ends inside the shape. The start is up to 3 back, at times already
        // inside, and the shapes are 10 apart: exactly one hit is right in all these cases.
        const Vec2 aim = Vec2(i % 2 * 10, 0) + Random::InUnitDisc() * 0.45f;
        const float reach = Random::Range(0.f, 3.f);
        const float radius = i % 3 * 0.1f;
        ASSERT_EQ(Physics::CastCircle(aim - heading * reach, radius, heading, reach).size(), 1u) << i;
    }
}

TEST_F(PhysicsTest, QueriesFollowMasksSwitchesAndMoves) {
    Object& enemy = Circle("enemy", 0, 0, "Enemy");
    Circle("player", 0, 0, "Player");
    const auto enemiesAt = [](float x) { return Physics::Overlap(Shape::Point({x, 0}), {"Enemy"}).size(); };
    EXPECT_EQ(enemiesAt(0), 1u);

    // Switching and moving show in the next query without a step between them.
    enemy.SetActive(false);
    EXPECT_EQ(enemiesAt(0), 0u);
    enemy.SetActive(true);
    enemy.SetPosition({5, 0, 0});
    EXPECT_EQ(enemiesAt(5), 1u);

    // A position that is not a number must take the collider out of its old place without breaking
    // it: it is found again once the position is finite.
    enemy.SetPosition({NAN, 0, 0});
    Step();
    EXPECT_EQ(enemiesAt(5), 0u);
    enemy.SetPosition({0, 0, 0});
    enemy.Get<Collider>()->offset = {-3, 0};
    Step();
    EXPECT_EQ(enemiesAt(-3), 1u);
}

TEST_F(PhysicsTest, ABoxOnAShotLiesAlongItsHeading) {
    for (const float roll : {90.f, -90.f}) {
        // Scaled by 2 and shifted by half its length, the box runs from the shot's origin to 2
        // along its heading and 0.1 to either side. Hence a point 5 ahead is nearest to 2 ahead,
        // one at right angles is nearest to 0.1 out, and a point inside is its own answer. Both
        // rolls must agree.
        Object& shot = Build("{scale: 2, components: {BoxCollider: {size: [0.1, 1], offset: [0, 0.5]}}}");
        shot.SetEuler({-30, 90, roll});
        const Collider& box = *shot.Get<Collider>();
        EXPECT_LT(Distance(box.ClosestPoint(FromHeading(30) * 5.f), FromHeading(30) * 2.f), 1e-3f);
        EXPECT_LT(Distance(box.ClosestPoint(FromHeading(120)), FromHeading(120) * 0.1f), 1e-3f);
        EXPECT_EQ(box.ClosestPoint(FromHeading(30)), FromHeading(30));
    }
}

TEST_F(PhysicsTest, PickFindsTheNearestColliderAtItsOwnDepth) {
    Object& deep = Circle("deep", 4);
    deep.SetPosition({4, 0, 10});
    Object& flat = Circle("flat", 2, 0, "Player");
    const Vec3 eye(0, 0, -10);
    // The second argument is a direction, not a target: from z -10, {2, 0, 10} passes x 2 at z 0,
    // where flat lies, and x 4 at z 10, where deep lies.
    EXPECT_EQ(Physics::Pick(eye, {2, 0, 10}), flat.Get<Collider>());
    EXPECT_EQ(Physics::Pick(eye, {2, 0, 10}, {"Default"}), deep.Get<Collider>());
    // This ray passes x 4 at depth 0 but x 8 at depth 10, so a test that ignored depth would
    // wrongly find deep.
    EXPECT_FALSE(Physics::Pick(eye, {4, 0, 10}));
}

TEST_F(PhysicsTest, ContactsEnterStayAndExit) {
    auto& zone = Circle("zone", 0).Add<ContactRecorder>();
    Object& player = Circle("player", 0.9f);
    auto& playerEars = player.Add<ContactRecorder>();
    FixedStep();
    FixedStep();
    // The centres are now about 1.13 apart, more than the two radii together, so the contact ends.
    player.SetPosition({0.8f, 0.8f, 0});
    FixedStep();
    EXPECT_THAT(zone.Take(), ElementsAre("enter player", "stay player", "exit player"));
    EXPECT_THAT(playerEars.Take(), ElementsAre("enter zone", "stay zone", "exit zone"));

    player.SetPosition(kZero);
    FixedStep();
    // Off and on again between two steps still ends the contact and starts a new one. The zone
    // hears the exit; the player, being inactive at that moment, does not.
    player.SetActive(false);
    player.SetActive(true);
    FixedStep();
    EXPECT_THAT(zone.Take(), ElementsAre("enter player", "exit player", "enter player"));
    EXPECT_THAT(playerEars.Take(), ElementsAre("enter zone", "enter zone"));
}

TEST_F(PhysicsTest, CallbacksMayDisableAndDestroyColliders) {
    auto& first = Circle("first", 0.6f).Add<ContactRecorder>();
    auto& second = Circle("second", -0.6f).Add<ContactRecorder>();
    Object& shot = Circle("shot", 0);
    auto& shotEars = shot.Add<ContactRecorder>();
    // The shot overlaps both circles, but its collider goes off during the first contact, so the
    // second must not be told in the same pass. The first still gets its exit.
    shotEars.onEnter = [&](Collider&) { shot.Get<Collider>()->SetEnabled(false); };
    FixedStep();
    FixedStep();
    EXPECT_THAT(shotEars.Take(), ElementsAre("enter first"));
    EXPECT_THAT(first.Take(), ElementsAre("enter shot", "exit shot"));
    EXPECT_THAT(second.Take(), IsEmpty());

    // The shot is destroyed while contacts are being told, so shotEars must not be read from here
    // on. A destroyed collider brings no exit, unlike a disabled one.
    first.onEnter = [](Collider& other) { DestroyNow(other.Owner()); };
    shot.Get<Collider>()->SetEnabled(true);
    FixedStep();
    FixedStep();
    EXPECT_THAT(first.Take(), ElementsAre("enter shot"));
    EXPECT_THAT(second.Take(), IsEmpty());
}

TEST_F(PhysicsTest, OnlyLayersThatMeetMakeContacts) {
    // The list limits Shot to Enemy, and this holds from both sides: the player, whose layer has
    // no entry, meets the enemy but hears nothing of the shots.
    Content::FindAsset<ContactRules>("contacts")->meets = {{"Shot", {"Enemy"}}};
    auto& shot = Circle("shot", 0, 0, "Shot").Add<ContactRecorder>();
    Circle("otherShot", 0, 0, "Shot");
    auto& player = Circle("player", 0, 0, "Player").Add<ContactRecorder>();
    Circle("enemy", 0, 0, "Enemy");
    FixedStep();
    EXPECT_THAT(shot.Take(), ElementsAre("enter enemy"));
    EXPECT_THAT(player.Take(), ElementsAre("enter enemy"));
}

TEST_F(PhysicsTest, BodiesFallAndTakeImpulses) {
    auto& coin = BuildWith<Body2D>("{mass: 2}");
    // An impulse of {2, 10} on mass 2 gives a velocity of {1, 5}: after one second x is 1, and y
    // is 5 less half of kGravity.
    coin.AddImpulse({2, 10});
    auto& piece = BuildWith<Body3D>("{gravityScale: 0, spinDrag: 0}");
    // The push fades linearly with distance: 1 away within a radius of 4 leaves 8 * (1 - 1/4) = 6.
    piece.AddExplosionImpulse(8, {-1, 0, 0}, 4);
    piece.AddSpinImpulse({0, 0, kPi / 2});
    RunFor(1);
    EXPECT_LT(Distance(coin.Position(), Vec3(1, 5 - kGravity / 2, 0)), 1e-3f);
    EXPECT_LT(Distance(piece.Position(), Vec3(6, 0, 0)), 1e-3f);
    EXPECT_NEAR(piece.Owner().Euler().z, 90, 0.1f);

    coin.simulated = false;
    const Vec3 held = coin.Position();
    Step(5);
    EXPECT_EQ(coin.Position(), held);
    coin.Owner().SetActive(false);
    EXPECT_EQ(coin.velocity, Vec2(0));
}

}  // namespace
}  // namespace vmag
