/*
 * Checks how raw input events become a steady picture for each frame. InputFeed takes events at
 * any time, and BeginFrame moves on to the next frame, which Input then shows until the following
 * BeginFrame. Events of one touch that came within a single frame are spread over several, so that
 * no phase is lost. Both classes work on static state, which the fixture resets before and after
 * each test.
 */
#include "engine/platform/Input.h"

#include <gtest/gtest.h>

namespace vmag {
namespace {

class InputTest : public testing::Test {
protected:
    InputTest() { InputFeed::Reset(); }
    ~InputTest() override { InputFeed::Reset(); }

    // The first touch's phase in each of the next frames, by initial; "-" for none.
    static std::string Phases(int frames) {
        std::string phases;
        for (int i = 0; i < frames; ++i) {
            InputFeed::BeginFrame();
            // The letters stand in the order of the phase enum, whose value is the index: 0 gives
            // B and 3 gives E. Reordering the enum would break this.
            phases += Input::FirstTouch() ? "BMSEC"[static_cast<int>(Input::FirstTouch()->phase)] : '-';
        }
        return phases;
    }
};

TEST_F(InputTest, ADragGoesThroughItsPhases) {
    InputFeed::Press({10, 10});
    InputFeed::Move({20, 10});
    EXPECT_EQ(Phases(1), "B");
    // The move to {20, 10} came before the first frame but is held back: the touch begins where it
    // was pressed.
    EXPECT_EQ(Input::PointerPosition(), Vec2(10, 10));
    InputFeed::Move({30, 15});
    EXPECT_EQ(Phases(1), "M");
    // Both waiting moves merge into one, measured from the last position shown: {30, 15} less {10,
    // 10}.
    EXPECT_EQ(Input::FirstTouch()->delta, Vec2(20, 5));
    EXPECT_EQ(Phases(1), "S");
    InputFeed::Release();
    EXPECT_EQ(Phases(2), "E-");
    EXPECT_EQ(Input::PointerPosition(), Vec2(30, 15));
}

TEST_F(InputTest, ClicksWithinOneFrameAreSpreadOut) {
    for (int i = 0; i < 2; ++i) {
        InputFeed::Press({1, 1});
        InputFeed::Release();
    }
    // Four events take four frames, and the fifth has no touch.
    EXPECT_EQ(Phases(5), "BEBE-");
}

TEST_F(InputTest, ACanceledTouchStaysOverWhenTheButtonComesUp) {
    InputFeed::Press({1, 1});
    InputFeed::CancelTouches();
    // After the cancel, neither this move nor the release may add a phase.
    InputFeed::Move({5, 5});
    InputFeed::Release();
    EXPECT_EQ(Phases(3), "BC-");
}

// The desktop may give a release to another window. The next press of that finger calls off the touch left down,
// and begins a touch of its own, in a frame of its own.
TEST_F(InputTest, APressOfAFingerStillDownEndsTheTouchItsLostReleaseLeftAndBegins) {
    InputFeed::Press({1, 1});
    EXPECT_EQ(Phases(2), "BS");
    InputFeed::Press({7, 7});
    InputFeed::Release();
    EXPECT_EQ(Phases(1), "C");
    // An assertion that stops the test, since the next line dereferences the touch.
    ASSERT_EQ(Phases(1), "B");
    EXPECT_EQ(Input::FirstTouch()->startPosition, Vec2(7, 7));
    EXPECT_EQ(Phases(2), "E-");

    InputFeed::Press({1, 1});
    InputFeed::Press({7, 7});
    EXPECT_EQ(Phases(4), "BCBS");
}

TEST_F(InputTest, ASecondFingerCountsOnlyWithMultiTouch) {
    InputFeed::Press({1, 1}, 1);
    InputFeed::Press({2, 2}, 2);
    InputFeed::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 2);

    InputFeed::Reset();
    Input::SetMultiTouch(false);
    InputFeed::Press({1, 1}, 1);
    InputFeed::Press({2, 2}, 2);
    // The second finger was ignored when it went down, so its release must not end the first
    // touch.
    InputFeed::Release(2);
    EXPECT_EQ(Phases(2), "BS");
    EXPECT_EQ(Input::TouchCount(), 1);
    InputFeed::Release(1);
    // With the first finger up, another may take its place, but it begins only in the frame after
    // the end.
    InputFeed::Press({3, 3}, 3);
    EXPECT_EQ(Phases(2), "EB");
}

TEST_F(InputTest, KeysAndWheelLastOneFrame) {
    // Two bytes in UTF-8, yet one keystroke: together with Backspace that makes two.
    InputFeed::Type("é");
    InputFeed::Key(EditKey::Backspace);
    InputFeed::Scroll(2);
    InputFeed::Back();
    InputFeed::BeginFrame();
    ASSERT_EQ(Input::KeyStrokes().size(), 2u);
    EXPECT_EQ(Input::KeyStrokes()[1].key, EditKey::Backspace);
    EXPECT_EQ(Input::Wheel(), 2);
    EXPECT_TRUE(Input::BackPressed());

    InputFeed::BeginFrame();
    EXPECT_TRUE(Input::KeyStrokes().empty());
    EXPECT_EQ(Input::Wheel(), 0);
    EXPECT_FALSE(Input::BackPressed());
}

}  // namespace
}  // namespace vmag
