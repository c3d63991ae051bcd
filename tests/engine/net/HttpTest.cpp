/*
 * Sends real requests to scripted servers and checks the response that comes back, or the error
 * text when the exchange fails. A test sets up a ScriptedSocket with a function that plays the
 * server's side, passes its address to Http, and lets Await step the engine until the task is
 * done. Failures arrive as a response with an error, not as an exception.
 */
#include "engine/net/Http.h"

#include "engine/core/Files.h"
#include "support/SceneTest.h"
#include "support/ScriptedSocket.h"
#include "support/TemporaryFolder.h"

namespace vmag {
namespace {

using namespace std::chrono_literals;
using Peer = ScriptedSocket::Peer;
using testing::HasSubstr;

constexpr std::string_view kHeadEnd = "\r\n\r\n";

// Makes a server script that gives one fixed answer. It reads the whole request head before it
// replies, and it holds copies of the texts, since it runs after this function has returned.
auto Answers(std::string status, std::string body = "", std::string header = "Connection: close") {
    return [=](const Peer& peer) {
        peer.ReadThrough(kHeadEnd);
        peer.Send(fmt::format("HTTP/1.1 {}\r\n{}\r\nContent-Length: {}\r\n\r\n{}", status, header, body.size(), body));
    };
}

class HttpTest : public SceneTest {
protected:
    // Steps the engine while waiting instead of blocking, and stops waiting after ten seconds so
    // that a stuck request cannot hang the tests.
    HttpResponse Await(const Task<HttpResponse>& task) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!task.IsDone() && std::chrono::steady_clock::now() < deadline) {
            Step();
            std::this_thread::sleep_for(1ms);
        }
        return task.Result();
    }
};

TEST_F(HttpTest, PostsABodyWithHeadersAndCountsAsPendingUntilAnswered) {
    // The request itself comes back as the response body, so the checks below can see what was
    // sent. Without a Content-Length, the closing of the connection ends the body.
    const ScriptedSocket echo(
        [](const Peer& peer) { peer.Send("HTTP/1.0 201 Made\r\n\r\n" + peer.ReadThrough("the end")); });
    const auto task = Http::Send({.url = echo.Url() + "/path?a=1", .body = "the end", .headers = {"X-Test: yes"}});
    EXPECT_EQ(PendingWork::Count(), 1);

    const HttpResponse response = Await(task);
    EXPECT_TRUE(response.Ok());
    EXPECT_EQ(response.status, 201);
    EXPECT_THAT(response.body, AllOf(HasSubstr("POST /path?a=1 "), HasSubstr("X-Test: yes\r\n"), HasSubstr("the end")));
    EXPECT_EQ(PendingWork::Count(), 0);
}

TEST_F(HttpTest, AServerThatHangsClosesEarlyOrNeverStopsGivesAFailure) {
    const auto sendForever = [](size_t bytes, std::chrono::milliseconds pause) {
        return [=](const Peer& peer) {
            // Send turns false once the client has hung up, which is what ends this loop.
            peer.Send("HTTP/1.0 200 OK\r\n\r\n");
            while (peer.Send(std::string(bytes, 'x'))) std::this_thread::sleep_for(pause);
        };
    };
    // The second server sends a byte every 10 ms and still times out, so the limit covers the
    // whole exchange and not just silence. The third passes the 10,000 bytes with its third block
    // of 4096. The last promises 9 bytes and sends 4.
    const struct {
        std::function<void(const Peer&)> server;
        float timeout;
        const char* error;
    } cases[] = {
        {[](const Peer& peer) { peer.ReadThrough("never"); }, 0.2f, "Timeout"},
        {sendForever(1, 10ms), 0.2f, "Timeout"},
        {sendForever(4096, 0ms), 30, "too large"},
        {[](const Peer& peer) {
             peer.ReadThrough(kHeadEnd);
             peer.Send("HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nhalf");
         },
         30, "partial"},
    };
    for (const auto& bad : cases) {
        const ScriptedSocket server(bad.server);
        const HttpResponse response =
            Await(Http::Send({.url = server.Url(), .timeoutSeconds = bad.timeout, .maxBytes = 10'000}));
        EXPECT_THAT(response.error, HasSubstr(bad.error));
        // Part of a body had arrived in several of these cases; a failed response must not pass it
        // on.
        EXPECT_EQ(response.body, "");
    }
}

TEST_F(HttpTest, SpeaksOnlyHttpAlsoAfterARedirect) {
    const ScriptedSocket target(Answers("200 OK", "arrived"));
    const ScriptedSocket toTarget(Answers("302 Found", "", "Connection: close\r\nLocation: " + target.Url()));
    const ScriptedSocket toFtp(Answers("302 Found", "", "Location: " + target.Url("ftp")));

    EXPECT_EQ(Await(Http::Get(toTarget.Url())).body, "arrived");
    // When it is not followed, a redirect counts as a failure like any other status that is not a
    // success.
    EXPECT_EQ(Await(Http::Send({.url = toTarget.Url(), .followRedirects = false})).error, "HTTP 302");
    EXPECT_EQ(Await(Http::Get(toFtp.Url())).error, "Unsupported protocol");
    EXPECT_EQ(Await(Http::Get("file:///etc/passwd")).error, "Unsupported protocol");
    EXPECT_FALSE(Await(Http::Get("no address")).Ok());
}

TEST_F(HttpTest, OnlyAGoodDownloadLeavesAFile) {
    const TemporaryFolder folder;
    // The folder `new` does not exist yet, so a good download has to create it.
    const std::string file = folder.Path() / "new" / "file";
    const ScriptedSocket missing(Answers("404 Not Found", "sorry"));
    const ScriptedSocket present(Answers("200 OK", "content"));

    EXPECT_EQ(Await(Http::Download(missing.Url(), file)).error, "HTTP 404");
    EXPECT_EQ(Files::Read(file), std::nullopt);
    EXPECT_TRUE(Await(Http::Download(present.Url(), file)).Ok());
    EXPECT_EQ(Files::Read(file), "content");
    // The server answers well, but the path leads through a regular file, so the failure to write
    // has to show in the response.
    EXPECT_FALSE(Await(Http::Download(present.Url(), file + "/under-a-file")).Ok());
}

}  // namespace
}  // namespace vmag
