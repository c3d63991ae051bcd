#pragma once

#include "engine/core/Curve.h"
#include "engine/ui/UiRect.h"

namespace vmag {

class Button;
class Image;
class Label;

// Shows or hides an object, or a component's object. None is skipped.
inline void SetShown(Ref<Object> object, bool shown) {
    if (object) object->SetActive(shown);
}
template <std::derived_from<Component> T>
void SetShown(Ref<T> part, bool shown) {
    if (part) part->Owner().SetActive(shown);
}

// Fills a field that content has left empty with the scene's first T.
template <class T>
Ref<T> FindUnlessSet(Ref<T>& field) {
    if (!field) field = Find<T>(Search::WithInactive);
    return field;
}

// A progress bar that grows in width, so that its sliced ends keep their shape.
class StretchFillImage : public UiComponent {
public:
    // The widths when empty and when full.
    float xInitialFill = 0;
    float xEndFill = 0;
    // Leaves the width to someone else.
    bool gradualFill = false;

    void UpdateFill(float fillPercent);

    static void Describe(Type<StretchFillImage>& type);

private:
    float xCurrentFill = 0;
};

// A text that stands right after another, whose characters it takes to be half an em wide.
class SubText : public UiComponent {
public:
    Ref<Label> parentText;
    float xOffset = 0;

    void UpdateSubTextPosition();

    static void Describe(Type<SubText>& type);
};

// Words that depend on whether progress reaches the disk: one text while saving works, another while it fails, which
// names the cause in place of "{0}", and a third while it fails for a full disk.
class SavingStateText : public Component {
public:
    Ref<Label> label;
    std::string savedText;
    std::string failingText;
    std::string fullText;  // "" for failingText

    static void Describe(Type<SavingStateText>& type);

private:
    void OnEnable() override { OnFrame(); }
    void OnFrame() override;
};

// Tracks which way and how far one finger has moved in this frame.
class SwipeScroller : public Component {
public:
    enum class SwipeDirections { Left, Right };

    // The first touch, or else the held mouse button.
    bool mobileInput = true;

    bool isSwiping = false;
    SwipeDirections swipeDirection = SwipeDirections::Left;
    float swipeDistance = 0;
    Vec2 swipeRawDirection{0};

    static void Describe(Type<SwipeScroller>& type);

private:
    void OnFrame() override;

    Vec2 currInputPosition{0};
};

// Follows another element's anchored position without being its child.
class UIPsuedoChild : public UiComponent {
public:
    Ref<UiRect> thisRectTransform;
    Ref<UiRect> psuedoParent;

    static void Describe(Type<UIPsuedoChild>& type);

private:
    void OnFrame() override;
};

// Lifts a row of elements onto a curve.
class CurveUIGroup : public Component {
public:
    Curve alongCurve;
    float curveAmount = 0;
    std::vector<Ref<UiRect>> UIGroup;

    void CurveUI();

    static void Describe(Type<CurveUIGroup>& type);
};

// Halves its element on a tablet whose model name says that it is one.
class DeviceChecker : public Component {
public:
    static bool IsiPad();

private:
    void OnStart() override;
};

// Switches off the scene's buttons while more than one finger is down.
class AntiDoubleInput : public Component {
private:
    void OnStart() override;
    void OnFrame() override;

    std::vector<Ref<Button>> buttons;
    std::vector<bool> enabledStates;
    bool active = false;
};

}  // namespace vmag
