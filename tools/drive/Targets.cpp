/*
 * Finds the screen point to tap for a text or an object, and the object behind a field. Texts are
 * matched without regard to capitals and ranked by whether a tap would reach a control; objects
 * must be active and on the screen.
 */
#include "drive/Targets.h"

#include <fmt/format.h>

#include "drive/Reading.h"
#include "engine/core/Strings.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/VisibleText.h"

namespace vmag {
namespace {

bool IsOnUncoveredControl(const VisibleText& visible) {
    const Ref<PointerHandler> control = visible.object->GetInParents<PointerHandler>();
    const Ref<Object> hit = HitTest(visible.screenPosition);
    // The topmost object at the text's position must belong to the same handler as the text, so a
    // panel in front rules the text out, while another part of the same button does not.
    return control && hit && hit->GetInParents<PointerHandler>() == control;
}

}  // namespace

Vec2 PointOfText(const std::string& text) {
    std::vector<VisibleText> matches = FindVisibleTexts();
    std::erase_if(matches, [&](const VisibleText& visible) { return !Contains(ToLower(visible.text), ToLower(text)); });
    if (matches.empty()) throw DriveError(fmt::format("no visible text contains '{}'", text));
    const auto rank = [&](const VisibleText& match) {
        // Pairs compare by their first member first. For "play", an uncovered button "Play again"
        // ranks (true, false) and beats a covered heading "Play" with (false, true). Among equals,
        // max_element takes the first.
        return std::pair(IsOnUncoveredControl(match), ToLower(match.text) == ToLower(text));
    };
    return std::ranges::max_element(matches, {}, rank)->screenPosition;
}

Vec2 PointOfObject(Object& object) {
    if (!object.IsActive()) throw DriveError(fmt::format("{} is not active", object.LogName()));
    const Ref<UiRect> area = object.Get<UiRect>();
    const Vec2 point = area ? area->ScreenCenter() : Vec2(Camera::Main()->WorldToScreen(object.Position()));
    if (!Rect::FromCorners({0, 0}, Screen::Size()).Contains(point)) {
        throw DriveError(fmt::format("{} is off the screen", object.LogName()));
    }
    return point;
}

Object& ObjectOfField(const Word& path) {
    const Value value = TypePath::Parse(path).Field().Get();
    if (const auto* target = std::get_if<Ref<Entity>>(&value)) {
        // A handle may hold a component or an object; a component leads to its owner. A field that
        // holds no reference falls through to the error.
        if (const Ref<Component> component = target->As<Component>()) return component->Owner();
        if (const Ref<Object> object = target->As<Object>()) return *object;
    }
    throw DriveError(fmt::format("{} refers to no object", path.text));
}

}  // namespace vmag
