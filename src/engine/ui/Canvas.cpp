/*
 * Lays out trees of UI rectangles and draws them in screen space. In the Layout phase LayOutAll
 * places each enabled outermost canvas before the camera, computes its world-to-screen matrix and
 * lays out what is below it. Draw then walks the tree with DrawTree, handing alpha, tint and scale
 * down from parent to child. Inner canvases draw themselves separately, using the outermost one's
 * matrix and gathering the group effects above them.
 */
#include "engine/ui/Canvas.h"

#include <glm/ext/matrix_transform.hpp>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/ui/Control.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiGroup.h"

namespace vmag {
namespace {

ActiveSet<Canvas> g_enabledCanvases;
uint64_t g_canvasesMade = 0;

const FrameSystem kLayout(Phase::Layout, &Canvas::LayOutAll);

float GroupAlpha(const UiParts& parts) {
    const UiGroup* group = IfEnabled(parts.group);
    return group ? Clamp01(group->alpha) : 1;
}

Mat4 ScaledAbout(Vec2 center, float scale) {
    // Keeps the centre fixed: with centre 100 and scale 0.5, 100 stays at 100 and 200 moves to
    // 150.
    return glm::scale(glm::translate(Mat4(1), Vec3(center * (1 - scale), 0)), Vec3(scale, scale, 1));
}

// With the group's drawing scale, about the object's pivot as it is drawn.
Mat4 GroupLook(UiRect& rect, const UiParts& parts, const Mat4& worldToScreen) {
    const UiGroup* group = IfEnabled(parts.group);
    if (!group || group->scale == 1) return worldToScreen;
    // The pivot is taken through the matrix that already holds the outer groups' scales, so nested
    // scales combine correctly.
    const Vec2 pivot = worldToScreen * rect.Owner().WorldMatrix() * Vec4(0, 0, 0, 1);
    return ScaledAbout(pivot, group->scale) * worldToScreen;
}

// An inner canvas is drawn apart from the tree that it stands in, but as the groups above it scale it.
Mat4 LooksAbove(UiRect& rect, Mat4 worldToScreen) {
    std::vector<UiRect*> above;
    for (UiRect* at = rect.ParentRect(); at; at = at->ParentRect()) above.push_back(at);
    // The walk up found the innermost parent first. Scales apply from the outermost in, because
    // each pivot depends on those outside it.
    for (auto at = above.rbegin(); at != above.rend(); ++at)
        worldToScreen = GroupLook(**at, (*at)->Parts(), worldToScreen);
    return worldToScreen;
}

void DrawTree(Painter& painter, UiRect& rect, Mat4 worldToScreen, Color tint) {
    const UiParts& parts = rect.Parts();
    tint.a *= GroupAlpha(parts);
    // Alpha multiplies down the tree, so nothing below could show either.
    if (tint.a <= 0) return;
    worldToScreen = GroupLook(rect, parts, worldToScreen);

    const Rect area = rect.LocalRect();
    if (const Control* control = parts.control.Pointer()) {
        const ControlLook look = control->Look();
        // The changed tint and matrix also go to the children, so a pressed button's label darkens
        // and shrinks with it.
        tint = tint * look.tint;
        if (look.scale != 1) worldToScreen = ScaledAbout(rect.ScreenCenter(), look.scale) * worldToScreen;
    }

    painter.SetScreenTransform(worldToScreen * rect.Owner().WorldMatrix());
    for (const Ref<Graphic>& part : parts.graphics) {
        Graphic* graphic = IfEnabled(part);
        if (!graphic || graphic->color.a <= 0) continue;
        Guarded(graphic, [&] { graphic->Draw(painter, area, graphic->color * tint); });
    }

    // Clipping starts after the object's own graphics, so it limits only the children.
    const bool clips = IfEnabled(parts.clip);
    if (clips) painter.PushClip(area);
    for (UiRect* child : rect.ChildRects()) {
        // A child with a canvas is left to that canvas's own Draw; drawing it here too would show
        // it twice.
        if (child->Owner().IsActiveSelf() && !child->Parts().canvas) DrawTree(painter, *child, worldToScreen, tint);
    }
    if (clips) painter.PopClip();
}

}  // namespace

REGISTER_TYPE(Canvas);

Canvas::Canvas() : m_age(g_canvasesMade++) {
    layer = SortingLayer::Find("Hud").value_or(layer);
}

void Canvas::Describe(Type<Canvas>& type) {
    type.Base<Drawable>();
    type.Field("onTop", &Canvas::onTop);
    type.Field("takesTouches", &Canvas::takesTouches);
    type.Field("distance", &Canvas::distance);
}

float Canvas::ScaleFactor() {
    const Vec2 scales = Screen::Size() / kReferenceSize;
    // The smaller ratio makes the whole reference area fit. A screen of 1080 by 2400 gives 1 and
    // 1.25, so the factor is 1 and the canvas is 2400 units high.
    return std::min(scales.x, scales.y);
}

Canvas* Canvas::RootOf(UiRect& rect) {
    Canvas* root = nullptr;
    for (UiRect* at = &rect; at; at = at->ParentRect()) {
        // The search goes on after a match, so the last canvas found, the outermost, wins.
        if (at->Parts().canvas) root = at->Parts().canvas.Pointer();
    }
    return root;
}

std::vector<Canvas*> Canvas::FrontToBack() {
    std::vector<Canvas*> shown;
    g_enabledCanvases.ForEach([&](Canvas& canvas) {
        if (canvas.IsShown()) shown.push_back(&canvas);
    });
    std::ranges::sort(shown, std::greater(), [](const Canvas* canvas) {
        // Compared in descending order, field by field. Distance is negated so that the nearer
        // canvas comes first, and on a full tie the one made later is in front.
        return std::tuple(canvas->IsOnTop(), canvas->layer.Rank(), canvas->order, -canvas->distance, canvas->m_age);
    });
    return shown;
}

void Canvas::LayOutAll() {
    UiRect::FollowNewParents();
    g_enabledCanvases.ForEach([](Canvas& canvas) { Guarded(&canvas, [&] { canvas.LayOut(); }); });
}

// Laying out this early lets the components below read their places as they wake.
void Canvas::OnWake() {
    m_area = UiRect::Of(Owner());
    LayOut();
}

void Canvas::OnEnable() {
    Drawable::OnEnable();
    g_enabledCanvases.Add(*this, m_ticket);
    LayOut();
}

void Canvas::OnDisable() {
    Drawable::OnDisable();
    g_enabledCanvases.Remove(m_ticket);
}

bool Canvas::IsOnTop() const {
    // Before waking there is no area to search from, so the canvas's own flag answers.
    return m_area ? RootOf(*m_area)->onTop : onTop;
}

bool Canvas::IsShown() const {
    for (UiRect* rect = &Area(); rect; rect = rect->ParentRect()) {
        const Canvas* canvas = rect->Parts().canvas.Pointer();
        // One disabled or invisible canvas anywhere above hides the inner ones too.
        if (canvas && !(canvas->IsEnabled() && canvas->visible)) return false;
    }
    return true;
}

void Canvas::LayOut() {
    if (RootOf(Area()) != this) return;
    const float scale = ScaleFactor();
    const Vec2 size = Screen::Size() / scale;
    Area().SetPivot(Vec2(0.5f));
    Area().SetSize(size);
    FaceCamera(size);

    // The canvas's pivot is its centre, so its origin maps to the middle of the screen. This must
    // follow FaceCamera, which moves the object whose world matrix is inverted here.
    const Mat4 localToScreen = glm::scale(glm::translate(Mat4(1), Vec3(Screen::Size() / 2.f, 0)), Vec3(scale));
    m_worldToScreen = localToScreen * glm::inverse(Owner().WorldMatrix());
    LayOutNow(Area());
}

void Canvas::FaceCamera(Vec2 size) {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return;
    Object& owner = Owner();
    const Vec3 parentScale = owner.Parent() ? owner.Parent()->WorldScale() : kOne;
    owner.SetPosition(camera->Position() + camera->Owner().Forward() * distance);
    owner.SetRotation(camera->Owner().Rotation());
    // Makes the canvas as high as the camera's view at that distance: a view 10 high and 1920
    // units give 10/1920 per unit. Dividing by the parent's scale cancels it.
    owner.SetLocalScale(camera->ViewSize(distance).y / size.y / parentScale);
}

void Canvas::Draw(Painter& painter) {
    if (!IsShown()) return;
    float alpha = 1;
    // Starts at the parent, since DrawTree applies the canvas's own group.
    for (UiRect* above = Area().ParentRect(); above; above = above->ParentRect()) alpha *= GroupAlpha(above->Parts());
    DrawTree(painter, Area(), LooksAbove(Area(), RootOf(Area())->m_worldToScreen), kWhite.WithAlpha(alpha));
}

}  // namespace vmag
