#pragma once

#include "engine/render/Drawable.h"
#include "engine/ui/UiRect.h"

namespace vmag {

// Draws the graphics under it and offers them to touches. Disable it to hide them without deactivating anything.
//
// The outermost canvas covers the screen, scaled so that all of the reference area fits. It holds its object in front
// of the camera, so its elements have places in the world although they stay put on the screen. A canvas inside another
// only gives what is under it a layer and order of its own, and frees it from clipping.
class Canvas final : public Drawable {
public:
    static constexpr Vec2 kReferenceSize{1080, 1920};

    // Above everything that is not, whatever the layers. Inner canvases follow the outermost.
    bool onTop = false;
    bool takesTouches = true;
    // From the camera; by default as far as the play plane.
    float distance = 10;

    Canvas();

    // Screen pixels to one canvas unit.
    static float ScaleFactor();
    // The outermost canvas at or above a rectangle; null without one.
    static Canvas* RootOf(UiRect& rect);
    // Those that show, from front to back.
    static std::vector<Canvas*> FrontToBack();
    // Fits every outermost canvas to the screen and the camera, and lays it out.
    static void LayOutAll();

    UiRect& Area() const { return *m_area; }
    // Of an outermost canvas.
    const Mat4& WorldToScreen() const { return m_worldToScreen; }

    void Draw(Painter& painter) override;
    bool IsOnTop() const override;
    bool JoinsSortingGroups() const override { return false; }

    static void Describe(Type<Canvas>& type);

private:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

    bool IsShown() const;
    void LayOut();
    void FaceCamera(Vec2 size);

    Ref<UiRect> m_area;
    Mat4 m_worldToScreen{1};
    uint64_t m_age;
    ActiveSet<Canvas>::Ticket m_ticket;
};

}  // namespace vmag
