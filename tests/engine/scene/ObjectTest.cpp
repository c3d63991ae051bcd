#include "engine/core/Strings.h"
#include "support/SceneTest.h"

namespace vmag {
namespace {

// Where an object stands, worked out from the local poses of its line alone.
Vec3 ExpectedPosition(const Object& object) {
    Vec3 point = kZero;
    for (const Object* step = &object; step; step = step->Parent().Pointer()) {
        point = step->LocalPosition() + step->LocalRotation() * (step->LocalScale() * point);
    }
    return point;
}

using ObjectTest = SceneTest;

// Each script is a series of "NAME+" (moves it in the world), "NAME@" (turns it) and "NAME?" (reads where it is). An
// object whose parts are not looked at between two moves of it must still carry them along.
TEST_F(ObjectTest, WhatIsReadFollowsEveryMoveAbove) {
    const char* const scripts[] = {
        "leaf? root+ leaf? root+ leaf?",
        "twig? root+ leaf? root+ twig? root+ leaf?",
        "leaf? mid+ root+ leaf? root@ leaf? twig?",
        "root+ root+ leaf? mid@ root+ twig? leaf? mid+ leaf?",
        "mid? leaf? root@ mid? root+ leaf? twig? root+ mid@ twig?",
    };
    for (const char* script : scripts) {
        Object& root = Build(R"({name: root, position: [1, 2], rotation: 90, scale: 2, children: [
            {name: mid, position: [0, 1], rotation: 30, children: [
                {name: leaf, position: [1, 0]}, {name: twig, position: [0, -1], scale: 3}]}]})");
        for (const std::string& step : Split(script, ' ')) {
            const std::string name = step.substr(0, step.size() - 1);
            const Ref<Object> object = name == "root" ? Ref<Object>(root) : root.FindChild("**/" + name);
            ASSERT_TRUE(object) << step;
            switch (step.back()) {
                case '+': object->Move({0.5f, -0.25f, 0}); break;
                case '@': object->Rotate({0, 0, 15}); break;
                default:
                    EXPECT_LT(Distance(object->Position(), ExpectedPosition(*object)), 1e-4f)
                        << script << ", at " << step;
            }
        }
    }
}

}  // namespace
}  // namespace vmag
