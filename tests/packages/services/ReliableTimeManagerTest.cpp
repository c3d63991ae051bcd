/*
 * Runs a clock against a scripted HTTP server and counts its requests to see when it asks again.
 * StartWith must come first, since it starts the server, launches with its address and builds the
 * clock.
 */
#include "packages/services/ReliableTimeManager.h"

#include "support/OnlineTest.h"
#include "support/ScriptedSocket.h"

namespace vmag {
namespace {

class ReliableTimeManagerTest : public OnlineTest {
protected:
    // The answers are in milliseconds: 1000000000000 is this many seconds.
    static constexpr int kServerSeconds = 1'000'000'000;

    // The server gives these answers in turn, and then the last one again.
    ReliableTimeManager& StartWith(std::vector<std::string> answers) {
        server.emplace([this, answers](const ScriptedSocket::Peer& peer) {
            peer.ReadThrough("\r\n\r\n");
            peer.Send("HTTP/1.0 200 OK\r\n\r\n" + answers[std::min(asked++, answers.size() - 1)]);
        });
        Launch(server->Url());
        return BuildWith<ReliableTimeManager>();
    }

    // Declared before the server, so it outlives the handler that counts with it.
    std::atomic<size_t> asked = 0;
    std::optional<ScriptedSocket> server;
};

TEST_F(ReliableTimeManagerTest, FollowsTheServerUntilAPauseAndAgainAfterIt) {
    ReliableTimeManager& clock = StartWith({" +1000000000000\n"});
    ASSERT_TRUE(Settle([&] { return clock.IsReliable(); }));
    EXPECT_NEAR(clock.GetTimeEpoch(), kServerSeconds, 5);

    World::AnnounceFocus(false);
    int timestamp = 0;
    // While out of focus the clock returns false but still fills in the machine's own time.
    EXPECT_FALSE(clock.GetTimestamp(timestamp));
    EXPECT_NEAR(timestamp, std::time(nullptr), 5);

    World::AnnounceFocus(true);
    ASSERT_TRUE(Settle([&] { return clock.IsReliable(); }, 1));
    // No request comes within 290 s, but one does by 301 s.
    SettleFor(290);
    EXPECT_EQ(asked, 2u);
    SettleFor(11);
    EXPECT_EQ(asked, 3u);
}

TEST_F(ReliableTimeManagerTest, AnAnswerThatIsNoTimeIsRetriedEveryFiveSeconds) {
    ReliableTimeManager& clock = StartWith({"noon", "9223372036854775807", "-1", "1000000000000"});
    // Tries at about 0, 5 and 10 s use up the three bad answers; the fourth, near 15 s, succeeds.
    SettleFor(14);
    EXPECT_EQ(asked, 3u);
    EXPECT_FALSE(clock.IsReliable());
    EXPECT_TRUE(Settle([&] { return clock.IsReliable(); }, 2));
}

}  // namespace
}  // namespace vmag
