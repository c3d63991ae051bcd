/*
 * Checks a camera's conversions between viewport, screen, world and clip space against each other,
 * so that a wrong sign or axis in one of them shows.
 */
#include "engine/render/Camera.h"

#include "engine/platform/Screen.h"
#include "support/SceneTest.h"

namespace vmag {
namespace {

using CameraTest = SceneTest;

TEST_F(CameraTest, ConversionsAgreeWithEachOtherAndWithTheProjection) {
    Object& object = Build("{position: [1, 2, -10], components: {Camera: {fieldOfView: 90}}}");
    const Camera& camera = *Camera::Main();
    // At 90 degrees half the view's height equals the depth. The upper right corner at depth 10 is
    // therefore 10 above the camera, at y = 2 + 10 = 12 and z = -10 + 10 = 0.
    EXPECT_LT(Distance(camera.ViewportToWorld({1, 1, 10}), Vec3(1 + 10 * Screen::Aspect(), 12, 0)), 1e-4f);

    object.SetEuler({10, 20, 30});
    const Vec3 screen(200, 1500, 7);
    const Vec3 world = camera.ScreenToWorld(screen);
    EXPECT_LT(Distance(camera.WorldToScreen(world), screen), 0.01f);

    // Dividing by w gives -1 to 1, which is moved to 0 to 1 and then scaled to pixels.
    const Vec4 clip = camera.WorldToClip() * Vec4(world, 1);
    EXPECT_LT(Distance((Vec2(clip) / clip.w + 1.0f) / 2.0f * Screen::Size(), XY(screen)), 0.01f);

    const CameraRay ray = camera.ScreenRay(XY(screen));
    // Holds only if the direction has length one.
    EXPECT_LT(Distance(ray.origin + ray.direction * Distance(ray.origin, world), world), 1e-3f);
}

}  // namespace
}  // namespace vmag
