/*
 * Drives a ScrollView with simulated presses, moves and wheel turns, then reads the result from
 * the content's anchored y. That value is 0 with the content's top in view and grows to 2500 - 500
 * = 2000 at its end. The game clock stands still throughout, so the glide and the spring must run
 * without it.
 */
#include "engine/ui/ScrollView.h"

#include "engine/ui/Button.h"
#include "support/InterfaceTest.h"

namespace vmag {
namespace {

// A view 500 high onto one button 2500 high, in a frozen game.
class ScrollViewTest : public InterfaceTest {
public:
    ScrollViewTest() {
        BuildCanvas(R"(
          - name: View
            components: {UiRect: {size: [500, 500]}, ScrollView: {content: ./Content}}
            children: [{name: Content, components: {UiRect: {anchor: FillTop, size: [0, 2500]}, Button: {}}}])");
        Clock::SetScale(0);
    }

    static ScrollView& View() { return Named<ScrollView>("View"); }
    static float Scrolled() { return Named("Content").AnchoredPosition().y; }
};

TEST_F(ScrollViewTest, ADragScrollsInsteadOfClickingAndAThrowGlidesOn) {
    int clicks = 0;
    Named<Button>("Content").onClick.Subscribe(&listener, [&] { ++clicks; });
    // The pointer's sideways 40 is ignored, and the content ends 20 short of the 200 upward.
    Press(kMiddle);
    MoveBy({40, 200}, 10);
    EXPECT_THAT(Named("Content").AnchoredPosition(), IsAt(0, 180));
    Release();
    RunFor(4);
    const float rest = Scrolled();
    EXPECT_GT(rest, 400);
    EXPECT_EQ(clicks, 0);

    // This tap is the counterpart: the button does react, so the drag must have suppressed the
    // click.
    Tap(kMiddle);
    EXPECT_EQ(Scrolled(), rest);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, ItResistsAndSpringsBackBeyondItsEnd) {
    Press(kMiddle);
    MoveBy({0, -400}, 10);
    EXPECT_LT(Scrolled(), -50);
    EXPECT_GT(Scrolled(), -200);
    Release();
    RunFor(1);
    EXPECT_NEAR(Scrolled(), 0, 0.01);
}

TEST_F(ScrollViewTest, TheWheelAndTheNormalizedPositionStayWithinTheContent) {
    EXPECT_EQ(View().VerticalPosition(), 1);
    // A position of 1 is the top, so 0.25 scrolls by 0.75 * 2000 = 1500.
    View().SetVerticalPosition(0.25f);
    EXPECT_NEAR(Scrolled(), 1500, 0.01);

    InputFeed::Move(kMiddle);
    InputFeed::Scroll(-50);
    RunFor(1);
    EXPECT_NEAR(Scrolled(), 2000, 0.5);

    // Content shorter than the view leaves no range, which brings it back to 0.
    Named("Content").SetHeight(100);
    RunFor(1);
    EXPECT_NEAR(Scrolled(), 0, 0.01);
}

TEST_F(ScrollViewTest, ADisabledViewDoesNotScroll) {
    View().SetEnabled(false);
    Press(kMiddle);
    MoveBy({0, 200}, 5);
    EXPECT_EQ(Scrolled(), 0);
}

}  // namespace
}  // namespace vmag
