/*
 * Checks over HTTP how much one client, and many clients together, may cost the server in mail,
 * guesses, events and stored bytes, and that others keep their share meanwhile. The tests post as
 * a client of their choice, reduce the answer to a status or text, and then read the database to
 * see what was really kept. They share `settings`, which counts only after Restart(), and `now`,
 * the clock that stands still until a test moves it. A test that opens the database file itself
 * drops the server first and restarts it afterwards.
 */
#include "backend/server/Reports.h"
#include "backend/server/ServerFixture.h"

#include <fmt/format.h>

namespace vmag::server {
namespace {

// In seconds, like `now` and Retry-After, so that the three can be added and compared: 86,400.
constexpr std::int64_t kDay = 24 * 60 * 60;

// Strangers, each at an address of their own, as a proxy in front names them.
class ServerLimits : public ServerFixture {
protected:
    // The header's name has to be set before Restart(), which brings changed settings to the
    // server. Tests that change a limit keep to the same order.
    ServerLimits() {
        settings.clientHeader = "X-Real-IP";
        Restart();
    }

    // The numbers wrap: Stranger(251) has the address of Stranger(1), 203.0.113.1. Tests that
    // count past 249 therefore come back to addresses already used, so 864 guesses in a row use
    // each address three or four times.
    static std::string Stranger(int number) { return fmt::format("203.0.113.{}", number % 250); }

    // The code guess's answer, and the seconds after which the server said to try again, if it did.
    struct Guess {
        std::string response;
        std::int64_t retryAfter = 0;
    };

    // Without any HTTP answer this gives an empty response and no wait, which differs from the
    // server's own "error". A missing Retry-After becomes 0, so a wait above 0 always comes from
    // the server.
    Guess GuessCode(const std::string& client, const std::string& code) const {
        const httplib::Result result = PostFrom(client, "/functions/getLinkCode", {{"email", kAda}, {"code", code}});
        if (!result) return {};
        const std::string retryAfter = result->get_header_value("Retry-After");
        return {Read(result).Text("response"), retryAfter.empty() ? 0 : std::stoll(retryAfter)};
    }

    // Gives a code sure to be wrong whatever the mail holds: "000000", or "111111" when the real
    // code is "000000".
    static std::string OtherThan(const std::string& code) { return code == "000000" ? "111111" : "000000"; }

    // Event ids are made of the install and the running number, so the same install and range give
    // the same ids again. Tests that need new events must move `first` on; the one that sends a
    // batch again keeps it. A count of 0 sends the properties alone.
    httplib::Result SendAnalytics(const std::string& client, const std::string& install, int first, int count,
                                  const Json& properties = Json::object(),
                                  const Json& parameters = Json::object()) const {
        Json events = Json::array();
        for (int i = first; i < first + count; ++i) {
            events.push_back(
                {{"id", fmt::format("{}-{}", install, i)}, {"name", "level_up"}, {"parameters", parameters}});
        }
        return PostFrom(client, "/analytics", {{"install", install}, {"properties", properties}, {"events", events}});
    }

    // Gives 0 when no answer came, which equals none of the statuses that the tests look for.
    int SignInWithPassword(const std::string& client, const std::string& password) const {
        const httplib::Result result = PostFrom(client, "/auth/password", {{"email", kAda}, {"password", password}});
        return result ? result->status : 0;
    }

    std::string MailFrom(const std::string& client, const std::string& email = kAda) const {
        return Read(PostFrom(client, "/functions/sendLinkEmailClient", {{"email", email}})).Text("response");
    }

    int SendPushToken(const std::string& client, const std::string& device, const std::string& token) const {
        const Json call = {{"prefix", "vormagant"}, {"vendor_id", device}, {"fcm_token", token}, {"language", "en"}};
        const httplib::Result result = PostFrom(client, "/functions/updateFcmToken", call);
        return result ? result->status : 0;
    }

    // The query has to give a row, as an aggregate without GROUP BY does even over an empty table;
    // without one, at(0) throws.
    std::int64_t Count(const char* sql) const { return Query(sql).at(0).Int(0); }

    // What the events take as stored, counted afresh.
    std::int64_t EventBytes() const {
        // The casts make length() count bytes, where for text it counts characters: a euro sign is
        // 3, not 1. The inner coalesce keeps a NULL sender from making its whole row's sum NULL,
        // which sum() would skip. The outer one turns the NULL that sum() gives for no rows into
        // 0.
        return Count(
            "SELECT coalesce(sum(length(CAST(install AS BLOB)) + length(CAST(user_id AS BLOB)) + "
            "length(CAST(name AS BLOB)) + length(CAST(parameters AS BLOB)) + "
            "coalesce(length(CAST(sender_id AS BLOB)), 0)), 0) FROM events");
    }
};

// Each stranger guesses only once, so whatever the 25 wrong guesses cost is counted across
// clients. They may neither drop the pending mail nor change its code, and the link in it has to
// sign in still.
TEST_F(ServerLimits, StrangersGuessingACodeCostTheOwnerNeitherTheMailNorTheLink) {
    const Mail mail = RequestMail(kAda);
    for (int stranger = 1; stranger <= 25; ++stranger) {
        EXPECT_EQ(GuessCode(Stranger(stranger), OtherThan(mail.code)).response, "error");
    }
    ASSERT_EQ(server->PendingMail().size(), 1u);
    EXPECT_EQ(server->PendingMail()[0].code, mail.code);
    EXPECT_EQ(Redeem(kAda, mail.link).status, 200);
}

TEST_F(ServerLimits, TheOwnersCodeStillWorksOnceTheGuessersAreSlowedDown) {
    const Mail mail = RequestMail(kAda);
    for (int stranger = 1; stranger <= 25; ++stranger) {
        GuessCode(Stranger(stranger), OtherThan(mail.code));
    }
    // This client has not guessed before, so its wait can only come from the guesses of others.
    // The right code is answered with the same "error" as a wrong one, and Retry-After is what
    // tells the two cases apart.
    const Guess tooSoon = GuessCode("198.51.100.7", mail.code);
    EXPECT_EQ(tooSoon.response, "error");
    ASSERT_GT(tooSoon.retryAfter, 0);
    // Moves on by exactly the wait that was told: the server has to let the code through at that
    // second, not one later.
    now += tooSoon.retryAfter;
    EXPECT_TRUE(GuessCode("198.51.100.7", mail.code).response.starts_with(settings.actionLink));
}

TEST_F(ServerLimits, AStrangerCannotSpendTheOwnersResend) {
    const auto mailFrom = [this](const std::string& client) {
        return Read(PostFrom(client, "/functions/sendLinkEmailClient", {{"email", kAda}})).Text("response");
    };
    // All six requests come at the same `now`, so none of the share can come back between them.
    // The sixth is refused, while the first from another client still passes.
    for (int mail = 0; mail < 5; ++mail) {
        EXPECT_EQ(mailFrom(Stranger(1)), "ok");
    }
    EXPECT_EQ(mailFrom(Stranger(1)), "Error: TOO_MANY_ATTEMPTS_TRY_LATER");
    EXPECT_EQ(mailFrom("198.51.100.7"), "ok");
}

TEST_F(ServerLimits, AStrangersMailLeavesTheOwnersShare) {
    const std::string owner = "198.51.100.7";
    ASSERT_EQ(MailFrom(owner), "ok");
    // The owner redeems the link from the same client address as asks for mail later. The later
    // request carries only that address and the email, so the server has to remember the pair from
    // this sign-in.
    ASSERT_EQ(PostFrom(owner, "/auth/link", {{"email", kAda}, {"link", server->PendingMail().back().link}})->status,
              200);
    // The owner has to be known still two hours after signing in, not just right after it.
    now += 2 * 60 * 60;

    for (int stranger = 1; stranger <= 2; ++stranger) {
        for (int mail = 0; mail < 5; ++mail) {
            EXPECT_EQ(MailFrom(Stranger(stranger)), "ok");
        }
    }
    // Stranger(3) has sent nothing yet, so this refusal comes from the ten mails that the first
    // two sent to this address. The owner's request just after it shows that a share was kept
    // apart.
    EXPECT_EQ(MailFrom(Stranger(3)), "Error: TOO_MANY_ATTEMPTS_TRY_LATER");
    EXPECT_EQ(MailFrom(owner), "ok");
    EXPECT_EQ(server->PendingMail().back().to, kAda);

    // A password that a stranger set on an address that nobody has verified makes them no owner.
    const Json account = {{"email", kBob}, {"password", "not bobs own"}};
    ASSERT_EQ(PostFrom(Stranger(1), "/auth/create", account)->status, 200);
    ASSERT_EQ(PostFrom(Stranger(1), "/auth/password", account)->status, 200);
    // Strangers 1 and 2 have just spent five mails each on kAda, with the clock standing still, so
    // these pass only if a client's five are counted for each address. The mails of Stranger(1),
    // who has signed in with the password, must count as a stranger's too, or Stranger(3) would
    // not be refused below.
    for (int stranger = 1; stranger <= 2; ++stranger) {
        for (int mail = 0; mail < 5; ++mail) {
            EXPECT_EQ(MailFrom(Stranger(stranger), kBob), "ok");
        }
    }
    EXPECT_EQ(MailFrom(Stranger(3), kBob), "Error: TOO_MANY_ATTEMPTS_TRY_LATER");
}

TEST_F(ServerLimits, AnAddressTakesABoundedNumberOfPasswordGuessesADay) {
    const std::string password = "correct horse";
    ASSERT_EQ(PostFrom("198.51.100.7", "/auth/create", {{"email", kAda}, {"password", password}})->status, 200);
    // The owner's game signs in with it at each start, which uses up none of the day's guesses.
    for (int start = 0; start < 24; ++start, now += 60) {
        EXPECT_EQ(SignInWithPassword("198.51.100.7", password), 200) << "start " << start;
    }
    // Strangers guess from many addresses every ten minutes for a day.
    int weighed = 0;
    int stranger = 0;
    // 144 rounds of 6 make 864 guesses. The last round comes ten minutes before the day is over,
    // so no guess of the first round is a day old by then.
    for (std::int64_t start = now; now < start + kDay; now += 10 * 60) {
        for (int guess = 0; guess < 6; ++guess) {
            // Only a 401 means that the password was weighed; a refusal for too many guesses has
            // another status and adds nothing.
            weighed += SignInWithPassword(Stranger(++stranger), fmt::format("guess {}", stranger)) == 401 ? 1 : 0;
        }
    }
    // An exact match, which also covers the owner: had the 24 sign-ins shortly before used up
    // guesses, fewer than the limit would be left for the strangers.
    EXPECT_EQ(weighed, settings.limits.passwordsForAddressDaily.count);
}

TEST_F(ServerLimits, AnAddressTakesABoundedNumberOfGuessesADay) {
    // Strangers keep asking for new mail, and guess from many addresses, every ten minutes for a day.
    int weighed = 0;
    int stranger = 0;
    for (std::int64_t start = now; now < start + kDay; now += 10 * 60) {
        for (int batch = 0; batch < 5; ++batch) {
            // The answer does not matter here, as many of these are refused. Asking again and
            // again shows that a new mail does not win back guesses for the day.
            PostFrom(Stranger(++stranger), "/functions/sendLinkEmailClient", {{"email", kAda}});
            for (int guess = 0; guess < 6; ++guess) {
                const Guess answer = GuessCode(Stranger(stranger), "123456");
                // Everything without a wait counts as weighed, a request that got no answer
                // included, so a failure can only push the number towards the bound. In all 144 *
                // 5 * 6 = 4,320 guesses are tried.
                weighed += answer.retryAfter > 0 ? 0 : 1;
            }
        }
    }
    EXPECT_LE(weighed, settings.limits.wrongCodesForAddressDaily.count);
}

TEST_F(ServerLimits, OneClientsBurstOfAnalyticsStoresABoundedNumber) {
    const int batchSize = static_cast<int>(settings.limits.eventsPerBatch);
    const std::int64_t share = settings.limits.eventsFromClient.count;
    int refused = 0;
    std::int64_t wait = 0;
    // Sends twice the share with the clock standing still, so that nothing comes back while the
    // flood runs. `wait` ends up as the one told with the last refusal.
    for (int batch = 0; batch < 2 * share / batchSize; ++batch) {
        const httplib::Result result = SendAnalytics(Stranger(1), "flood", batch * batchSize, batchSize);
        ASSERT_TRUE(result);
        if (result->status == 429) {
            ++refused;
            EXPECT_EQ(Read(result).Text("error"), "ERROR_QUOTA_EXCEEDED");
            wait = std::stoll(result->get_header_value("Retry-After"));
            EXPECT_GT(wait, 0);
        }
    }
    EXPECT_GT(refused, 0);
    EXPECT_LE(Count("SELECT count(*) FROM events"), share);

    // Another player is not held up, and the flood's own share comes back.
    EXPECT_EQ(SendAnalytics(Stranger(2), "player", 0, 100)->status, 200);
    now += wait;
    // The ids begin at 2 * share, past all that the loop tried, so these events are new and not a
    // repeat.
    EXPECT_EQ(SendAnalytics(Stranger(1), "flood", 2 * share, 100)->status, 200);
}

TEST_F(ServerLimits, ABatchSentAgainCostsItsSenderAndOnePastTheShareIsNotStored) {
    settings.limits.eventsFromClient = {300, kDay};
    Restart();
    // Three times 100 events use up the share of 300, although the repeated ids leave only 100
    // rows. The charge is for what is sent, not for what is added.
    for (int sent = 0; sent < 3; ++sent) {
        EXPECT_EQ(SendAnalytics(Stranger(1), "replay", 0, 100)->status, 200) << "sent " << sent;
    }
    const httplib::Result again = SendAnalytics(Stranger(1), "replay", 0, 100);
    EXPECT_EQ(again->status, 429);
    EXPECT_GT(std::stoll(again->get_header_value("Retry-After")), 0);
    // An event with a new id, so it would be stored if it were let through; the count of 100 below
    // shows that it was not.
    EXPECT_EQ(SendAnalytics(Stranger(1), "replay", 100, 1)->status, 429);
    EXPECT_EQ(Count("SELECT count(*) FROM events"), 100);

    // A batch larger than any game sends is refused before it costs anything.
    EXPECT_EQ(SendAnalytics(Stranger(2), "big", 0, static_cast<int>(settings.limits.eventsPerBatch) + 1)->status, 413);
    // Takes the client's whole share of 300, so it passes only if the refused batch before it was
    // charged nothing. With the 100 events from the replay that makes 400.
    EXPECT_EQ(SendAnalytics(Stranger(2), "big", 0, 300)->status, 200);
    EXPECT_EQ(Count("SELECT count(*) FROM events"), 400);
}

TEST_F(ServerLimits, AnEventsNamesAndParametersAreBounded) {
    const std::string longText = std::string(250'000, 'x');
    const std::string euros = "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC";  // 9 bytes, 3 characters
    std::string manyEuros;
    for (int i = 0; i < 200; ++i) manyEuros += euros;
    // Values that are too long are shortened and the event is still taken, whereas names that are
    // too long, or too many parameters, get the whole batch refused further down.
    EXPECT_EQ(SendAnalytics(Stranger(1), "a", 0, 1, {}, {{"long", longText}, {"euros", manyEuros}, {"n", 5}})->status,
              200);
    const auto stored = Query("SELECT parameters FROM events");
    ASSERT_EQ(stored.size(), 1u);
    const Json parameters = Json::parse(stored[0].Text(0));
    EXPECT_EQ(parameters["long"], longText.substr(0, settings.limits.parameterBytes));
    // Cut where a character ends: 133 whole euro signs.
    EXPECT_EQ(parameters["euros"], manyEuros.substr(0, 399));
    EXPECT_EQ(parameters["n"], 5);

    Json tooMany = Json::object();
    // The `<=` makes one parameter more than the limit allows.
    for (int i = 0; i <= settings.limits.parametersPerEvent; ++i) tooMany[fmt::format("p{}", i)] = i;
    const std::string longName(65, 'n');
    const Json refused[] = {
        {{"install", "b"}, {"events", {{{"name", longName}}}}},
        {{"install", "b"}, {"events", {{{"name", "e"}, {"parameters", {{longName, 1}}}}}}},
        {{"install", "b"}, {"events", {{{"name", "e"}, {"parameters", tooMany}}}}},
        {{"install", "b"}, {"properties", {{longName, "x"}}}, {"events", Json::array()}},
    };
    for (const Json& batch : refused) {
        // The dump is cut, as the batch with too many parameters would fill the trace.
        SCOPED_TRACE(batch.dump().substr(0, 120));
        EXPECT_EQ(PostFrom(Stranger(1), "/analytics", batch)->status, 400);
    }
    EXPECT_EQ(Count("SELECT count(*) FROM events"), 1);
    EXPECT_EQ(Count("SELECT count(*) FROM user_properties"), 0);
}

TEST_F(ServerLimits, AClientStoresABoundedNumberOfBytesADay) {
    settings.limits.bytesFromClient = {100'000, kDay};
    Restart();
    const Json parameters = {{"text", std::string(400, 't')}};
    const std::string feedback(16 * 1024, 'f');
    std::int64_t wait = 0;
    // Stops at the first refusal. A batch holds 20 events of 411 bytes of parameters,
    // {"text":"..."} around 400 letters, so 8,220 bytes before names are added, and no more than
    // 12 batches fit into 100,000.
    for (int batch = 0; batch < 100 && wait == 0; ++batch) {
        const httplib::Result result = SendAnalytics(Stranger(1), "bytes", batch * 20, 20, {}, parameters);
        if (result->status == 429) wait = std::stoll(result->get_header_value("Retry-After"));
    }
    EXPECT_GT(wait, 0);
    EXPECT_LE(Count("SELECT sum(length(parameters)) FROM events"), 100'000);
    // Feedback and error reports come out of the same share.
    const auto feedbackFrom = [&](const std::string& client) {
        return PostFrom(client, "/functions/saveFeedback", {{"feedback", feedback}, {"sentiment", 1}})->status;
    };
    // After the refusal less than one batch's cost is left of the share, and the 16,384 bytes of
    // feedback are about twice that, so they cannot fit in either.
    EXPECT_EQ(feedbackFrom(Stranger(1)), 429);
    EXPECT_EQ(PostFrom(Stranger(1), "/errors", {{"type", "crash"}, {"message", feedback}})->status, 429);
    EXPECT_EQ(feedbackFrom(Stranger(2)), 200);
    now += wait;
    EXPECT_EQ(feedbackFrom(Stranger(1)), 200);
}

TEST_F(ServerLimits, PushTokensAndUserPropertiesComeOutOfTheSameShare) {
    settings.limits.bytesFromClient = {100'000, kDay};
    // Raised so that the bytes run out before the number of reports does.
    settings.limits.reportsFromClient = {1000, kDay};
    Restart();
    const std::string token(500, 't');
    std::int64_t charged = 0;
    for (int device = 0; device < 1000; ++device) {
        const std::string name = fmt::format("device {}", device);
        if (SendPushToken(Stranger(1), name, token) != 200) break;
        // The two literals join into one of 11 bytes, the prefix and language that SendPushToken
        // sends, and have to change with them. A token for "device 0" costs 11 + 8 + 500 = 519
        // bytes.
        charged += static_cast<std::int64_t>(std::string("vormagant"
                                                         "en")
                                                 .size() +
                                             name.size() + token.size());
    }
    // The names grow from 8 to 10 bytes, so 192 tokens fit and come to 99,922 bytes; one more, at
    // 521, would pass 100,000. The margin of 600 is a little over one token.
    EXPECT_LE(charged, 100'000);
    EXPECT_GT(charged, 100'000 - 600);
    EXPECT_EQ(SendPushToken(Stranger(2), "device 0", token), 200);

    const std::string install = "an install";
    Json properties = Json::object();
    std::int64_t perBatch = 0;
    for (int i = 0; i < settings.limits.propertiesPerInstall; ++i) {
        properties[fmt::format("p{:02}", i)] = token;
        // The 3 is the length of a name such as "p07", which holds for up to 100 properties.
        perBatch += static_cast<std::int64_t>(install.size() + 3 + token.size());
    }
    // Sends the same properties each time, and they are charged each time. The cap of 10 ends the
    // loop if nothing is refused; the comparison after it needs 100,000 / perBatch to be no more
    // than that.
    int batches = 0;
    while (batches < 10 && SendAnalytics(Stranger(3), install, 0, 0, properties)->status == 200) ++batches;
    EXPECT_EQ(batches, 100'000 / perBatch);
}

TEST_F(ServerLimits, AClientKeepsOnlyItsNewestPushTokens) {
    for (int device = 0; device < 3 * Reports::kPushTokensPerClient; ++device) {
        ASSERT_EQ(SendPushToken(Stranger(1), fmt::format("device {}", device), "token"), 200);
    }
    ASSERT_EQ(SendPushToken(Stranger(2), "another device", "token"), 200);
    // A device's new token takes the place of its old one.
    ASSERT_EQ(SendPushToken(Stranger(1), "device 29", "new token"), 200);
    // A replaced token moves to the end, as it gets a new rowid. With ten kept for a client,
    // devices 20 to 28 are rows 0 to 8, the other client's is row 9, and device 29 comes last with
    // its new token. The numbers below are written out for ten.
    const auto kept = Query("SELECT vendor_id, token FROM push_tokens ORDER BY rowid");
    ASSERT_EQ(kept.size(), static_cast<std::size_t>(Reports::kPushTokensPerClient + 1));
    EXPECT_EQ(kept[0].Text(0), "device 20");
    EXPECT_EQ(kept[9].Text(0), "another device");
    EXPECT_EQ(kept.back().Text(0), "device 29");
    EXPECT_EQ(kept.back().Text(1), "new token");
}

TEST_F(ServerLimits, ABatchRefusedForItsInstallOrPropertiesCountsNothing) {
    settings.limits.eventsFromClient = {300, kDay};
    settings.limits.installsFromClient = {1, kDay};
    Restart();
    Json tooMany = Json::object();
    for (int i = 0; i <= settings.limits.propertiesPerInstall; ++i) tooMany[fmt::format("p{}", i)] = "x";
    // Takes the one install that the client may add, and 100 of its 300 events.
    EXPECT_EQ(SendAnalytics(Stranger(1), "first", 0, 100, {{"colour", "red"}})->status, 200);
    EXPECT_EQ(SendAnalytics(Stranger(1), "second", 0, 1, {{"colour", "red"}})->status, 429);
    EXPECT_EQ(SendAnalytics(Stranger(1), "first", 100, 1, tooMany)->status, 400);
    EXPECT_EQ(Count("SELECT count(*) FROM events"), 100);
    EXPECT_EQ(Count("SELECT count(*) FROM user_properties"), 1);
    // The two refused events left the share whole.
    EXPECT_EQ(SendAnalytics(Stranger(1), "first", 200, 200)->status, 200);
    EXPECT_EQ(SendAnalytics(Stranger(1), "first", 400, 1)->status, 429);
}

TEST_F(ServerLimits, TheEventsKeptAreBoundedInBytesAsStored) {
    settings.limits.eventBytesKept = 300'000;
    Restart();
    // Each of these parameters takes six bytes a character once escaped: some 60 kB an event.
    Json escaped = Json::object();
    for (int i = 0; i < settings.limits.parametersPerEvent; ++i) {
        escaped[fmt::format("p{}", i)] = std::string(settings.limits.parameterBytes, '\x01');
    }
    // Ten clients send two events each, some 1.2 MB against a bound of 300,000, so the oldest have
    // to go. Every batch is still accepted: the bound on what is kept refuses nobody.
    for (int client = 0; client < 10; ++client) {
        ASSERT_EQ(SendAnalytics(Stranger(client), fmt::format("install {}", client), 0, 2, {}, escaped)->status, 200);
    }
    EXPECT_GT(EventBytes(), settings.limits.eventBytesKept - 61'000);  // less one event at most
    EXPECT_LE(EventBytes(), settings.limits.eventBytesKept);
    EXPECT_EQ(Query("SELECT install FROM events ORDER BY id DESC LIMIT 1").at(0).Text(0), "install 9");

    // The count kept of what they take holds across a restart and as they make way.
    Restart();
    // The server has just started again, so it has to make room from the count in the database,
    // and that count must equal the fresh sum after both the adding and the removing.
    ASSERT_EQ(SendAnalytics(Stranger(10), "install 10", 0, 1, {}, escaped)->status, 200);
    EXPECT_EQ(Count("SELECT bytes FROM stored_bytes WHERE name = 'events'"), EventBytes());
    EXPECT_LE(EventBytes(), settings.limits.eventBytesKept);
}

// A table far past its bounds, as one from before a bound or kept under a higher one, comes under them over many
// batches, each letting go of as many as it brings and, once a second, a few more, so that neither one batch nor the
// work of many holds up the others for long.
TEST_F(ServerLimits, EventsFarPastTheirBoundsMakeWayInSmallSteps) {
    const std::int64_t step = Reports::kEventsTrimmedBeyond;
    const auto fill = [this](std::int64_t count, const std::string& parameters) {
        // The server has to let go of the file before the rows are written directly, which takes
        // them past its trimming. One transaction for all of them keeps the filling quick. A
        // Restart() has to follow before anything can be sent.
        server.reset();
        Database database(settings.databaseFile);
        database.Atomically([&] {
            for (std::int64_t i = 0; i < count; ++i) {
                database.Run("INSERT INTO events VALUES (NULL, 0, 'old', '', 'level_up', ?, NULL)", {parameters});
            }
        });
    };
    const struct {
        const char* name;
        std::int64_t count;
        std::int64_t parameterBytes;
        std::int64_t bytesKept;
    } cases[] = {
        {"past the count", Reports::kEventsKept + 3 * step, 0, settings.limits.eventBytesKept},
        {"past the bytes", 30 * step, 1000, 10 * step * 1000},
    };
    for (const auto& past : cases) {
        SCOPED_TRACE(past.name);
        Query("DELETE FROM events");
        fill(past.count, std::string(past.parameterBytes, 'x'));
        settings.limits.eventBytesKept = past.bytesKept;
        Restart();
        // The first batch adds 10 events and lets go of 10 and a step more, which leaves the count
        // one step lower.
        const std::int64_t kept = past.count - step;
        ASSERT_EQ(SendAnalytics(Stranger(1), "new", 0, 10)->status, 200);
        EXPECT_EQ(Count("SELECT count(*) FROM events"), kept);
        // Another client sends this one in the same second, so the extra step is shown to be once
        // a second for the whole server, not for each client. It only lets go of the 10 that it
        // brings.
        ASSERT_EQ(SendAnalytics(Stranger(2), "new", 10, 10)->status, 200);
        EXPECT_EQ(Count("SELECT count(*) FROM events"), kept) << "in the same second";
        for (int batch = 2; batch < 40; ++batch) {
            ++now;
            ASSERT_EQ(SendAnalytics(Stranger(1), "new", 10 * batch, 10)->status, 200);
            if (batch == 2) {
                EXPECT_EQ(Count("SELECT count(*) FROM events"), kept - step);
            }
        }
        if (past.parameterBytes == 0) {
            EXPECT_EQ(Count("SELECT count(*) FROM events"), Reports::kEventsKept);
        } else {
            EXPECT_LE(EventBytes(), past.bytesKept);
            EXPECT_GT(EventBytes(), past.bytesKept - 1100) << "less one event at most";
        }
        // 40 batches of 10, all still there: only the old events made way.
        EXPECT_EQ(Count("SELECT count(*) FROM events WHERE install = 'new'"), 400);
    }
}

TEST_F(ServerLimits, ABatchIsChargedItsEventsAsStored) {
    settings.limits.bytesFromClient = {100'000, kDay};
    Restart();
    const Json escaped = {{"text", std::string(settings.limits.parameterBytes, '\x01')}};
    int sent = 0;
    while (sent < 100 && SendAnalytics(Stranger(1), "player", sent, 1, {}, escaped)->status == 200) ++sent;
    // 2,400 bytes of parameters an event once escaped, not 400.
    EXPECT_LE(sent, 100'000 / 2400);
    EXPECT_GE(sent, 100'000 / 2500);
}

TEST_F(ServerLimits, TheOldestFeedbackMakesWay) {
    settings.limits.feedbackKept = 3;
    Restart();
    // Each comes from a client of its own, so that only the bound on what is kept plays a part. Of
    // the numbers 0 to 4, the last three stay.
    for (int sent = 0; sent < 5; ++sent) {
        PostFrom(Stranger(sent), "/functions/saveFeedback", {{"feedback", fmt::format("number {}", sent)}});
    }
    const auto kept = Query("SELECT comment FROM feedback ORDER BY id");
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0].Text(0), "number 2");
}

TEST_F(ServerLimits, ALongSessionAfterAnOutageIsStoredWhole) {
    // What the game keeps while it cannot reach the server, then sends at its own pace.
    for (int batch = 0; batch < 100; ++batch) {
        ASSERT_EQ(SendAnalytics(Stranger(1), "player", batch * 100, 100)->status, 200);
        now += 2;
    }
    EXPECT_EQ(Count("SELECT count(*) FROM events"), 10'000);
}

TEST_F(ServerLimits, MadeUpInstallsAddABoundedNumberOfProperties) {
    const std::int64_t installs = settings.limits.installsFromClient.count;
    for (int install = 0; install < 10 * installs; ++install) {
        // No events, just one property for each new install. The answers are not looked at, as
        // nine out of ten go past the share of installs and are to be refused.
        SendAnalytics(Stranger(1), fmt::format("made-up-{}", install), 0, 0, {{"colour", "red"}});
    }
    EXPECT_EQ(Count("SELECT count(*) FROM user_properties"), installs);

    Json many = Json::object();
    for (int property = 0; property <= settings.limits.propertiesPerInstall; ++property) {
        many[fmt::format("p{}", property)] = "x";
    }
    // Sent by another client, as the first has no installs left and could be refused for that
    // instead. The batch is refused whole, not cut down to the properties allowed.
    EXPECT_EQ(SendAnalytics(Stranger(2), "player", 0, 0, many)->status, 400);
    EXPECT_EQ(Count("SELECT count(*) FROM user_properties WHERE install = 'player'"), 0);
}

TEST_F(ServerLimits, ADatabaseFromBeforeWeighedAttemptsStillCounts) {
    // The server is gone before its table is replaced, and the inner block closes this second
    // connection before Restart() opens the file again.
    server.reset();
    {
        Database old(settings.databaseFile);
        old.Run("DROP TABLE attempts");
        old.Run("CREATE TABLE attempts (subject_hash TEXT NOT NULL, expires INTEGER NOT NULL)");
    }
    Restart();
    RequestMail(kAda);
    EXPECT_EQ(SendAnalytics(Stranger(1), "player", 0, 100)->status, 200);
    // The old table had no `amount`, so Restart() has to bring the column. The batch is one row
    // that weighs 100, not 100 rows.
    EXPECT_EQ(Count("SELECT count(*) FROM attempts WHERE amount = 100"), 1);
}

TEST_F(ServerLimits, ADatabaseFromBeforeTheByteBoundsHasItsEventsAndTokensCounted) {
    EXPECT_EQ(SendAnalytics(Stranger(1), "player", 0, 100, {}, {{"text", "some words"}})->status, 200);
    server.reset();
    {
        Database old(settings.databaseFile);
        for (const char* sql : {"DROP TRIGGER events_stored", "DROP TRIGGER events_removed", "DROP TABLE stored_bytes",
                                "DROP TABLE push_tokens",
                                "CREATE TABLE push_tokens (prefix TEXT NOT NULL, vendor_id TEXT NOT NULL, token TEXT "
                                "NOT NULL, language TEXT NOT NULL, PRIMARY KEY (prefix, vendor_id))",
                                "INSERT INTO push_tokens VALUES ('vormagant', 'old device', 'token', 'en')"}) {
            old.Run(sql);
        }
    }
    Restart();
    // The 100 events were stored before the count was dropped, so it has to be worked out from the
    // rows at the start. The same comparison after the next batch shows that it is also kept up
    // from then on.
    EXPECT_EQ(Count("SELECT bytes FROM stored_bytes WHERE name = 'events'"), EventBytes());
    EXPECT_EQ(SendAnalytics(Stranger(1), "player", 100, 100, {}, {{"text", "more words"}})->status, 200);
    EXPECT_EQ(Count("SELECT bytes FROM stored_bytes WHERE name = 'events'"), EventBytes());
    EXPECT_EQ(SendPushToken(Stranger(1), "new device", "token"), 200);
    // The old device's token, from a table that did not say which client sent it, is still there
    // beside the new one.
    EXPECT_EQ(Count("SELECT count(*) FROM push_tokens"), 2);
}

}  // namespace
}  // namespace vmag::server
