/*
 * Sends touches to buttons, switches, sliders and dropdowns and checks their events and looks.
 * Tests build a canvas from YAML, press, move and release at screen points, and let frames pass so
 * that input is handled and animations end. BuildButton subscribes a counter that is shared by the
 * whole test, so the table of cases sets it back to 0 before each one.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "support/InterfaceTest.h"

namespace vmag {
namespace {

using testing::ElementsAre;

class ControlTest : public InterfaceTest {
public:
    // A 200 by 200 button in the middle, followed by more children of the canvas.
    Button& BuildButton(const std::string& siblings = "") {
        // With no siblings the list ends in a comma, which YAML allows.
        BuildCanvas("[{name: Button, components: {UiRect: {size: [200, 200]}, Button: {}}}, " + siblings + "]");
        Named<Button>("Button").onClick.Subscribe(&listener, [this] { ++clicks; });
        return Named<Button>("Button");
    }

    int clicks = 0;
};

TEST_F(ControlTest, AClickNeedsThePressAndTheLiftOnTheButton) {
    Button& button = BuildButton();
    // Three touches that must not click: one that leaves the button, one that starts outside and
    // slides on, and one that is cancelled.
    Press(kMiddle);
    RunFor(0.2f);
    EXPECT_LT(button.Look().scale, 1);
    MoveBy({300, 0}, 2);
    Release();
    Press({0, 0});
    MoveBy(kMiddle, 2);
    Release();
    InputFeed::Press(kMiddle);
    Step();
    InputFeed::CancelTouches();
    RunFor(0.2f);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button.Look().scale, 1);

    Tap(kMiddle);
    EXPECT_EQ(clicks, 1);
}

// A panel that came up under a held press, whose release went to another window: the first click on it acts.
TEST_F(ControlTest, AButtonThatCameUpUnderAPressWhoseReleaseWasLostTakesTheFirstClick) {
    Button& button = BuildButton();
    button.Owner().SetActive(false);
    Press({10, 10});
    MoveBy({40, 0}, 2);
    button.Owner().SetActive(true);
    RunFor(0.2f);
    Tap(kMiddle);
    RunFor(0.1f);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlTest, ASecondFingerClicksWhileTheFirstSteers) {
    BuildButton();
    Press({10, 10});
    // The first press is still held, so finger 1 must be followed on its own.
    InputFeed::Press(kMiddle, 1);
    Step();
    InputFeed::Release(1);
    Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlTest, ADisabledOrLockedButtonStopsTheTouchButDoesNothing) {
    Button& button = BuildButton();
    button.SetEnabled(false);
    Tap(kMiddle);
    EXPECT_TRUE(HitTest(kMiddle));
    EXPECT_EQ(button.Look().tint, kWhite);

    button.SetEnabled(true);
    button.interactable = false;
    Tap(kMiddle);
    button.Click();
    EXPECT_NE(button.Look().tint, kWhite);
    EXPECT_EQ(clicks, 0);

    // Click keeps to interactable, but raising the event directly goes past that check and reaches
    // the subscribers.
    button.onClick.Raise();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlTest, WhatLiesAboveAButtonDecidesWhetherItIsClicked) {
    // The sibling comes after the button and so lies above it. An image blocks the click only if
    // it takes touches, is enabled and is not on the Ground layer or under a group or canvas that
    // lets touches through. A UiInput blocks even when disabled.
    const std::pair<const char*, bool> cases[] = {
        {"Image: {}", true},
        {"Image: {takesTouches: true}", false},
        {"Image: {takesTouches: true, enabled: false}", true},
        {"Image: {takesTouches: true}, UiGroup: {takesTouches: false}", true},
        {"Image: {takesTouches: true}, Canvas: {layer: Ground}", true},
        {"Image: {takesTouches: true}, Canvas: {layer: Panels}", false},
        {"Image: {takesTouches: true}, Canvas: {layer: Panels, takesTouches: false}", true},
        {"Image: {takesTouches: true}, Canvas: {layer: Panels, enabled: false}", true},
        {"UiInput: {enabled: false}", false},
    };
    for (const auto& [components, clicked] : cases) {
        clicks = 0;
        Button& button = BuildButton(fmt::format("{{components: {{{}}}}}", components));
        Tap(kMiddle);
        EXPECT_EQ(clicks, clicked ? 1 : 0) << components;
        // The next BuildButton looks its button up by name, so the old one has to be gone first.
        DestroyNow(button.Owner().Root());
    }
}

TEST_F(ControlTest, HitsComeFrontFirstAndRespectClipsAndScales) {
    BuildButton(R"(
        {name: Hint, layer: Onboarding, components: {Image: {takesTouches: true}}},
        {scale: 0, components: {Image: {takesTouches: true}}},
        {components: {UiRect: {anchor: Top, size: [50, 50]}, UiClip: {}},
         children: [{components: {UiRect: {size: [9000, 9000]}, Button: {}}}]})");

    // The hint comes first as it lies in front. The item of scale 0 has no area, and the huge
    // button is cut down to its 50 unit clip at the top, away from the middle.
    const auto hits = HitTestAll(kMiddle);
    ASSERT_THAT(hits, ElementsAre(FindNamed("Hint"), FindNamed("Button")));
    EXPECT_EQ(hits[0]->layer, "Onboarding");
}

TEST_F(ControlTest, AHandlerMayDestroyItsButton) {
    Button& button = BuildButton();
    // The button goes away inside its own event, so the click must finish without it; the second
    // tap then finds no button to hit.
    button.onClick.Subscribe(&listener, [&] { DestroyNow(button.Owner()); });
    Tap(kMiddle);
    Tap(kMiddle);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlTest, ASwitchReportsChangesOnly) {
    BuildCanvas("[{template: ui/switch}]");
    Toggle& toggle = Named<Toggle>("Switch");
    std::vector<bool> heard;
    toggle.onValueChanged.Subscribe(&listener, [&](bool on) { heard.push_back(on); });

    Tap(kMiddle);
    // The tap has already turned it on, so this changes nothing and must not be reported.
    toggle.SetOn(true);
    RunFor(0.2f);
    EXPECT_TRUE(toggle.onMark->IsActive());
    EXPECT_EQ(toggle.knob->AnchoredPosition().x, toggle.knobTravel);
    Tap(kMiddle);
    EXPECT_THAT(heard, ElementsAre(true, false));
}

TEST_F(ControlTest, ASliderFollowsTheFingerWithinItsRange) {
    BuildCanvas("[{template: ui/slider, components: {Slider: {value: 8, maxValue: 10, wholeNumbers: true}}}]");
    Slider& slider = Named<Slider>("Slider");
    EXPECT_EQ(slider.Value(), 8);

    // A little right of the middle is just over half of 10. Whole numbers round it to 5, and the
    // handle stands at the place of 5, not under the finger.
    Press(kMiddle + Vec2(10, 0));
    EXPECT_EQ(slider.Value(), 5);
    EXPECT_THAT(slider.handle->ScreenCenter(), IsAt(540, 960));
    // Past the end the value stops at maxValue, even with the finger 300 above the slider.
    MoveBy({500, 300}, 3);
    EXPECT_EQ(slider.Value(), 10);
}

TEST_F(ControlTest, ADropdownPicksFromItsListAndClosesOnATapElsewhere) {
    BuildCanvas(R"(
      - name: Dropdown
        components:
          UiRect: {size: [520, 100]}
          Dropdown: {options: [Red, Green, Blue], caption: ./Caption, list: ./List, itemTemplate: ./List/Item}
        children:
          - {template: ui/label, name: Caption}
          - name: List
            active: false
            components:
              UiRect: {anchor: FillBottom, pivot: [0.5, 1]}
              VerticalLayout: {stretch: true}
              ContentFitter: {height: true}
            children:
              - {name: Item, active: false, components: {UiRect: {size: [0, 88]}, Button: {}}, children: [{template: ui/label}]})");
    Dropdown& dropdown = Named<Dropdown>("Dropdown");
    int heard = -1;
    dropdown.onValueChanged.Subscribe(&listener, [&](int index) { heard = index; });

    Tap(kMiddle);
    // The inactive template item is not among the buttons found, so index 2 is Blue.
    Tap(dropdown.list->GetAllInChildren<Button>().at(2)->Area().ScreenCenter());
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(dropdown.caption->text, "Blue");
    EXPECT_FALSE(dropdown.list->IsActive());

    // Opening the list again must not leave a second set of items in it.
    Tap(kMiddle);
    EXPECT_EQ(dropdown.list->GetAllInChildren<Button>().size(), 3u);
    Tap({10, 10});
    EXPECT_FALSE(dropdown.list->IsActive());
}

}  // namespace
}  // namespace vmag
