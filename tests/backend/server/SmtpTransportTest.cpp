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
    // The message overwrites the DATA line it follows, so a mail to one recipient gives four
    // entries: greeting, sender, recipient, message. QUIT ends the loop without being recorded,
    // and so does an empty read.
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
        // The script assigns `heard` only once its conversation is over, so the test reads it
        // after this block has ended and not inside it.
        const ScriptedSocket smtp([&heard](const auto& peer) { heard = ReceiveMail(peer); });
        settings.smtp.url = smtp.Url("smtp");
        Restart();
        EXPECT_EQ(Invoke("sendLinkEmail", {{"email", kAda}}), "ok");
    }
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[2], "RCPT TO:<ada@example.com>\r\n");
    // The code is taken from the text that went over the wire, so this also covers how the mail is
    // encoded on its way out.
    const std::string code = ParseMail(heard.back()).value().code;
    EXPECT_EQ(Redeem(kAda, Invoke("getLinkCode", {{"email", kAda}, {"code", code}})).status, 200);
}

TEST_F(ServerSmtp, MailThatCannotBeSentIsAnErrorAndLeavesNoLiveCode) {
    // The refusal stands in place of the greeting, so the session fails before any address or
    // message is sent.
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
        // One thread accepts and each connection gets a thread of its own, because a conversation
        // blocks until its connection ends. The loop ends when accept fails, which the destructor
        // brings about.
        m_accepting = std::thread([this] {
            for (int peer = 0; (peer = accept(m_listener, nullptr, nullptr)) >= 0;) {
                // The mutex guards the two vectors here and the message count in Converse.
                const std::lock_guard lock(m_mutex);
                m_peers.push_back(peer);
                m_conversations.emplace_back([this, peer] { Converse(ScriptedSocket::Peer{peer}); });
            }
        });
    }

    ~SilentRelay() {
        // The order matters. Shutting the listener down ends accept, and joining that thread means
        // that the vectors no longer grow. Shutting the peers down then ends the reads on which
        // the conversations block. Descriptors are closed only after the joins, since a closed
        // number could be reused while a thread still reads from it.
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
        // Gives false when the time runs out first. More messages than `count` satisfy it too, so
        // it proves a minimum and not an exact number.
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
            // A read that ends with its connection can come back short, so only a message with its
            // closing dot is counted.
            if (peer.ReadThrough("\r\n.\r\n").ends_with("\r\n.\r\n")) {
                const std::lock_guard lock(m_mutex);
                ++m_messages;
                m_changed.notify_all();
            }
            // This text never comes, so the read holds the connection open with the message
            // unanswered until one side ends it. One connection therefore carries one message at
            // most.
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

// Both texts are compared with whole answers. Busy means that the call got no place, and not sent
// means that it got one and its mail then failed.
constexpr const char* kBusy = "Error: The server is busy. Try again in a moment.";
constexpr const char* kNotSent = "Error: The mail could not be sent.";

class ServerSilentRelay : public ServerFixture {
protected:
    ServerSilentRelay() {
        // Three seconds bound how long a mail can hang on the relay. The header lets requests that
        // all come from this machine pass for different clients. The high mail limit keeps that
        // rule from refusing calls before SlowWork has to.
        settings.smtp.url = relay.Url();
        settings.smtp.sessionSeconds = 3;
        settings.clientHeader = "X-Real-IP";
        settings.limits.mailsFromClient = {1000, 10 * 60};
        Restart();
    }

    // The server belongs to the base class and would outlive `relay`, a member of this one. Ending
    // it here stops it while the relay still exists.
    ~ServerSilentRelay() override { server.reset(); }

    std::string MailFrom(const std::string& client, const std::string& email) const {
        return Read(PostFrom(client, "/functions/sendLinkEmail", {{"email", email}})).Text("response");
    }

    // Mail to that many addresses at once, each answered on its own thread, all from `client`, or else each from a
    // client of its own.
    std::vector<std::future<std::string>> RequestMailAtOnce(int count, const std::string& client = "") const {
        std::vector<std::future<std::string>> answers;
        for (int i = 0; i < count; ++i) {
            answers.push_back(std::async(std::launch::async, [this, i, client] {
                return MailFrom(client.empty() ? fmt::format("10.0.{}.{}", i / 250, 1 + i % 250) : client,
                                fmt::format("player{}@example.com", i));
            }));
        }
        return answers;
    }

    // Takes the answers that came by `deadline`, and counts those that said the server was busy.
    static int TakeBusy(std::vector<std::future<std::string>>& answers, steady_clock::time_point deadline) {
        int busy = 0;
        for (std::future<std::string>& answer : answers) {
            // The deadline is shared, so the whole loop is bounded by it and not each answer.
            // Taking an answer leaves its future invalid, which is how ExpectNotSent knows to skip
            // it. Ready answers of another kind are taken as well, but not counted.
            if (answer.wait_until(deadline) == std::future_status::ready) {
                busy += answer.get() == kBusy ? 1 : 0;
            }
        }
        return busy;
    }

    // The answers not yet taken, each of which should be that the mail could not be sent.
    static void ExpectNotSent(std::vector<std::future<std::string>>& answers) {
        for (std::future<std::string>& answer : answers) {
            if (answer.valid()) {
                EXPECT_EQ(answer.get(), kNotSent);
            }
        }
    }

    // How long another player waits for the time.
    std::chrono::milliseconds TimeWait() const {
        const auto start = steady_clock::now();
        httplib::Client client = Client();
        // A server that is stuck fails the check after this time instead of hanging the test.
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
    ExpectNotSent(answers);
    // The clock started before the first request, so all eight sessions must fit into 3 + 3 = 6
    // seconds. One after the other they would need about 8 * 3 = 24.
    EXPECT_LT(steady_clock::now() - start, std::chrono::seconds(settings.smtp.sessionSeconds + 3));
    EXPECT_TRUE(Query("SELECT 1 FROM links").empty());
}

TEST_F(ServerSilentRelay, PastTheBoundASlowCallIsTurnedDownAtOnceAndCountsNothing) {
    // The constructor has already started a server, so this limit needs another Restart.
    settings.limits.passwordsFromClient = {1, 10 * 60};
    Restart();
    std::vector<std::future<std::string>> answers = RequestMailAtOnce(SlowWork::kCalls);
    ASSERT_TRUE(relay.AwaitMessages(SlowWork::kCalls));

    // A client that holds one of them gets no other.
    const std::string holder = "10.0.0.1";
    const auto start = steady_clock::now();
    const httplib::Result mail = PostFrom(holder, "/functions/sendLinkEmail", {{"email", kBob}});
    ASSERT_TRUE(mail);
    // A function call carries its failure as a code in the body, while the password route below
    // answers with the HTTP status itself. The raw result is kept because the header is checked
    // too.
    EXPECT_EQ(Read(mail).body, (Json{{"response", kBusy}, {"code", 503}}));
    EXPECT_EQ(mail->get_header_value("Retry-After"), std::to_string(SlowWork::kRetrySeconds));
    const Reply password = Read(PostFrom(holder, "/auth/password", {{"email", kAda}, {"password", "wrong password"}}));
    EXPECT_EQ(password.status, 503);
    EXPECT_EQ(password.Text("error"), "ERROR_SERVER_BUSY");
    EXPECT_LT(steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_LT(TimeWait(), std::chrono::seconds(1));

    ExpectNotSent(answers);
    // The refused attempt used none of the client's one password sign-in.
    EXPECT_EQ(Read(PostFrom(holder, "/auth/password", {{"email", kAda}, {"password", "wrong password"}})).status, 404);
}

TEST_F(ServerSilentRelay, TwoClientsHoldTheirShareOfSlowCallsAndAThirdSignsUp) {
    std::vector<std::future<std::string>> first = RequestMailAtOnce(32, "198.51.100.1");
    std::vector<std::future<std::string>> second = RequestMailAtOnce(32, "198.51.100.2");
    // What is past a client's share is turned down at once, and the rest waits on the relay.
    const auto deadline = steady_clock::now() + std::chrono::seconds(2);
    // The deadline lies below the session's three seconds, so what is ready by then is a refusal
    // and not a mail that has timed out. Both clients are measured against the same moment.
    EXPECT_EQ(TakeBusy(first, deadline), 32 - SlowWork::kCallsPerClient);
    EXPECT_EQ(TakeBusy(second, deadline), 32 - SlowWork::kCallsPerClient);
    ASSERT_TRUE(relay.AwaitMessages(2 * SlowWork::kCallsPerClient));

    const std::string other = "198.51.100.3";
    EXPECT_EQ(Read(PostFrom(other, "/auth/create", {{"email", kAda}, {"password", "a good password"}})).status, 200);
    // Not sent, rather than busy, shows that the third client's mail was given a place although
    // the other two still hold their full shares.
    EXPECT_EQ(MailFrom(other, kBob), kNotSent);
    ExpectNotSent(first);
    ExpectNotSent(second);
}

TEST_F(ServerSilentRelay, AMailWhoseConnectionWasResetStillCountsForItsClient) {
    const std::string client = "198.51.100.1";
    std::vector<int> connections;
    for (int i = 0; i < SlowWork::kCallsPerClient; ++i) {
        // The request is written by hand on a plain socket, so that the test can later break the
        // connection without having read an answer.
        const int connection = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(server->Port()));
        ASSERT_EQ(connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        const std::string body = Json{{"email", fmt::format("player{}@example.com", i)}}.dump();
        const std::string request = fmt::format(
            "POST /functions/sendLinkEmail HTTP/1.1\r\nHost: 127.0.0.1:{}\r\nX-Real-IP: {}\r\n"
            "Content-Type: application/json\r\nContent-Length: {}\r\n\r\n{}",
            server->Port(), client, body.size(), body);
        ASSERT_TRUE(ScriptedSocket::Peer{connection}.Send(request));
        connections.push_back(connection);
    }
    ASSERT_TRUE(relay.AwaitMessages(SlowWork::kCallsPerClient));
    for (const int connection : connections) {
        // Lingering for zero seconds makes close reset the connection at once instead of ending it
        // in the orderly way.
        const linger reset{1, 0};
        setsockopt(connection, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        close(connection);
    }
    // The callers are gone, but their mails still hang on the relay and keep the client's whole
    // share, so one more call is refused.
    EXPECT_EQ(MailFrom(client, kBob), kBusy);
}

TEST_F(ServerSilentRelay, AClientThatHoldsNoneWaitsForAPlaceInTurn) {
    // A short session makes the places come free soon, and the waiting call reaches its turn
    // quickly.
    settings.smtp.sessionSeconds = 1;
    Restart();
    std::vector<std::future<std::string>> answers = RequestMailAtOnce(SlowWork::kCalls);
    ASSERT_TRUE(relay.AwaitMessages(SlowWork::kCalls));
    const auto start = steady_clock::now();
    // The call arrives when every place is taken. It is not refused, because its client holds
    // none; it waits, gets a place and then fails on the relay like the others. The lower bound
    // below rules out an answer given at once.
    EXPECT_EQ(MailFrom("198.51.100.1", kBob), kNotSent);
    EXPECT_GT(steady_clock::now() - start, std::chrono::milliseconds(500));
    ExpectNotSent(answers);
}

}  // namespace
}  // namespace vmag::server
