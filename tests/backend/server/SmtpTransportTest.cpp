#include "backend/server/ServerFixture.h"
#include "support/ScriptedSocket.h"

namespace vmag::server {
namespace {

using ServerSmtp = ServerFixture;

// The receiving side of SMTP. Returns the commands, and the message as the last entry.
std::vector<std::string> ReceiveMail(const ScriptedSocket::Peer& peer) {
    std::vector<std::string> heard;
    peer.Send("220 ready\r\n");
    for (std::string line; !(line = peer.ReadThrough("\r\n")).empty() && !line.starts_with("QUIT");) {
        if (line.starts_with("DATA")) {
            peer.Send("354 go on\r\n");
            line = peer.ReadThrough("\r\n.\r\n");
        }
        heard.push_back(line);
        peer.Send("250 ok\r\n");
    }
    return heard;
}

TEST_F(ServerSmtp, TheMailArrivesAndItsCodeWorks) {
    std::vector<std::string> heard;
    {
        const ScriptedSocket smtp([&heard](const auto& peer) { heard = ReceiveMail(peer); });
        settings.smtp.url = smtp.Url("smtp");
        Restart();
        EXPECT_EQ(Invoke("sendLinkEmail", {{"email", kAda}}), "ok");
    }
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[2], "RCPT TO:<ada@example.com>\r\n");
    const std::string code = ParseMail(heard.back()).value().code;
    EXPECT_EQ(Redeem(kAda, Invoke("getLinkCode", {{"email", kAda}, {"code", code}})).status, 200);
}

TEST_F(ServerSmtp, MailThatCannotBeSentIsAnErrorAndLeavesNoLiveCode) {
    const ScriptedSocket smtp([](const auto& peer) { peer.Send("554 no service\r\n"); });
    std::atomic<int> faults = 0;
    settings.smtp.url = smtp.Url("smtp");
    settings.onFault = [&faults](const std::string&) { ++faults; };
    Restart();
    EXPECT_EQ(Invoke("sendLinkEmail", {{"email", kAda}}), "Error: The mail could not be sent.");
    EXPECT_EQ(faults, 1);
    EXPECT_TRUE(Query("SELECT 1 FROM links").empty());
}

}  // namespace
}  // namespace vmag::server
