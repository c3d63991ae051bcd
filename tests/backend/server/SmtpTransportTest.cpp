#include "backend/server/ServerFixture.h"
#include "backend/server/SlowWork.h"
#include "support/ScriptedSocket.h"

#include <fmt/format.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>

namespace vmag::server {
namespace {

using ServerSmtp = ServerFixture;
using std::chrono::steady_clock;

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
    // The call itself was answered, and its code says that the mail failed.
    const Reply reply = Post("/functions/sendLinkEmail", {{"email", kAda}});
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, (Json{{"response", "Error: The mail could not be sent."}, {"code", 502}}));
    EXPECT_EQ(faults, 1);
    EXPECT_TRUE(Query("SELECT 1 FROM links").empty());
}

// A mail server that takes each message whole and then never answers, on as many connections at once as it is given.
class SilentRelay {
public:
    SilentRelay() {
        m_port = ListenOnLoopback(m_listener);
        m_accepting = std::thread([this] {
            for (int peer = 0; (peer = accept(m_listener, nullptr, nullptr)) >= 0;) {
                const std::lock_guard lock(m_mutex);
                m_peers.push_back(peer);
                m_conversations.emplace_back([this, peer] { Converse(ScriptedSocket::Peer{peer}); });
            }
        });
    }

    ~SilentRelay() {
        shutdown(m_listener, SHUT_RDWR);
        m_accepting.join();
        for (const int peer : m_peers) {
            shutdown(peer, SHUT_RDWR);
        }
        for (std::thread& conversation : m_conversations) {
            conversation.join();
        }
        for (const int peer : m_peers) {
            close(peer);
        }
        close(m_listener);
    }

    std::string Url() const { return fmt::format("smtp://127.0.0.1:{}", m_port); }

    // Whether that many messages have come in whole, within a few seconds.
    bool AwaitMessages(int count) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(20), [&] { return m_messages >= count; });
    }

private:
    void Converse(const ScriptedSocket::Peer& peer) {
        peer.Send("220 ready\r\n");
        for (std::string line; !(line = peer.ReadThrough("\r\n")).empty();) {
            if (!line.starts_with("DATA")) {
                peer.Send("250 ok\r\n");
                continue;
            }
            peer.Send("354 go on\r\n");
            if (peer.ReadThrough("\r\n.\r\n").ends_with("\r\n.\r\n")) {
                const std::lock_guard lock(m_mutex);
                ++m_messages;
                m_changed.notify_all();
            }
            peer.ReadThrough("never sent");
            return;
        }
    }

    int m_listener = socket(AF_INET, SOCK_STREAM, 0);
    int m_port = 0;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_messages = 0;
    std::vector<int> m_peers;
    std::vector<std::thread> m_conversations;
    std::thread m_accepting;
};

class ServerSilentRelay : public ServerFixture {
protected:
    ServerSilentRelay() {
        settings.smtp.url = relay.Url();
        settings.smtp.sessionSeconds = 3;
        Restart();
    }

    ~ServerSilentRelay() override { server.reset(); }

    // Mail to that many addresses at once, each answered on its own thread.
    std::vector<std::future<std::string>> RequestMailAtOnce(int count) const {
        std::vector<std::future<std::string>> answers;
        for (int i = 0; i < count; ++i) {
            answers.push_back(std::async(std::launch::async, [this, i] {
                return Invoke("sendLinkEmail", {{"email", fmt::format("player{}@example.com", i)}});
            }));
        }
        return answers;
    }

    // How long another player waits for the time.
    std::chrono::milliseconds TimeWait() const {
        const auto start = steady_clock::now();
        httplib::Client client = Client();
        client.set_read_timeout(10);
        const httplib::Result result = client.Get("/time");
        EXPECT_TRUE(result && result->status == 200);
        return std::chrono::duration_cast<std::chrono::milliseconds>(steady_clock::now() - start);
    }

    SilentRelay relay;
};

TEST_F(ServerSilentRelay, OthersAreAnsweredWhileMailWaitsAndTheWaitEndsAtTheSessionsBound) {
    const auto start = steady_clock::now();
    std::vector<std::future<std::string>> answers = RequestMailAtOnce(8);
    ASSERT_TRUE(relay.AwaitMessages(8));
    EXPECT_LT(TimeWait(), std::chrono::seconds(1));
    for (std::future<std::string>& answer : answers) {
        EXPECT_EQ(answer.get(), "Error: The mail could not be sent.");
    }
    EXPECT_LT(steady_clock::now() - start, std::chrono::seconds(settings.smtp.sessionSeconds + 3));
    EXPECT_TRUE(Query("SELECT 1 FROM links").empty());
}

TEST_F(ServerSilentRelay, PastTheBoundASlowCallIsTurnedDownAtOnceAndCountsNothing) {
    settings.limits.passwordsFromClient = {1, 10 * 60};
    settings.limits.mailsFromClient = {1000, 10 * 60};
    Restart();
    std::vector<std::future<std::string>> answers = RequestMailAtOnce(SlowWork::kCalls);
    ASSERT_TRUE(relay.AwaitMessages(SlowWork::kCalls));

    const auto start = steady_clock::now();
    const httplib::Result mail =
        Client().Post("/functions/sendLinkEmail", Json{{"email", kBob}}.dump(), "application/json");
    ASSERT_TRUE(mail);
    EXPECT_EQ(Read(mail).body,
              (Json{{"response", "Error: The server is busy. Try again in a moment."}, {"code", 503}}));
    EXPECT_EQ(mail->get_header_value("Retry-After"), std::to_string(SlowWork::kRetrySeconds));
    const Reply password = Post("/auth/password", {{"email", kAda}, {"password", "wrong password"}});
    EXPECT_EQ(password.status, 503);
    EXPECT_EQ(password.Text("error"), "ERROR_SERVER_BUSY");
    EXPECT_LT(steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_LT(TimeWait(), std::chrono::seconds(1));

    for (std::future<std::string>& answer : answers) {
        EXPECT_EQ(answer.get(), "Error: The mail could not be sent.");
    }
    // The refused attempt used none of the client's one password sign-in.
    EXPECT_EQ(Post("/auth/password", {{"email", kAda}, {"password", "wrong password"}}).status, 404);
}

}  // namespace
}  // namespace vmag::server
