/*
 * Tests the accounts of the server over HTTP, as a client uses them: links and codes sent by mail,
 * passwords, sessions, limits and deletion. Replies are checked first, then the tables or files
 * behind them where a reply cannot show the effect. The server takes its time from the fixture's
 * `now`, so tests reach expiry and the end of a limit by adding seconds instead of waiting.
 */
#include "backend/server/Accounts.h"

#include "backend/server/MailedLinks.h"
#include "backend/server/Secrets.h"
#include "backend/server/ServerFixture.h"

#include <filesystem>
#include <fstream>

namespace vmag::server {
namespace {

class ServerAccounts : public ServerFixture {
protected:
    // The one answer for a link that was used, replaced, expired or meant for another address.
    static constexpr const char* kSpent = "ERROR_INVALID_ACTION_CODE";

    // Gives a new link for the code from a mail, or "error".
    std::string Exchange(const std::string& code) const {
        return Invoke("getLinkCode", {{"email", kAda}, {"code", code}});
    }
    static Json Login(const std::string& password) { return {{"email", kAda}, {"password", password}}; }
    // Tells whether a session is still good: 200 while it lasts, 401 once it has ended.
    int ReloadStatus(const Reply& session) const {
        return Post("/auth/reload", Json::object(), session.Text("token")).status;
    }
};

TEST_F(ServerAccounts, ALinkCreatesAVerifiedAccountAndWorksOnceForItsOwnAddress) {
    // Asked for in mixed case and redeemed in lower case: both spellings must lead to one account.
    const Mail mail = RequestMail("Ada@Example.com");
    EXPECT_TRUE(mail.link.starts_with(settings.actionLink + "?"));
    EXPECT_NE(mail.body.find(mail.code), std::string::npos);
    EXPECT_TRUE(Query("SELECT id FROM users").empty());
    // A try with the wrong address must not use up the link, which the next step redeems.
    EXPECT_EQ(Redeem(kBob, mail.link).Text("error"), kSpent);

    const Reply session = Redeem(kAda, mail.link);
    EXPECT_EQ(session.body["user"]["email"], kAda);
    EXPECT_EQ(session.body["user"]["emailVerified"], true);
    EXPECT_EQ(Redeem(kAda, mail.link).Text("error"), kSpent);
    // The code in the mail is spent together with its link.
    EXPECT_EQ(Exchange(mail.code), "error");
    EXPECT_TRUE(server->PendingMail().empty());
    // A later link for the same address signs in to the same account and does not make a second
    // one.
    EXPECT_EQ(SignUp(kAda).body["user"]["id"], session.body["user"]["id"]);
}

// The mailed link and the exchanged one stand for the same mail. Whichever is redeemed first
// spends the other, so both orders are tried.
TEST_F(ServerAccounts, ExchangingTheCodeUsesUpNothingUntilALinkIsRedeemed) {
    Mail mail = RequestMail(kAda);
    const std::string exchanged = Exchange(mail.code);
    EXPECT_EQ(Redeem(kAda, mail.link).status, 200);
    EXPECT_EQ(Redeem(kAda, exchanged).Text("error"), kSpent);

    mail = RequestMail(kAda);
    EXPECT_EQ(Redeem(kAda, Exchange(mail.code)).status, 200);
    EXPECT_EQ(Redeem(kAda, mail.link).Text("error"), kSpent);
}

TEST_F(ServerAccounts, GuessingIsSlowedDownAndTheMailOutlastsIt) {
    const Mail mail = RequestMail(kAda);
    const RateLimit& limit = settings.limits.wrongCodesForAddress;
    // One fewer than the limit. With a count of 5, four wrong codes are sent here, the right one
    // passes and is not counted, the fifth wrong one reaches the limit, and from then on even the
    // right code is refused.
    for (int i = 1; i < limit.count; ++i) {
        EXPECT_EQ(Exchange("wrong"), "error");
    }
    EXPECT_NE(Exchange(mail.code), "error");
    EXPECT_EQ(Exchange("wrong"), "error");
    // Sent by hand rather than through Exchange, because the Retry-After header is needed.
    const httplib::Result refused =
        Client().Post("/functions/getLinkCode", Json{{"email", kAda}, {"code", mail.code}}.dump(), "application/json");
    EXPECT_EQ(Read(refused).Text("response"), "error");
    EXPECT_EQ(server->PendingMail().size(), 1u);
    // The leading "0" turns a missing header into 0, where stoll would throw on empty text. A wait
    // of 0 then fails the check below.
    const std::int64_t wait = refused ? std::stoll("0" + refused->get_header_value("Retry-After")) : 0;
    EXPECT_GE(wait, limit.seconds);
    // Up to a fiftieth more than the limit is allowed: for 3600 seconds, 3600 to 3672.
    EXPECT_LE(wait, limit.seconds + limit.seconds / 50);
    now += wait;
    EXPECT_NE(Exchange(mail.code), "error");
}

TEST_F(ServerAccounts, MailOutlastsARestartUntilItIsReplacedOrExpires) {
    const Mail first = RequestMail(kAda);
    // A new mail to the same address replaces the one before, whose link is dead at once.
    const Mail second = RequestMail(kAda);
    EXPECT_EQ(Redeem(kAda, first.link).Text("error"), kSpent);

    // One second short of the lifetime the mail must still work, even after a restart. The second
    // added below reaches the lifetime exactly, and there it has expired.
    now += MailedLinks::kLifetimeSeconds - 1;
    Restart();
    ASSERT_EQ(server->PendingMail().size(), 1u);
    EXPECT_EQ(server->PendingMail()[0].link, second.link);
    EXPECT_NE(Exchange(server->PendingMail()[0].code), "error");

    now += 1;
    EXPECT_EQ(Exchange(second.code), "error");
    EXPECT_EQ(Redeem(kAda, second.link).Text("error"), kSpent);
    EXPECT_TRUE(server->PendingMail().empty());
    // Expired mail must leave the outbox folder too, and not just the list of pending mail.
    EXPECT_TRUE(std::filesystem::is_empty(settings.outboxFolder));
}

TEST_F(ServerAccounts, SendingIsLimitedForEachAddressAndRecovers) {
    for (int i = 0; i < settings.limits.mailsToAddressFromClient.count; ++i) {
        RequestMail(kAda);
    }
    // The mails sent so far have used up the allowance of kAda. That of kBob is counted apart, so
    // the next mail goes out.
    EXPECT_EQ(Invoke("sendLinkEmail", {{"email", kAda}}), "Error: TOO_MANY_ATTEMPTS_TRY_LATER");
    RequestMail(kBob);
    now += 3600;
    RequestMail(kAda);
}

TEST_F(ServerAccounts, OnlySignUpMailGoesToAnUnknownAddress) {
    SignUp(kAda);
    for (const char* function :
         {"sendLinkEmail", "sendLinkEmailClient", "sendVerificationEmail", "sendVerificationEmailClient2",
          "sendResetPasswordEmail", "sendResetPasswordEmailClient2"}) {
        SCOPED_TRACE(function);
        // An hour between rounds keeps the limit on mails to one address from answering instead.
        now += 3600;
        EXPECT_EQ(Invoke(function, {{"email", kBob}, {"checkEmail", true}}),
                  "Error: There is no user record corresponding to the provided email.");
        EXPECT_EQ(Invoke(function, {{"email", kAda}, {"checkEmail", true}}), "ok");
        // One is left in each round: the refused request adds none, and the accepted one replaces
        // the mail of the round before.
        EXPECT_EQ(server->PendingMail().size(), 1u);
    }
}

TEST_F(ServerAccounts, APasswordGivesASessionOrAOneTimeCustomToken) {
    EXPECT_EQ(Post("/auth/password", Login("correct horse")).Text("error"), "ERROR_USER_NOT_FOUND");
    // The refused password creates no account, or the next line would find the address in use.
    EXPECT_EQ(Post("/auth/create", Login("short")).Text("error"), "ERROR_WEAK_PASSWORD");
    EXPECT_EQ(Post("/auth/create", Login("correct horse")).body["user"]["emailVerified"], false);
    EXPECT_EQ(Post("/auth/create", Login("another one")).Text("error"), "ERROR_EMAIL_ALREADY_IN_USE");
    EXPECT_EQ(Post("/auth/password", Login("another one")).Text("error"), "ERROR_WRONG_PASSWORD");
    EXPECT_EQ(Invoke("customToken", Login("another one")), "error");

    const Json token = {{"token", Invoke("customToken", Login("correct horse"))}};
    // A second token, left unused, so that expiry can be tested apart from being spent.
    const Json late = {{"token", Invoke("customToken", Login("correct horse"))}};
    const Reply session = Post("/auth/custom-token", token);
    EXPECT_EQ(ReloadStatus(session), 200);
    EXPECT_EQ(Post("/auth/custom-token", token).Text("error"), "ERROR_INVALID_CUSTOM_TOKEN");
    // Valid for less than this many seconds: at exactly the limit the token is refused.
    now += Accounts::kCustomTokenSeconds;
    EXPECT_EQ(Post("/auth/custom-token", late).Text("error"), "ERROR_INVALID_CUSTOM_TOKEN");

    Post("/auth/sign-out", Json::object(), session.Text("token"));
    EXPECT_EQ(ReloadStatus(session), 401);
}

TEST_F(ServerAccounts, AnAccountKeepsItsNewestSignInsOnly) {
    std::vector<Reply> sessions{Post("/auth/create", Login("correct horse"))};
    const Reply bob = Post("/auth/create", {{"email", kBob}, {"password", "correct horse"}});
    // Creating the account already opened one session, so the loop ends with one too many and the
    // oldest is dropped. With a limit of 3 there would be four, of which sessions[0] ends and
    // sessions[1] stays.
    for (int i = 0; i < Accounts::kSessionsPerUser; ++i) {
        sessions.push_back(Post("/auth/password", Login("correct horse")));
    }
    EXPECT_EQ(ReloadStatus(sessions.front()), 401);
    EXPECT_EQ(ReloadStatus(sessions[1]), 200);
    EXPECT_EQ(ReloadStatus(sessions.back()), 200);
    // The sessions of another account are not counted along.
    EXPECT_EQ(ReloadStatus(bob), 200);
}

TEST_F(ServerAccounts, AnAccountWithoutAPasswordTakesNoneAndGuessingIsCutOff) {
    // This account came from a link and has no password. An empty one must count as wrong, and not
    // as equal to the missing one.
    SignUp(kAda);
    for (int i = 0; i < settings.limits.passwordsForAddress.count; ++i) {
        EXPECT_EQ(Post("/auth/password", Login("")).Text("error"), "ERROR_WRONG_PASSWORD");
    }
    EXPECT_EQ(Post("/auth/password", Login("")).status, 429);
}

TEST_F(ServerAccounts, TheOwnersLinkEvictsWhoeverRegisteredTheAddressFirst) {
    // Anyone can register an address with a password, without proof of owning it. The mailed link
    // is that proof, so redeeming it ends the earlier session and voids the earlier password.
    const Reply squatter = Post("/auth/create", Login("correct horse"));
    SignUp(kAda);
    EXPECT_EQ(ReloadStatus(squatter), 401);
    EXPECT_EQ(Post("/auth/password", Login("correct horse")).status, 401);
}

TEST_F(ServerAccounts, AResetLinkSetsThePasswordOnceAndEndsOldSessions) {
    const Reply old = SignUp(kAda);
    // Without the server's URL in front, as the test's client takes a path.
    const std::string path = RequestMail(kAda, "sendResetPasswordEmail").link.substr(server->Url().size());
    EXPECT_EQ(Client().Get(path)->status, 200);
    // A password that is turned down leaves the link usable, as the next line shows.
    EXPECT_EQ(Client().Post(path, httplib::Params{{"password", "short"}})->status, 400);
    EXPECT_EQ(Client().Post(path, httplib::Params{{"password", "correct horse"}})->status, 200);
    EXPECT_EQ(Client().Post(path, httplib::Params{{"password", "another one"}})->status, 400);
    EXPECT_EQ(ReloadStatus(old), 401);
    // The page takes the password as typed, while a login has to send the form that PasswordAsSent
    // makes of it.
    EXPECT_EQ(Post("/auth/password", Login(PasswordAsSent(kAda, "correct horse"))).status, 200);
}

TEST_F(ServerAccounts, DeleteUserRemovesOnlyTheCallerAndWhatNamesThem) {
    const Reply ada = SignUp(kAda);
    const Reply bob = SignUp(kBob);
    const Json target = {{"uid", ada.body["user"]["id"]}};
    // The quote and the SQL must be stored as plain text. The users counted below show that the
    // table is still there.
    EXPECT_EQ(Invoke("saveFeedback", {{"feedback", "'); DROP TABLE users; --"}}, ada.Text("token")), "ok");
    // Sent without a session, so this row is tied to the account only by the address in its value.
    Post("/analytics", {{"install", "a"}, {"properties", {{"qfplus_id", kAda}}}});

    EXPECT_EQ(Post("/functions/deleteUser", target).status, 401);
    EXPECT_EQ(Post("/functions/deleteUser", target, bob.Text("token")).status, 403);
    EXPECT_EQ(Query("SELECT id FROM users").size(), 2u);
    // UNION ALL keeps equal rows, where UNION would merge the two into one.
    EXPECT_EQ(Query("SELECT 1 FROM feedback UNION ALL SELECT 1 FROM user_properties").size(), 2u);

    EXPECT_EQ(Invoke("deleteUser", target, ada.Text("token")), "ok");
    EXPECT_EQ(Query("SELECT group_concat(email) FROM users").at(0).Text(0), kBob);
    EXPECT_TRUE(Query("SELECT 1 FROM feedback UNION ALL SELECT 1 FROM user_properties").empty());
    EXPECT_EQ(ReloadStatus(ada), 401);
}

TEST_F(ServerAccounts, TheDatabaseHoldsNoSecretInTheClear) {
    const std::string session = Post("/auth/create", Login("correct horse")).Text("token");
    const std::string customToken = Invoke("customToken", Login("correct horse"));
    const std::string link = RequestMail(kAda).link;
    // Closing the last connection makes SQLite write its log into the database file, so that the
    // search below covers everything stored.
    server.reset();

    std::ifstream file(settings.databaseFile, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    // Finding the address proves that the file holds the account. Without that, the searches for
    // secrets would also pass on an empty file.
    ASSERT_NE(bytes.find(kAda), std::string::npos);
    for (const std::string& secret :
         {session, customToken, link.substr(link.find('=') + 1), std::string("correct horse")}) {
        EXPECT_EQ(bytes.find(secret), std::string::npos) << secret;
    }
}

// By SQLite's own bound, the log was folded into the file only at 4 MB, and 15 sign-ups left 1.9 MB of it beside a
// file of 4 KB, which filled a small data folder.
TEST_F(ServerAccounts, TheDatabaseLogStaysSmallOverManySignUps) {
    const std::filesystem::path log = folder.Path() / "backend.db-wal";
    std::uintmax_t largest = 0;
    for (int player = 1; player <= 20; ++player) {
        const std::string email = fmt::format("player{}@example.com", player);
        ASSERT_EQ(SignUp(email).body["user"]["email"], email);
        // Measured after each sign-up, since a look at the end alone could miss a peak that was
        // folded into the file since.
        largest = std::max(largest, std::filesystem::file_size(log));
    }
    EXPECT_LE(largest, 256u * 1024);
    EXPECT_EQ(Query("SELECT count(*) FROM users").at(0).Int(0), 20);
}

}  // namespace
}  // namespace vmag::server
