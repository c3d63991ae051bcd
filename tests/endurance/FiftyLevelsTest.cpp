/*
 * Plays a round of five levels ten times over in one process and compares what is alive after the
 * first round with what is alive after the tenth. Both counts are taken in the main menu, where
 * PlayLevel ends, so whatever a level leaves behind adds up over the 45 levels between them. What
 * the first round loads for good is in both counts and cancels out.
 */
#include <malloc.h>

#include "app/GameApp.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/render/Bitmap.h"
#include "engine/render/FrameRenderer.h"
#include "support/PlayedLevelTest.h"

#ifdef __SANITIZE_ADDRESS__
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace vmag {
namespace {

size_t HeapBytes() {
#ifdef __SANITIZE_ADDRESS__
    return __sanitizer_get_current_allocated_bytes();
#else
    // Blocks inside malloc's arenas count in uordblks, large ones mapped on their own in hblkhd,
    // so both are needed. AddressSanitizer replaces malloc, and its blocks would not show here.
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
#endif
}

// What is alive in the menu.
struct Census {
    // The initializers do the counting, so a Census records the moment at which it is declared.
    size_t entities = EntityCount();
    size_t subscriptions = EventBase::SubscriptionCount();
    size_t routines = Routines::Count();
    size_t bytes = HeapBytes();

    std::string Text() const {
        return fmt::format("{} objects, components and assets, {} subscriptions, {} routines, {} KiB", entities,
                           subscriptions, routines, bytes >> 10);
    }
};

class Endurance : public PlayedLevelTest {
public:
    // Each level is cut short in mid-fight, in one of the ways that a player can leave it.
    void PlayFiveLevels() {
        const std::string win = "call GameManager.EndGame true\nuntil texts contains \"VICTORY\"\nwait 2\n";
        const std::string pause = "back\nwait 0.5\n";
        const std::string exit = pause + "tap \"EXIT\"\nwait 0.5\ntap \"LEAVE\"";
        PlayLevel(0, win + "tap \"MENU\"");
        PlayLevel(8, exit);
        PlayLevel(5,
                  "call PlayerStats.DoDamage 9999 false true\nuntil texts contains \"DEFEAT\"\nwait 2\ntap \"MENU\"");
        PlayLevel(3, pause + "tap \"RESTART\"\nwait 2\n" + exit);
        PlayLevel(0, win + "tap \"MENU\"");
    }

private:
    void PlayLevel(int stage, const std::string& ending) {
        StartAsVeteran(stage);
        Play("pilot on\nwait 6\nuntil time-scale == 1\npilot off");
        driver.Game().GetRenderer().Capture();
        Play(ending);
        Play("until scene == \"MainMenu\"\nwait 1");
    }
};

TEST_F(Endurance, FiftyLevelsLeaveNothingBehind) {
    // Room for the driver's own record of the log and the analytics events, and for caches that are still filling.
    constexpr size_t kSlackBytes = 512 << 10;
    Play("set pref:tutorialCompletedMainMenu 1\nsign-in ada@example.com");
    PlayFiveLevels();
    const Census afterFive;
    for (int played = 5; played < 50; played += 5) PlayFiveLevels();
    const Census afterFifty;
    fmt::print("After 5 levels: {}\nAfter 50: {}\n", afterFive.Text(), afterFifty.Text());

    // Counts must match exactly, while memory may shrink, or grow by 512 KiB, about 11 KiB for
    // each level in between.
    EXPECT_EQ(afterFifty.entities, afterFive.entities);
    EXPECT_EQ(afterFifty.subscriptions, afterFive.subscriptions);
    EXPECT_EQ(afterFifty.routines, afterFive.routines);
    EXPECT_LE(afterFifty.bytes, afterFive.bytes + kSlackBytes);
}

}  // namespace
}  // namespace vmag
