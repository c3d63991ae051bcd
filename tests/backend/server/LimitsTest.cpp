#include "backend/server/ServerFixture.h"

#include <fmt/format.h>

namespace vmag::server {
namespace {

constexpr std::int64_t kDay = 24 * 60 * 60;

// Strangers, each at an address of their own, as a proxy in front names them.
class ServerLimits : public ServerFixture {
protected:
    ServerLimits() {
        settings.clientHeader = "X-Real-IP";
        Restart();
    }

    static std::string Stranger(int number) { return fmt::format("203.0.113.{}", number % 250); }

    // The code guess's answer, and the seconds after which the server said to try again, if it did.
    struct Guess {
        std::string response;
        std::int64_t retryAfter = 0;
    };

    Guess GuessCode(const std::string& client, const std::string& code) const {
        const httplib::Result result = PostFrom(client, "/functions/getLinkCode", {{"email", kAda}, {"code", code}});
        if (!result) return {};
        const std::string retryAfter = result->get_header_value("Retry-After");
        return {Read(result).Text("response"), retryAfter.empty() ? 0 : std::stoll(retryAfter)};
    }

    static std::string OtherThan(const std::string& code) { return code == "000000" ? "111111" : "000000"; }

    httplib::Result SendAnalytics(const std::string& client, const std::string& install, int first, int count,
                                  const Json& properties = Json::object()) const {
        Json events = Json::array();
        for (int i = first; i < first + count; ++i) {
            events.push_back({{"id", fmt::format("{}-{}", install, i)}, {"name", "level_up"}});
        }
        return PostFrom(client, "/analytics", {{"install", install}, {"properties", properties}, {"events", events}});
    }

    std::int64_t Count(const char* sql) const { return Query(sql).at(0).Int(0); }
};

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
    const Guess tooSoon = GuessCode("198.51.100.7", mail.code);
    EXPECT_EQ(tooSoon.response, "error");
    ASSERT_GT(tooSoon.retryAfter, 0);
    now += tooSoon.retryAfter;
    EXPECT_TRUE(GuessCode("198.51.100.7", mail.code).response.starts_with(settings.actionLink));
}

TEST_F(ServerLimits, AStrangerCannotSpendTheOwnersResend) {
    const auto mailFrom = [this](const std::string& client) {
        return Read(PostFrom(client, "/functions/sendLinkEmailClient", {{"email", kAda}})).Text("response");
    };
    for (int mail = 0; mail < 5; ++mail) {
        EXPECT_EQ(mailFrom(Stranger(1)), "ok");
    }
    EXPECT_EQ(mailFrom(Stranger(1)), "Error: TOO_MANY_ATTEMPTS_TRY_LATER");
    EXPECT_EQ(mailFrom("198.51.100.7"), "ok");
}

TEST_F(ServerLimits, AnAddressTakesABoundedNumberOfGuessesADay) {
    // Strangers keep asking for new mail, and guess from many addresses, every ten minutes for a day.
    int weighed = 0;
    int stranger = 0;
    for (std::int64_t start = now; now < start + kDay; now += 10 * 60) {
        for (int batch = 0; batch < 5; ++batch) {
            PostFrom(Stranger(++stranger), "/functions/sendLinkEmailClient", {{"email", kAda}});
            for (int guess = 0; guess < 6; ++guess) {
                const Guess answer = GuessCode(Stranger(stranger), "123456");
                weighed += answer.retryAfter > 0 ? 0 : 1;
            }
        }
    }
    EXPECT_LE(weighed, settings.limits.wrongCodesForAddressDaily.count);
}

TEST_F(ServerLimits, OneClientsBurstOfAnalyticsStoresABoundedNumber) {
    constexpr int kBatch = 2000;
    const std::int64_t share = settings.limits.eventsFromClient.count;
    int refused = 0;
    std::int64_t wait = 0;
    for (int batch = 0; batch < 2 * share / kBatch; ++batch) {
        const httplib::Result result = SendAnalytics(Stranger(1), "flood", batch * kBatch, kBatch);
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
    EXPECT_EQ(SendAnalytics(Stranger(1), "flood", 2 * share, 100)->status, 200);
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
        SendAnalytics(Stranger(1), fmt::format("made-up-{}", install), 0, 0, {{"colour", "red"}});
    }
    EXPECT_EQ(Count("SELECT count(*) FROM user_properties"), installs);

    Json many = Json::object();
    for (int property = 0; property <= settings.limits.propertiesPerInstall; ++property) {
        many[fmt::format("p{}", property)] = "x";
    }
    EXPECT_EQ(SendAnalytics(Stranger(2), "player", 0, 0, many)->status, 400);
    EXPECT_EQ(Count("SELECT count(*) FROM user_properties WHERE install = 'player'"), 0);
}

TEST_F(ServerLimits, ADatabaseFromBeforeWeighedAttemptsStillCounts) {
    server.reset();
    {
        Database old(settings.databaseFile);
        old.Run("DROP TABLE attempts");
        old.Run("CREATE TABLE attempts (subject_hash TEXT NOT NULL, expires INTEGER NOT NULL)");
    }
    Restart();
    RequestMail(kAda);
    EXPECT_EQ(SendAnalytics(Stranger(1), "player", 0, 100)->status, 200);
    EXPECT_EQ(Count("SELECT max(amount) FROM attempts"), 100);
}

}  // namespace
}  // namespace vmag::server
