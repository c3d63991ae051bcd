/*
 * Sends HTTP requests to a live server and checks the replies together with what they leave
 * behind: rows in the database, pending mail and reported faults. Tests of published content write
 * files into the online folder while the server runs and then ask for them. The last two tests
 * damage the database file on purpose and listen through callbacks that the server calls, so they
 * share locals with it under a mutex and must end the server before those locals go.
 */
#include "backend/server/ServerFixture.h"

#include <fmt/format.h>

#include <condition_variable>
#include <fstream>
#include <limits>
#include <mutex>

#include "support/DamagedFiles.h"

namespace vmag::server {
namespace {

namespace fs = std::filesystem;

class ServerRequests : public ServerFixture {
protected:
    void Publish(const fs::path& name, const std::string& content) const {
        const fs::path path = settings.onlineFolder / name;
        fs::create_directories(path.parent_path());
        // The stream is a temporary that closes with this statement, so the content is in the file
        // before a request can ask for it.
        std::ofstream(path) << content;
    }
};

TEST_F(ServerRequests, BadRequestsGetANamedErrorAndChangeNothing) {
    const std::string send = "/functions/sendLinkEmailClient";
    // The analytics row holds one good event and one whose name is a number: the whole batch is
    // refused, and the good event isn't kept either, as the query at the end shows.
    const struct {
        std::string path;
        std::string body;
        int status;
        const char* error;
        const char* type = "application/json";
    } cases[] = {
        {send, "{\"email\":", 400, "ERROR_MALFORMED_REQUEST"},
        {send, "[]", 400, "ERROR_MALFORMED_REQUEST"},
        {send, std::string(100'000, '['), 400, "ERROR_MALFORMED_REQUEST"},
        {send, R"({"email": 7})", 400, "ERROR_MALFORMED_REQUEST"},
        {send, "{}", 400, "ERROR_MISSING_EMAIL"},
        {send, R"({"email": "a@b.c\r\nBcc: d@e.f"})", 400, "ERROR_INVALID_EMAIL"},
        {send, R"({"email": "a@b.c", "url": "https://elsewhere.example"})", 403, "ERROR_OPERATION_NOT_ALLOWED"},
        {send, R"({"email": "a@b.c"})", 415, "ERROR_MALFORMED_REQUEST", "text/plain"},
        {send, std::string(1'000'000, ' '), 413, "ERROR_REQUEST_TOO_LARGE"},
        {"/functions/unheardOf", "{}", 404, "ERROR_NOT_FOUND"},
        {"/auth/reload", "{}", 401, "ERROR_INVALID_USER_TOKEN"},
        {"/analytics", R"({"install": "a", "events": [{"name": "good"}, {"name": 1}]})", 400,
         "ERROR_MALFORMED_REQUEST"},
        // Whole numbers past the signed 64 bits, which would wrap around to -1 and to the lowest number.
        {"/functions/saveFeedback", R"({"sentiment": 18446744073709551615})", 400, "ERROR_MALFORMED_REQUEST"},
        {"/functions/saveFeedback", R"({"sentiment": 9223372036854775808})", 400, "ERROR_MALFORMED_REQUEST"},
        {"/functions/saveFeedback", R"({"sentiment": -9223372036854775809})", 400, "ERROR_MALFORMED_REQUEST"},
        {"/functions/saveFeedback", R"({"sentiment": 1.5})", 400, "ERROR_MALFORMED_REQUEST"},
    };
    for (const auto& bad : cases) {
        // Bodies run up to a million characters, so the trace shows only their start.
        SCOPED_TRACE(bad.path + " " + bad.body.substr(0, 60));
        const Reply reply = Read(Client().Post(bad.path, bad.body, bad.type));
        EXPECT_EQ(reply.status, bad.status);
        EXPECT_EQ(reply.Text("error"), bad.error);
    }
    EXPECT_TRUE(server->PendingMail().empty());
    // One row in any of the four tables would give a row here, so an empty result clears them
    // together.
    EXPECT_TRUE(Query("SELECT 1 FROM links UNION SELECT 1 FROM events UNION SELECT 1 FROM attempts UNION SELECT 1 "
                      "FROM feedback")
                    .empty());
}

TEST_F(ServerRequests, NumbersAreKeptAsTheyWereSent) {
    for (const char* sentiment : {"9223372036854775807", "-9223372036854775808", "-1"}) {
        // The number is put into the text of the body, so its digits reach the server as written
        // here. Doubled braces are how fmt writes a single one.
        const Reply reply = Read(Client().Post("/functions/saveFeedback",
                                               fmt::format(R"({{"sentiment": {}}})", sentiment), "application/json"));
        EXPECT_EQ(reply.Text("response"), "ok") << sentiment;
    }
    // 18446744073709551615 is too large for a signed 64-bit integer and would be refused as a
    // sentiment; as an event's parameter it is kept, since parameters are stored as JSON text.
    const Json events = Json::parse(R"([{"name": "n", "parameters": {"big": 18446744073709551615, "low": -1e300}}])");
    EXPECT_EQ(Post("/analytics", {{"install", "i"}, {"events", events}}).status, 200);

    const auto sentiments = Query("SELECT sentiment FROM feedback ORDER BY id");
    ASSERT_EQ(sentiments.size(), 3u);
    EXPECT_EQ(sentiments[0].Int(0), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(sentiments[1].Int(0), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(sentiments[2].Int(0), -1);
    // -1e+300 is the same number as the -1e300 that was sent, in the spelling of the JSON writer.
    EXPECT_EQ(Query("SELECT parameters FROM events").at(0).Text(0), R"({"big":18446744073709551615,"low":-1e+300})");
}

TEST_F(ServerRequests, AKeyAndASecretAreRequiredOnceSet) {
    settings.apiKey = "key";
    settings.geoIpSecret = "secret";
    settings.countryHeader = "X-Country";
    Restart();
    EXPECT_EQ(Post("/config", Json::object()).Text("error"), "ERROR_INVALID_API_KEY");
    EXPECT_EQ(Client().Post("/config", {{"X-Api-Key", "key"}}, "{}", "application/json")->status, 200);
    EXPECT_EQ(Client().Get("/GeoIPLookup?secret=guess")->status, 403);
    // The country comes from the request header that `countryHeader` names, here X-Country.
    EXPECT_EQ(Read(Client().Get("/GeoIPLookup?secret=secret", {{"X-Country", "PT"}})).body["country"]["iso_code"],
              "PT");
}

TEST_F(ServerRequests, PublishedTextsCanNameTheServersOwnAddress) {
    Publish("config.json", R"({"index": {"baseUrl": "${BASE}/files/"}, "plain": "text"})");
    Publish("files/pages/support.html", "<a href='${BASE}'>");
    // The same placeholder in a file under /files/ has to come back untouched, unlike in the
    // configuration and the support page.
    Publish("files/picture.png", "${BASE}");

    const Reply config = Post("/config", Json::object());
    // The object under "index" arrives as a string of compact JSON, with the address already
    // filled in.
    EXPECT_EQ(config.Text("index"), R"({"baseUrl":")" + server->Url() + R"(/files/"})");
    EXPECT_EQ(config.Text("plain"), "text");
    EXPECT_EQ(Client().Get("/support")->body, "<a href='" + server->Url() + "'>");
    EXPECT_EQ(Client().Get("/files/picture.png?version=2")->body, "${BASE}");
}

TEST_F(ServerRequests, NoFileOutsideTheFolderIsServed) {
    Publish("files/inside.txt", "public");
    // The name begins with that of the public folder, so a check that only compared the start of
    // the path as text would let this file through.
    Publish("files-private/secret.txt", "private");
    const std::string secret = settings.onlineFolder + "/files-private/secret.txt";
    // The link lies inside the public folder and only its target is outside, so the path alone
    // doesn't give it away.
    fs::create_symlink(secret, settings.onlineFolder + "/files/shortcut.txt");

    // Shows that the folder is being served, without which the 404s below would prove nothing.
    EXPECT_EQ(Client().Get("/files/inside.txt")->status, 200);
    for (const std::string& path :
         std::vector<std::string>{"../files-private/secret.txt", "%2e%2e/files-private/secret.txt", secret,
                                  "shortcut.txt", "inside.txt%00.png", "."}) {
        EXPECT_EQ(Client().Get("/files/" + path)->status, 404) << path;
    }
}

TEST_F(ServerRequests, RangesCannotMultiplyAnAnswer) {
    Publish("files/inside.txt", "public");
    // The content has six bytes, so 0-5 is the whole of it. Answering each range would send it
    // three times; the body holds it once.
    EXPECT_EQ(Client().Get("/files/inside.txt", {{"Range", "bytes=0-5,0-5,0-5"}})->body, "public");
}

TEST_F(ServerRequests, AnalyticsKeepTheOrderOfEventsAndParameters) {
    const Json events = Json::parse(R"([{"name": "b", "parameters": {"z": 1, "a": "x"}}, {"name": "a"}])");
    EXPECT_EQ(Post("/analytics", {{"install", "i"}, {"events", events}}).status, 200);
    const auto rows = Query("SELECT name || parameters FROM events ORDER BY id");
    ASSERT_EQ(rows.size(), 2u);
    // "z" stays ahead of "a", as it was sent; sorted keys would give {"a":"x","z":1}.
    EXPECT_EQ(rows[0].Text(0), R"(b{"z":1,"a":"x"})");
    // An event without parameters is stored with an empty object. A NULL would have made the
    // joined value NULL too.
    EXPECT_EQ(rows[1].Text(0), "a{}");
}

TEST_F(ServerRequests, TwoServersCannotShareAPort) {
    settings.port = server->Port();
    // The fixture's server still holds the port here. Restart ends that server first, which is why
    // the same port can be taken again below.
    EXPECT_THROW(Server{settings}, PortUnavailable);
    Restart();
    EXPECT_EQ(server->Port(), settings.port);
}

// The operator's server keeps its database, damaged or not: only a person can tell what of it to save.
TEST_F(ServerRequests, ADatabaseDamagedAsTheServerRunsIsNamedAndTheRestIsAnswered) {
    std::vector<std::string> faults;
    std::mutex faultsMutex;
    // Called by the server while it handles requests on threads of its own, hence the lock.
    settings.onFault = [&](const std::string& fault) {
        const std::lock_guard lock(faultsMutex);
        faults.push_back(fault);
    };
    Restart();
    const std::string token = SignUp(kAda).Text("token");
    // Moves what is still in the write-ahead log into the database file and empties the log.
    // Otherwise SQLite could go on reading sound pages from the log, and the noise might not be
    // noticed.
    Database(settings.databaseFile).Run("PRAGMA wal_checkpoint(TRUNCATE)");
    FillWithNoise(settings.databaseFile, 4096);

    EXPECT_EQ(Post("/auth/reload", Json::object(), token).status, 500);
    EXPECT_EQ(Post("/config", Json::object()).status, 200);
    EXPECT_EQ(Client().Get("/time")->status, 200);
    EXPECT_EQ(Post("/auth/reload", Json::object(), token).status, 500) << "the same database, as it was";
    EXPECT_THAT(faults, testing::Each(testing::HasSubstr("backend.db is damaged: database disk image is malformed")));
    // Each also passes on an empty list, so the count is needed: one fault for each of the two
    // failed reloads.
    EXPECT_THAT(faults, testing::SizeIs(2));
    EXPECT_FALSE(fs::exists(settings.databaseFile + ".damaged"));
    // The fixture's server outlives the test's body, while `onFault` refers to locals of it, so
    // the server has to end here.
    server.reset();
}

// However large the database, a start reads only what opening it takes, and the whole of it is read while the server
// answers: the operator hears that it passed, or what is damaged, and the calls that do not reach the damage go on.
TEST_F(ServerRequests, TheWholeDatabaseIsCheckedWhileTheServerAnswers) {
    struct Told {
        std::string text;
        bool fault;
    };
    std::vector<Told> told;
    std::mutex toldMutex;
    std::condition_variable heard;
    settings.onChecked = [&](const std::string& text, bool fault) {
        const std::lock_guard lock(toldMutex);
        told.push_back({text, fault});
        heard.notify_all();
    };
    // Waits for the next report and clears the list, so that a later call can't return an old one.
    // The condition is checked before waiting, so a report that came early isn't missed. After 20
    // seconds without one the result is "nothing" as a fault, which fails the checks that follow.
    const auto next = [&] {
        std::unique_lock lock(toldMutex);
        EXPECT_TRUE(heard.wait_for(lock, std::chrono::seconds(20), [&] { return !told.empty(); }));
        const Told first = told.empty() ? Told{"nothing", true} : told.front();
        told.clear();
        return first;
    };
    Restart();
    const Told sound = next();
    EXPECT_THAT(sound.text, testing::HasSubstr("backend.db passed its check for damage"));
    EXPECT_FALSE(sound.fault);

    server.reset();
    {
        // The inner scope closes this connection before the file is damaged. 2000 rows of 2000
        // characters each make about 4 MB, enough for the noise at half the file's size to lie far
        // from its start.
        Database filled(settings.databaseFile);
        filled.Atomically([&] {
            for (int i = 0; i < 2000; ++i) {
                const std::string id = std::to_string(i);
                filled.Run("INSERT INTO users VALUES (?, ?, 1, ?, 0)",
                           {id, id + "@example.com", std::string(2000, 'x')});
            }
        });
    }
    FillWithNoise(settings.databaseFile, fs::file_size(settings.databaseFile) / 2, 4096);
    // The damage must not keep the server from starting; it is reported later, through
    // `onChecked`.
    ASSERT_NO_THROW(Restart());
    EXPECT_EQ(Client().Get("/time")->status, 200);
    EXPECT_EQ(Post("/config", Json::object()).status, 200);
    const Told damaged = next();
    EXPECT_THAT(damaged.text, testing::HasSubstr("backend.db did not pass its check for damage"));
    EXPECT_TRUE(damaged.fault);
    // Ends the server while the mutex, the list and the condition variable that `onChecked` uses
    // still exist.
    server.reset();
}

}  // namespace
}  // namespace vmag::server
