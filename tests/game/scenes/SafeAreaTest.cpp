/*
 * Lays out one small canvas under uneven insets to check that a panel shrinks to the safe area
 * while its excluded children keep to the full screen.
 */
#include "game/scenes/SafeArea.h"

#include "engine/platform/Screen.h"
#include "support/SceneTest.h"

namespace vmag {
namespace {

using SafeAreaTest = SceneTest;

TEST_F(SafeAreaTest, APanelFollowsTheInsetsAndAnExclusionUndoesThem) {
    Build(R"(
      - {position: [0, 0, -10], components: {Camera: {}}}
      - components: {Canvas: {}, SafeArea: {}}
        children:
          - name: Panel
            components: {UiRect: {anchor: Fill}, SafeAreaPanel: {}}
            children:
              - {name: Backdrop, components: {UiRect: {anchor: Fill}, SafeAreaExclusion: {m_adjustMethod: Stretch}}}
              - {name: Mark, components: {UiRect: {}, SafeAreaExclusion: {}}})");
    Screen::SetSafeInsets(0, 20, 0, 100);
    Step(2);
    // 1920 - 20 - 100 = 1800. The panel's centre moves by 40, so Mark at 960 shows that its
    // exclusion shifts it back.
    EXPECT_NEAR(UiRect::Of(*FindNamed("Panel")).Height(), 1800, 0.1f);
    EXPECT_NEAR(UiRect::Of(*FindNamed("Backdrop")).Height(), 1920, 0.1f);
    EXPECT_NEAR(UiRect::Of(*FindNamed("Mark")).ScreenCenter().y, 960, 0.1f);
    // The insets are shared state and would carry over to later tests.
    Screen::Reset();
}

}  // namespace
}  // namespace vmag
