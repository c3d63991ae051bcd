/*
 * Small, separate components that size, place, caption or disable menu elements. The saving text,
 * the swipe reader, the follower and the guard against several fingers work on every frame, while
 * the bar, the trailing text and the curve change only when their operation is called. They share
 * no state, so each can be changed without regard to the others.
 */
#include "game/menu/MenuWidgets.h"

#include "engine/core/Strings.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/text/Markup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace vmag {

REGISTER_TYPE(StretchFillImage);
REGISTER_TYPE(SubText);
REGISTER_TYPE(SavingStateText);
REGISTER_TYPE(SwipeScroller);
REGISTER_TYPE(UIPsuedoChild);
REGISTER_TYPE(CurveUIGroup);
REGISTER_TYPE(DeviceChecker);
REGISTER_TYPE(AntiDoubleInput);

void StretchFillImage::Describe(Type<StretchFillImage>& type) {
    type.Field("xInitialFill", &StretchFillImage::xInitialFill);
    type.Field("xEndFill", &StretchFillImage::xEndFill);
    type.Field("gradualFill", &StretchFillImage::gradualFill);
    type.State("xCurrentFill", &StretchFillImage::xCurrentFill);
    type.Operation("UpdateFill", &StretchFillImage::UpdateFill);
}

// Despite its name, fillPercent is a fraction: with widths 20 and 220, 0.5 gives 120. At exactly 0
// the image is switched off, as it would otherwise still show at its initial width. With
// gradualFill, only this switching is done here.
void StretchFillImage::UpdateFill(float fillPercent) {
    Get<Image>()->SetEnabled(fillPercent != 0);
    if (fillPercent == 0 || gradualFill) return;
    xCurrentFill = Lerp(xInitialFill, xEndFill, fillPercent);
    Area().SetWidth(xCurrentFill);
}

void SubText::Describe(Type<SubText>& type) {
    type.Field("parentText", &SubText::parentText).Required();
    type.Field("xOffset", &SubText::xOffset);
    type.Operation("UpdateSubTextPosition", &SubText::UpdateSubTextPosition);
}

// Has to be called again after the other text, its size or its position changes, since nothing
// here watches for that.
void SubText::UpdateSubTextPosition() {
    // In UTF-8 the second and later bytes of a character have the form 10xxxxxx. Leaving them out
    // counts characters and not bytes, so "é" counts once though it takes two bytes.
    const auto beginsCharacter = [](char byte) { return (byte & 0xC0) != 0x80; };
    const auto characters = static_cast<float>(std::ranges::count_if(parentText->text, beginsCharacter));
    // Five characters at font size 40 put this text 40 * 0.5 * 5 = 100 to the right of the other's
    // anchored position, plus xOffset.
    Area().SetAnchoredX(parentText->Area().AnchoredPosition().x + parentText->fontSize * 0.5f * characters + xOffset);
}

void SavingStateText::Describe(Type<SavingStateText>& type) {
    type.Field("label", &SavingStateText::label).Required();
    type.Field("savedText", &SavingStateText::savedText);
    type.Field("failingText", &SavingStateText::failingText);
    type.Field("fullText", &SavingStateText::fullText);
}

void SavingStateText::OnFrame() {
    std::string wanted = savedText;
    if (Preferences::SavingFails()) {
        // The cause is escaped so that characters in it which look like markup are shown as they
        // are. A full disk without a text of its own falls back to failingText.
        const SavingFailure failure = Preferences::SavingFailsBecause();
        wanted = failure.diskFull && !fullText.empty() ? fullText
                                                       : ReplaceAll(failingText, "{0}", EscapeMarkup(failure.cause));
    }
    // This runs on every frame, so the label is touched only when the words really change.
    if (label->text != wanted) label->text = std::move(wanted);
}

void SwipeScroller::Describe(Type<SwipeScroller>& type) {
    type.Field("mobileInput", &SwipeScroller::mobileInput);
    type.State("isSwiping", &SwipeScroller::isSwiping);
    type.State("swipeDirection", &SwipeScroller::swipeDirection);
    type.State("swipeDistance", &SwipeScroller::swipeDistance);
    type.State("swipeRawDirection", &SwipeScroller::swipeRawDirection);
}

// When nothing is pressed, only isSwiping changes; the other results keep their last values, so
// readers should check it first.
void SwipeScroller::OnFrame() {
    isSwiping = mobileInput ? Input::TouchCount() > 0 : Input::PointerIsDown();
    if (!isSwiping) return;
    const Vec2 prevInputPosition = Same(currInputPosition, Vec2(0)) ? Input::PointerPosition() : currInputPosition;
    currInputPosition = Input::PointerPosition();
    swipeDistance = Distance(prevInputPosition, currInputPosition);
    // A finger at rest has no direction, so the last one is kept. A move from (100, 50) to (97,
    // 54) gives distance 5, direction (-0.6, 0.8) and Left; a purely vertical move also counts as
    // Left.
    if (swipeDistance > 0) swipeRawDirection = Normalized(currInputPosition - prevInputPosition);
    swipeDirection = swipeRawDirection.x > 0 ? SwipeDirections::Right : SwipeDirections::Left;
}

void UIPsuedoChild::Describe(Type<UIPsuedoChild>& type) {
    type.Field("thisRectTransform", &UIPsuedoChild::thisRectTransform);
    type.Field("psuedoParent", &UIPsuedoChild::psuedoParent).Required();
}

// Moves its own element when thisRectTransform is empty. Anchored positions are relative to each
// element's anchors, so the two coincide on screen only if they are anchored alike.
void UIPsuedoChild::OnFrame() {
    if (!psuedoParent) return;
    (thisRectTransform ? *thisRectTransform : Area()).SetAnchoredPosition(psuedoParent->AnchoredPosition());
}

void CurveUIGroup::Describe(Type<CurveUIGroup>& type) {
    type.Field("alongCurve", &CurveUIGroup::alongCurve);
    type.Field("curveAmount", &CurveUIGroup::curveAmount);
    type.Field("UIGroup", &CurveUIGroup::UIGroup);
    type.Operation("CurveUI", &CurveUIGroup::CurveUI);
}

// Four elements sample the curve at 0, 0.25, 0.5 and 0.75. An empty entry is skipped but keeps its
// place in the count, so its neighbours don't shift.
void CurveUIGroup::CurveUI() {
    for (int i = 0; i < Count(UIGroup); ++i) {
        const float along = static_cast<float>(i) / static_cast<float>(Count(UIGroup));
        if (UIGroup[i]) UIGroup[i]->SetAnchoredY(alongCurve.Evaluate(along) * curveAmount);
    }
}

bool DeviceChecker::IsiPad() {
    return Application::DeviceModel().find("iPad") != std::string::npos;
}

// Sets the scale instead of multiplying it, so a scale given in content is replaced.
void DeviceChecker::OnStart() {
    if (IsiPad()) Owner().SetLocalScale(Vec3(0.5f));
}

// Hidden buttons are included because they may be shown later. The list is made once, and
// enabledStates runs parallel to it by index.
void AntiDoubleInput::OnStart() {
    buttons = FindAll<Button>(Search::WithInactive);
    enabledStates.resize(buttons.size());
}

void AntiDoubleInput::OnFrame() {
    // Goes on only when the number of fingers crosses between one and two, so the states are saved
    // once per hold and restored once after it.
    if (active == (Input::TouchCount() > 1)) return;
    active = !active;
    for (int i = 0; i < Count(buttons); ++i) {
        if (!buttons[i]) continue;
        // Saved before the button is switched off, or the saved state would be false for all. On
        // release, a button that was already disabled stays so.
        if (active) enabledStates[i] = buttons[i]->IsEnabled();
        buttons[i]->SetEnabled(!active && enabledStates[i]);
    }
}

}  // namespace vmag
