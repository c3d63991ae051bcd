/*
 * Drives the hub's account calls from sign-in by mail or password to reset and deletion. They run
 * against the usual test back end, a separate server that can be stopped, a scripted socket or no
 * back end at all. Each LaunchServices() stands for a new run of the game, so what is true after
 * it was kept in storage. Calls are awaited, and their result is then read from m_lastErrorCode,
 * which the next call overwrites.
 */
#include "backend/client/Cipher.h"
#include "backend/server/Server.h"
#include "engine/platform/Preferences.h"
#include "support/OnlineTest.h"
#include "support/ScriptedSocket.h"

namespace vmag {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

class HubAccountTest : public OnlineTest {
protected:
    // Waits for the code to leave 0: 1 stands for a sign-in, -1 for a refused link. A second link
    // in the same run can be told apart only because the code is back at 0 once its processing
    // starts.
    int ProcessedLink() {
        EXPECT_TRUE(Settle([&] { return Hub().m_codeProcessEmailLink != 0; }));
        return Hub().m_codeProcessEmailLink;
    }
};

TEST_F(HubAccountTest, TheMailedCodeSignsInForGoodAndNothingSecretIsLogged) {
    std::string log;
    // Collects every log line of the three runs below, so that the check at the end covers them
    // all.
    const LogListener reader([&log](LogLevel, std::string_view line) { log += line; });
    LaunchServices();
    Await(Hub().SendEmailLinkClient(kEmail, false));

    // The restart comes between sending the mail and entering the code, so the pending address has
    // to survive it.
    LaunchServices();
    EXPECT_EQ(Hub().GetPendingEmailLink(), kEmail);
    const PendingMail mail = Backend::Current().Outbox().at(0);
    EXPECT_EQ(Await(Hub().GetLinkCode(kEmail, "wrong")), "error");
    EXPECT_EQ(Hub().m_lastErrorCode, AuthError::WrongPassword);
    const std::string link = Await(Hub().GetLinkCode(kEmail, mail.code));
    ASSERT_TRUE(Hub().ProcessEmailLink(link));
    EXPECT_EQ(ProcessedLink(), 1);
    // Using the link also takes the mail out of the server's outbox.
    EXPECT_THAT(Backend::Current().Outbox(), IsEmpty());

    LaunchServices();
    EXPECT_TRUE(Hub().isUserValidated());
    EXPECT_EQ(Hub().getUserEmail(), kEmail);
    // Address, code, both links and the session token must not show up in any log line.
    for (const std::string& secret : {mail.to, mail.code, mail.link, link, Backend::Current().auth.SessionToken()}) {
        EXPECT_THAT(log, Not(HasSubstr(secret)));
    }
}

// A link is taken only when an address is pending and it points at the game's own action link. The
// foreign one carries the valid query of the real mail, so only its scheme and host can give it
// away.
TEST_F(HubAccountTest, ATappedMailSignsInOnceAndAForeignLinkNever) {
    LaunchServices();
    EXPECT_FALSE(Hub().ProcessEmailLink(Hub().actionLink + "?token=1")) << "no address is pending";
    Await(Hub().SendEmailLinkClient(kEmail, false));
    const PendingMail mail = Backend::Current().Outbox().at(0);

    const std::string foreign = "vormagant://sign-in.example.com" + mail.link.substr(mail.link.find('?'));
    Application::DeepLinkActivated.Raise(foreign);
    EXPECT_FALSE(Hub().IsEmailLink());
    EXPECT_FALSE(Hub().ProcessEmailLink(foreign));

    mail.Open();
    ASSERT_TRUE(Hub().ProcessEmailLinkFromDeepLink());
    EXPECT_EQ(ProcessedLink(), 1);
    // The link is still held and is accepted for processing again, but the server has already used
    // it up and refuses it.
    ASSERT_TRUE(Hub().ProcessEmailLinkFromDeepLink());
    EXPECT_EQ(ProcessedLink(), -1);
    EXPECT_EQ(Hub().m_lastErrorCode, AuthError::InvalidActionCode);
}

// With `true` the mail is meant for an existing account. An unknown address then gives only the
// general failure and leaves nothing pending, whereas a reset says that the user was not found.
TEST_F(HubAccountTest, AnUnknownAddressFailsALoginAndIsNamedByAReset) {
    LaunchServices();
    Await(Hub().SendEmailLinkClient(kEmail, true));
    EXPECT_EQ(Hub().m_lastErrorCode, AuthError::Failure);
    EXPECT_EQ(Hub().GetPendingEmailLink(), "");
    Await(Hub().ResetEmailPasswordClient(kEmail));
    EXPECT_EQ(Hub().m_lastErrorCode, AuthError::UserNotFound);

    SignIn();
    Await(Hub().ResetEmailPasswordClient(kEmail));
    EXPECT_EQ(Hub().m_lastErrorCode, AuthError::None);
    EXPECT_THAT(Backend::Current().Outbox().at(0).link, HasSubstr("/reset-password?"));
}

TEST_F(HubAccountTest, WithTheServerStoppedASignInHoldsAndCallsFail) {
    // Kept apart from the services in an optional, so that it can be stopped in the middle of the
    // test while its address stays in use.
    std::optional<server::Server> outside(std::in_place, server::ServerSettings{});
    const std::string url = outside->Url();
    LaunchServices(url);
    Await(Hub().SendEmailLinkClient(kEmail, false));
    ASSERT_TRUE(Hub().ProcessEmailLink(outside->PendingMail().at(0).link));
    ASSERT_EQ(ProcessedLink(), 1);

    // The next run finds nobody at the address. The stored sign-in still holds, because an
    // unreachable server is no proof that the session has ended; only the calls fail.
    outside.reset();
    LaunchServices(url);
    EXPECT_FALSE(Hub().m_remoteConfigInit);
    Await(Hub().Reload());
    EXPECT_EQ(Hub().m_lastErrorCode, AuthError::NetworkRequestFailed);
    EXPECT_TRUE(Hub().isUserValidated());
    Await(Hub().SendEmailLinkClient(kEmail, false));
    EXPECT_EQ(Hub().m_lastErrorCode, AuthError::Failure);
    EXPECT_FALSE(Await(Hub().DeleteCurrentUser()));
    EXPECT_THAT(TakeErrors(), SizeIs(2));
}

// The reply is a valid HTTP 200 whose JSON is empty. It must count as a failure, and no country
// may be stored from it. The link is then an empty text, unlike the "error" that a wrong code
// gives.
TEST_F(HubAccountTest, AReplyWithoutAResponseIsNeitherATokenNorALink) {
    const ScriptedSocket blank([](const ScriptedSocket::Peer& peer) {
        peer.Send("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 2\r\n\r\n{}");
        peer.ReadThrough("the client's hang-up");
    });
    LaunchServices(blank.Url());
    EXPECT_FALSE(Preferences::Has("country"));
    Await(Hub().GetCustomToken(kEmail, "password"));
    EXPECT_EQ(Hub().m_lastErrorCode, AuthError::Failure);
    EXPECT_EQ(Await(Hub().GetLinkCode(kEmail, "123456")), "");
    EXPECT_EQ(Hub().m_lastErrorCode, AuthError::Failure);
    // The fixture outlives this body, so without this the services would still be running when
    // their socket is destroyed.
    online.reset();
}

// Such a sign-in would hold for this run only, as the next one restores none without a token.
TEST_F(HubAccountTest, AnAnswerWithoutATokenOrAUserSignsNobodyIn) {
    const std::string user = R"("user":{"id":"u1","email":"ada@example.com","emailVerified":true})";
    // The flag picks the call: false signs in with a password, true reloads. An empty token or an
    // empty user id makes a sign-in fail. A reload that brings a user succeeds, but must not sign
    // anybody in.
    const std::pair<std::string, bool> cases[] = {
        {R"({"token":"",)" + user + "}", false},
        {R"({"token":"t1","user":{"id":"","email":"ada@example.com","emailVerified":true}})", false},
        {"{" + user + "}", true},  // a reload, with nobody signed in
    };
    for (const auto& [body, isReload] : cases) {
        SCOPED_TRACE(body);
        const ScriptedSocket server([&body](const ScriptedSocket::Peer& peer) {
            peer.Send(
                fmt::format("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: {}\r\n\r\n{}", body.size(), body));
            peer.ReadThrough("the client's hang-up");
        });
        LaunchServices(server.Url());
        Await(isReload ? Hub().Reload() : Hub().SigninWithEmailCredentialAsync(kEmail, "password", true));
        EXPECT_EQ(Hub().m_lastErrorCode, isReload ? AuthError::None : AuthError::Failure);
        EXPECT_FALSE(Hub().isSignedIn());
        EXPECT_EQ(Backend::Current().auth.SessionToken(), "");
        // How many errors a case logs is not part of the check, and they must not be left over for
        // the next one.
        std::ignore = TakeErrors();
        // The services have to end before this round's socket does.
        online.reset();
    }
}

// Only the hub's own template is built. It still reports that it is initialised, so a game waiting
// for IsInit() does not hang, and each call ends with a failure.
TEST_F(HubAccountTest, WithoutABackEndTheHubStillAnswersAndEveryCallFails) {
    Build("template: account/services");
    ASSERT_TRUE(RunUntil([&] { return Hub().IsInit(); }));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("UnavailableOther")));
    Await(Hub().SendEmailLinkClient(kEmail, false));
    EXPECT_EQ(Hub().m_lastErrorCode, AuthError::Failure);
    Await(Hub().SigninWithCustomToken());
    EXPECT_EQ(Hub().m_lastErrorCode, AuthError::Failure);
    EXPECT_FALSE(Await(Hub().DeleteCurrentUser()));
    EXPECT_THAT(TakeErrors(), SizeIs(2));
}

// The deletion removes the row on the server. The reload then sends a token that is no longer
// valid, and this answer signs the player out.
TEST_F(HubAccountTest, DeletingTheAccountRemovesItOnTheServerAndAReloadNotices) {
    LaunchServices();
    SignIn();
    EXPECT_THAT(OnServer("SELECT email FROM users"), ElementsAre(kEmail));
    EXPECT_TRUE(Await(Hub().DeleteCurrentUser()));
    EXPECT_THAT(OnServer("SELECT email FROM users"), IsEmpty());
    const Task<> reload = Hub().Reload();
    Await(reload);
    EXPECT_FALSE(Hub().isSignedIn());
    EXPECT_EQ(Hub().m_lastErrorCode, AuthError::InvalidUserToken);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("AuthError.InvalidUserToken: ")));

    // The sign-out is kept for the next run.
    LaunchServices();
    EXPECT_FALSE(Hub().isSignedIn());
    EXPECT_EQ(Backend::Current().auth.SessionToken(), "");
}

// The address is registered with a capital letter and later reads as kEmail. Signing out keeps the
// stored credentials, so a later run can sign in from them without asking the player.
TEST_F(HubAccountTest, TheStoredAccountSignsInSilentlyOnALaterRun) {
    LaunchServices();
    Await(Hub().CreateUserWithEmailAsync("Ada@example.com", "correct horse"));
    EXPECT_FALSE(Hub().isUserValidated());
    Hub().SignOut(true, false, "Different username");
    EXPECT_THAT(Sent("user_logout"), ElementsAre("is_automatic=1 inside_game=0 logout_cause=Different username"));

    LaunchServices();
    EXPECT_FALSE(Hub().isSignedIn());
    const Credentials stored = Credentials::FromJson(Hub().GetCredentials()).value();
    // The custom token has to be fetched first, as the sign-in after it takes no argument and uses
    // the one the hub holds.
    Await(Hub().GetCustomToken(stored.username, Hub().decryptPassword(stored.password)));
    Await(Hub().SigninWithCustomToken());
    EXPECT_EQ(Hub().getUserEmail(), kEmail);

    Await(Hub().SigninWithEmailCredentialAsync(kEmail, "wrong horse", true));
    EXPECT_EQ(Hub().m_lastErrorCode, AuthError::WrongPassword);
    EXPECT_THAT(TakeErrors(), SizeIs(1));
}

// Logging out leaves a record with an empty name and password rather than none. Its timestamp
// equals both the logout time and the one in the preferences, which marks the change as this
// game's own.
TEST_F(HubAccountTest, ALogOutEmptiesTheStoreAndIsNotTakenForAnotherGames) {
    LaunchServices();
    Hub().UpdateCredentials(kEmail, "secret");
    Hub().LogoutMaster();
    const Credentials stored = Credentials::FromJson(Hub().GetCredentials()).value();
    EXPECT_EQ(stored.username, "");
    EXPECT_EQ(Hub().decryptPassword(stored.password), "");
    EXPECT_EQ(Hub().GetLogoutTimeStamp(), stored.timestamp);
    EXPECT_EQ(Preferences::GetString("credentials_timestamp", "none"), stored.timestamp);
}

TEST_F(HubAccountTest, PasswordsKeepTheirStoredFormats) {
    using System = quillfortPlusSystem;
    // The second case of RFC 4231, whose key is "Jefe", and a cipher text made with the openssl program.
    EXPECT_EQ(Cipher::ToBase64(Cipher::HmacSha256("Jefe", "what do ya want for nothing?")),
              "W9zBRr9gdU5qBCQmCJV1x1oAPwidJzmDnexYuWTsOEM=");
    EXPECT_EQ(
        Cipher::Decrypt("0123456789abcdef", Cipher::FromBase64("QUFBQUFBQUFBQUFBQUFBQZelmvUFSYrchjffaUJmGYo=").value()),
        "secret");

    // The case of the address does not change the hash.
    EXPECT_EQ(System::hashPassword("A@B.c", "pw"), System::hashPassword("a@b.c", "pw"));
    // The same password is encrypted differently each time, so encrypted texts cannot be compared
    // to find equal passwords.
    EXPECT_NE(System::encryptPassword("pw"), System::encryptPassword("pw"));
    // 44 Base64 characters are what 32 bytes take, 4 for each 3 begun: 11 groups. Even an empty
    // password is thus stored at this length.
    EXPECT_EQ(System::encryptPassword("").size(), 44u);
    // What cannot be decrypted is returned as it came. The second text is valid Base64 but holds
    // only five bytes, too few for one cipher block.
    for (const char* unreadable : {"not Base64!", "c2hvcnQ=", ""})
        EXPECT_EQ(System::decryptPassword(unreadable), unreadable);
}

}  // namespace
}  // namespace vmag
