/*
 * Finds the text that can be read on the screen and where it stands, for labels in the interface
 * and texts in the world. FindVisibleTexts gathers both kinds through Collect, which picks the
 * fitting Locate by the text's type; an empty result from Locate means hidden. A label is judged
 * along its chain of parent rectangles, a world text through the main camera.
 */
#include "engine/ui/VisibleText.h"

#include <glm/common.hpp>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/text/TextRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiGroup.h"

namespace vmag {
namespace {

constexpr float kFaintest = 0.01f;

Rect ScreenBox(UiRect& space, const Rect& local) {
    // A turned or mirrored rectangle can swap its corners on the screen, so they are sorted again.
    const Vec2 a = space.LocalToScreen(local.Min());
    const Vec2 b = space.LocalToScreen(local.Max());
    return Rect::FromCorners(glm::min(a, b), glm::max(a, b));
}

// Its size is negative when the two do not meet.
Rect Overlap(const Rect& a, const Rect& b) {
    return Rect::FromCorners(glm::max(a.Min(), b.Min()), glm::min(a.Max(), b.Max()));
}

Rect WholeScreen() {
    return Rect::FromCorners(Vec2(0), Screen::Size());
}

std::optional<Vec2> Locate(Label& label) {
    UiRect& area = label.Area();
    float alpha = label.color.a;
    Rect window = label.host ? Overlap(WholeScreen(), ScreenBox(area, area.LocalRect())) : WholeScreen();
    bool onCanvas = false;
    for (UiRect* rect = &area; rect; rect = rect->ParentRect()) {
        const UiParts& parts = rect->Parts();
        if (parts.canvas && !(parts.canvas->IsEnabled() && parts.canvas->visible)) return {};
        if (parts.canvas) onCanvas = true;
        // Groups multiply: a label of alpha 0.5 inside two groups of 0.1 ends at 0.005, below
        // kFaintest, and counts as hidden.
        if (const UiGroup* group = IfEnabled(parts.group)) alpha *= group->alpha;
        if (IfEnabled(parts.clip)) window = Overlap(window, ScreenBox(*rect, rect->LocalRect()));
    }
    if (!onCanvas || alpha < kFaintest) return {};
    const Rect shown = Overlap(window, ScreenBox(area, label.BoundsIn(area.LocalRect())));
    return shown.width > 0 && shown.height > 0 ? std::optional(shown.Center()) : std::nullopt;
}

std::optional<Vec2> Locate(TextRenderer& text) {
    const Ref<Camera> camera = Camera::Main();
    if (!camera || !text.visible || text.color.a < kFaintest) return {};
    const Vec3 point = camera->WorldToScreen(text.Owner().ToWorld(Vec3(text.BoundsIn(text.Box()).Center(), 0)));
    // A point behind the camera can also project into the screen, hence the depth test. Only the
    // middle of the text is tested, whereas a label counts if any part of its box shows.
    return point.z > 0 && WholeScreen().Contains(XY(point)) ? std::optional(XY(point)) : std::nullopt;
}

template <class Text>
void Collect(std::vector<VisibleText>& found) {
    for (const Ref<Text>& text : FindAll<Text>()) {
        if (!text->IsEnabled() || text->text.empty()) continue;
        if (const std::optional<Vec2> at = Locate(*text)) found.push_back({text->PlainText(), *at, text->Owner()});
    }
}

}  // namespace

std::vector<VisibleText> FindVisibleTexts() {
    std::vector<VisibleText> found;
    Collect<Label>(found);
    Collect<TextRenderer>(found);
    return found;
}

}  // namespace vmag
