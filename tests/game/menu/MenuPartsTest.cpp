/*
 * Runs menu widgets and the splash scenes frame by frame and compares what they show with worked
 * values. The widget tests build a small canvas from text, call a component or feed it touches,
 * step, and read the result back from the named objects. The splash tests load a scene through
 * Open, which fixes the screen size first, and follow the change of scenes with Reaches. Screen
 * size and preferences are static state, so the tests that attach a data folder or resize the
 * window reset them afterwards.
 */
#include <filesystem>
#include <thread>

#include "engine/content/Documents.h"
#include "engine/content/Scenes.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/video/VideoPlayer.h"
#include "game/menu/MenuWidgets.h"
#include "game/menu/ScrollRectScroller.h"
#include "game/menu/SplashScreen.h"
#include "game/menu/SplashVX.h"
#include "support/InterfaceTest.h"
#include "support/TemporaryFolder.h"

namespace vmag {
namespace {

using MenuWidgetsTest = InterfaceTest;

TEST_F(MenuWidgetsTest, PlaceAndSizeTheirElements) {
    BuildCanvas(R"([
        {name: Bar, components: {UiRect: {}, Image: {}, StretchFillImage: {xInitialFill: 20, xEndFill: 120}}},
        {name: Text, components: {UiRect: {position: [10, 0]}, Label: {text: "123456789é", fontSize: 40}}},
        {name: After, components: {UiRect: {}, SubText: {parentText: ../Text, xOffset: 5}}},
        {name: Follower, components: {UiRect: {}, UIPsuedoChild: {psuedoParent: ../After}}},
        {name: Row, components: {CurveUIGroup: {alongCurve: [[0, 0], [1, 1]], curveAmount: 80, UIGroup: [../Bar, ../After]}}}])");
    // An empty bar switches its Image off instead of showing the 20 units of xInitialFill.
    Named<StretchFillImage>("Bar").UpdateFill(0);
    EXPECT_FALSE(Named<Image>("Bar").IsEnabled());
    // A fill of 3 must stop at xEndFill, 120, and not stretch on in proportion.
    Named<StretchFillImage>("Bar").UpdateFill(3);
    EXPECT_TRUE(Named<Image>("Bar").IsEnabled());
    EXPECT_EQ(Named("Bar").Width(), 120);

    // SubText places After, CurveUIGroup then raises it, and the step lets Follower catch up. The
    // 215 is Text's 10, the offset 5 and 200 of text: 20 for each of ten characters, so the
    // two-byte é has to count once. The height 40 is half of curveAmount 80, the second of two
    // elements standing halfway along a straight curve.
    Named<SubText>("After").UpdateSubTextPosition();
    Named<CurveUIGroup>("Row").CurveUI();
    Step();
    EXPECT_THAT(Named("Follower").AnchoredPosition(), IsAt(215, 40));
}

// A missing folder fails each save, and is no full disk.
TEST_F(MenuWidgetsTest, WordsAboutSavingFollowWhetherItWorks) {
    const TemporaryFolder folder;
    const std::filesystem::path data = folder.Path() / "data";
    BuildCanvas(R"([{name: Line, components: {UiRect: {}, Label: {}, SavingStateText: {label: ., savedText: saved,
                                                      failingText: "failing: {0}", fullText: full}}}])");
    // Commits a changed value again and again until the saving state flips, as the outcome need
    // not be known when Commit returns. The 5000 tries of a millisecond bound the wait, and the
    // step lets the label take up the new state.
    const auto commitUntil = [this](bool failing) {
        for (int tries = 0; tries < 5000 && Preferences::SavingFails() != failing; ++tries) {
            Preferences::SetInt("probe", tries);
            Preferences::Commit();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        Step();
        return Named<Label>("Line").PlainText();
    };
    EXPECT_EQ(Named<Label>("Line").text, "saved");
    Preferences::Attach(data.string());
    EXPECT_EQ(commitUntil(true), "failing: No such file or directory");
    // Creating the folder is the whole repair: the next commits succeed without attaching again.
    std::filesystem::create_directory(data);
    EXPECT_EQ(commitUntil(false), "saved");
    // Preferences let go of the folder before TemporaryFolder goes out of scope. However many
    // commits failed, a single error may have been logged.
    Preferences::Reset();
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Progress cannot be saved")));
}

TEST_F(MenuWidgetsTest, AGestureTurnsAtItsBoundAndAFadeStopsAtItsTarget) {
    BuildCanvas("[{name: Hand, components: {UiRect: {}, Image: {}, GestureAnim: {speed: 100}, ImageFadeIn: {}}}]");
    // At a speed of 100 the hand covers 125 units in 1.25 seconds, so ending near 25 means that it
    // turned back on the way. The alpha is compared exactly because the fade has to land on its
    // target, not merely near it.
    RunFor(1.25f);
    EXPECT_NEAR(Named("Hand").AnchoredPosition().x, 25, 4);
    EXPECT_EQ(Named<Image>("Hand").color.a, 0.75f);
}

TEST_F(MenuWidgetsTest, ASwipeIsTrackedAndASecondFingerHoldsTheButtons) {
    BuildCanvas(R"([{name: Live, components: {Button: {}, AntiDoubleInput: {}, SwipeScroller: {}}},
                    {name: Dead, components: {Button: {enabled: false}}}])");
    Press(kMiddle);
    // A move of 30 by 40 is 50 long. It counts as Right although its vertical part is the larger.
    MoveBy({30, 40}, 1);
    EXPECT_EQ(Find<SwipeScroller>()->swipeDistance, 50);
    EXPECT_EQ(Find<SwipeScroller>()->swipeDirection, SwipeScroller::SwipeDirections::Right);

    // Finger 1 joins the finger that Press left down, and that second touch disables the button.
    InputFeed::Press({10, 10}, 1);
    Step();
    EXPECT_FALSE(Named<Button>("Live").IsEnabled());
    InputFeed::Release(1);
    Step(2);
    EXPECT_TRUE(Named<Button>("Live").IsEnabled());
    // Dead was disabled before the touches, so giving the buttons back must not switch it on.
    EXPECT_FALSE(Named<Button>("Dead").IsEnabled());
}

TEST_F(MenuWidgetsTest, AScrollTweenKeepsItsSpeedUntilAFingerStopsIt) {
    BuildCanvas(R"(
- name: Map
  components:
    UiRect: {anchor: Fill}
    ScrollView: {content: ./Content}
    ScrollRectScroller: {m_scrollRect: ., m_contentRoot: ./Content, m_scrollSpeed: 0.5}
  children: [{name: Content, components: {UiRect: {anchor: FillBottom, size: [0, 6000]}}}])");
    Step();
    ScrollView& view = Named<ScrollView>("Map");
    // One second at 0.5 a second covers half of the way to 1, whatever the height of the content.
    Named<ScrollRectScroller>("Map").StartTween(1);
    RunFor(1);
    EXPECT_NEAR(view.VerticalPosition(), 0.5f, 0.05f);
    // The tween still has half its way to go here, so any motion in the next second would show
    // that the touch failed to end it.
    Press(kMiddle);
    const float stoppedAt = view.VerticalPosition();
    RunFor(1);
    EXPECT_EQ(view.VerticalPosition(), stoppedAt);
}

class SplashTest : public SceneTest {
public:
    // The files are read at the real pace, which the simulated frames would outrun.
    SplashTest() {
        while (!Documents::ParseAhead().IsDone()) std::this_thread::yield();
    }
    // The screen size outlives the scene, and the next test would start with it.
    ~SplashTest() override { Screen::Reset(); }

    // The size is set before the load, since the scene picks its video for the shape of the
    // screen.
    void Open(const std::string& scene, PixelSize size) {
        Screen::SetWindowSize(size);
        Screen::FitToWindow();
        Scenes::Load(scene);
        Step();
    }
    bool Reaches(const std::string& scene, float seconds) {
        return RunUntil([&] { return Scenes::Current() == scene; }, seconds);
    }
};

TEST_F(SplashTest, BothPlayOnEveryScreenWithinFourSeconds) {
    // The object that should play in StudioSplash, and a part of the clip path expected in
    // VideoSplash; an empty foldClip stands for the ordinary game.ogv.
    struct Case {
        PixelSize size;
        const char* studioVideo;
        const char* foldClip;
    };
    Preferences::SetInt("SFXEnabled", 0);
    for (const Case& c : {Case{{540, 960}, "Usual", ""}, Case{{1080, 2400}, "Long", ""},
                          Case{{960, 2658}, "Long", "816x2260"}, Case{{1768, 2208}, "Square", "2732x2048"}}) {
        SCOPED_TRACE(c.size.width);
        Open("StudioSplash", c.size);
        const float start = Clock::RealTime();
        EXPECT_EQ(Find<VideoPlayer>()->Owner().name, c.studioVideo);
        // Each wait may take 3 seconds, but the total below is the tighter limit: both scenes
        // together have to stay under 4.1.
        ASSERT_TRUE(Reaches("VideoSplash", 3));
        RunFor(1);
        const auto player = Find<VideoPlayer>();
        EXPECT_TRUE(player->IsPlaying() && player->mute);
        EXPECT_THAT(player->clip->path, testing::HasSubstr(*c.foldClip ? c.foldClip : "game.ogv"));
        ASSERT_TRUE(Reaches("MainMenu", 3));
        EXPECT_LT(Clock::RealTime() - start, 4.1f);
    }
}

TEST_F(SplashTest, AVideoManagerTellsOfItsVideosEnd) {
    Open("VideoSplash", {540, 960});
    // The scene's own player gets the manager added at run time, so its videoPlayer has to be set
    // by hand.
    VideoManager& manager = Find<VideoPlayer>()->Owner().Add<VideoManager>();
    manager.videoPlayer = Find<VideoPlayer>();
    int ends = 0;
    manager.onFinishEvent.Subscribe(&manager, [&] { ++ends; });
    RunFor(1);
    EXPECT_EQ(ends, 0);
    ASSERT_TRUE(Reaches("MainMenu", 3));
    EXPECT_EQ(ends, 1);
}

TEST_F(SplashTest, AMissingVideoDoesNotHoldTheGameUp) {
    Open("StudioSplash", {540, 960});
    // The clip is taken away after the scene has opened, and again in the next scene, which has
    // its own player. Half a second is too short for a video to have played out.
    Find<VideoPlayer>()->clip = nullptr;
    ASSERT_TRUE(Reaches("VideoSplash", 0.5f));
    Find<VideoPlayer>()->clip = nullptr;
    EXPECT_TRUE(Reaches("MainMenu", 0.5f));
    EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("Splash video error: ")));
}

}  // namespace
}  // namespace vmag
