/*
 * Calls the hub directly and compares what it asks of the screens, reports as events and leaves on
 * the server with fixed lists. The fixture's constructor launches the services and then adds a
 * component that turns requests to the screens into words, in the order they come. Taking those
 * words empties the list, so each comparison covers just the calls since the last one. One test
 * launches a second time, against a server of its own, and therefore has to add a new recorder as
 * well.
 */
#include "backend/server/Server.h"
#include "engine/ui/Label.h"
#include "packages/services/AccountScreens.h"
#include "support/BusyFront.h"
#include "support/OnlineTest.h"

namespace vmag {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class RecordingScreens : public Component, public AccountScreens {
public:
    // The exchange hands over the list and leaves an empty one, so a second call with nothing in
    // between returns no words.
    std::vector<std::string> Take() { return std::exchange(m_asked, {}); }

    void ShowRegisterScreen(Form form) override { m_asked.push_back(form == Form::Login ? "login" : "sign-up"); }
    void ShowProfileScreen() override { m_asked.push_back("profile"); }
    void ShowTrySignUpScreen() override { m_asked.push_back("gate"); }
    void SetFeedbackScreenActive(bool active) override { m_asked.push_back(active ? "feedback" : "no feedback"); }
    // Records nothing, so a call to it does not appear in the compared lists.
    void SetProfileButtonActive(bool, bool) override {}
    void SetLoginSkipDisabled(bool disabled) override { m_asked.push_back(disabled ? "no skip" : "skip"); }
    void PlayErrorPopup() override { m_asked.push_back("banner"); }
    // The text after the colon tells a banner with words of its own from the plain one that
    // PlayErrorPopup records.
    void TellError(const std::string& text) override { m_asked.push_back("banner: " + text); }
    void ShowNotice(const std::string& title, const std::string&) override { m_asked.push_back(title); }
    // This fixed number comes back in the gate_shown events as total_forced_gates_shown=3.
    int TotalForcedGatesShown() const override { return 3; }

private:
    std::vector<std::string> m_asked;
};

class HubScreensTest : public OnlineTest {
protected:
    HubScreensTest() {
        LaunchServices();
        screens = CreateObject("Router").Add<RecordingScreens>();
    }

    Ref<RecordingScreens> screens;
};

TEST_F(HubScreensTest, TheGateOpensOnlyForAPlayerWhoIsNotVerified) {
    // ShowSignUp has to clear this wish to skip the login, as the check after it shows.
    Hub().SetSkipLogin(true);
    Hub().ShowSignUp();
    EXPECT_FALSE(Hub().GetSkipLogin());
    Hub().CustomProfileButtonPressed();
    Hub().ForceRegistration();
    Hub().ShowLogin();
    EXPECT_THAT(screens->Take(), ElementsAre("skip", "sign-up", "gate", "no skip", "gate", "no skip", "login"));

    // The same two calls that opened a gate each while signed out now open none: the button leads
    // to the profile instead.
    SignIn();
    Hub().ForceRegistration();
    Hub().CustomProfileButtonPressed();
    EXPECT_THAT(screens->Take(), ElementsAre("no skip", "profile"));
    // Both events date from before the sign-in: is_forced=0 is the profile button, is_forced=1 the
    // forced registration.
    EXPECT_THAT(
        Sent("gate_shown"),
        ElementsAre("is_forced=0 total_forced_gates_shown=3 is_inside_game=1 is_user_logged=0 is_gate_landing=0",
                    "is_forced=1 total_forced_gates_shown=3 is_inside_game=1 is_user_logged=0 is_gate_landing=0"));
}

TEST_F(HubScreensTest, FeedbackIsAskedForUntilSomeHasArrived) {
    // A comment of 100,000 characters is refused: the player gets the banner, one error is logged,
    // and feedback still counts as not sent, so the form is asked for again.
    Await(Hub().SendFeedback(std::string(100'000, 'x'), 0));
    Hub().ShowFeedbackVXIfNotSent();
    EXPECT_THAT(screens->Take(), ElementsAre("banner", "feedback"));
    EXPECT_THAT(TakeErrors(), SizeIs(1));

    Await(Hub().SendFeedback("More bosses", 1));
    Hub().ShowFeedbackVXIfNotSent();
    EXPECT_THAT(screens->Take(), ElementsAre("no feedback"));
    EXPECT_THAT(Sent("popup_feedback_vx_closed"), ElementsAre("closing_reason=feedback_sent like_state=1"));
    // Sentiment and comment are joined in the query, so 1 and "More bosses" read as one string. A
    // single row shows that the refused comment was not stored.
    EXPECT_THAT(OnServer("SELECT sentiment || comment FROM feedback"), ElementsAre("1More bosses"));
    EXPECT_THAT(OnServer("SELECT fatal || type FROM error_reports"), ElementsAre("0FeedbackVXSentFailure"));
}

TEST_F(HubScreensTest, AnErrorGoesToTheLabelTheBannerOrNowhere) {
    Label& label = BuildWith<Label>();
    // Nothing typed is a missing address, while three blanks count as typed and are judged
    // invalid.
    const std::pair<const char*, AuthError> refused[] = {
        {"", AuthError::MissingEmail}, {"   ", AuthError::InvalidEmail}, {"ada@", AuthError::InvalidEmail}};
    for (const auto& [typed, kind] : refused) {
        // PrecheckLogin returns true when it refuses the address, and the reason is then in
        // m_lastErrorCode.
        EXPECT_TRUE(Hub().PrecheckLogin(typed, label));
        EXPECT_EQ(Hub().m_lastErrorCode, kind);
    }
    EXPECT_FALSE(Hub().PrecheckLogin("Ada@Example.com", label));
    // An accepted address does not clear the label, which still shows the refusal before it.
    EXPECT_TRUE(label.Owner().IsActive());
    EXPECT_EQ(label.text, "That does not look like an e-mail address.");

    // This error hides the label and asks nothing of the screens, though its message would be
    // "Error code: 27". Failure, further down, goes to the banner.
    Hub().ForceLastError(AuthError::InvalidActionCode);
    Hub().SetupLastAuthError(label);
    EXPECT_FALSE(label.Owner().IsActive());
    EXPECT_THAT(screens->Take(), IsEmpty());
    EXPECT_EQ(Hub().GetHumanErrorMessage(AuthError::InvalidActionCode), "Error code: 27");

    Hub().ForceLastError(AuthError::Failure);
    Hub().SetupLastAuthError(label);
    EXPECT_THAT(screens->Take(), ElementsAre("banner"));
}

// With a stand-alone server, whose mail waits for a relay: when its places for slow calls are all taken, and when the
// relay refuses the mail.
TEST_F(HubScreensTest, ABusyServerIsToldInItsOwnWordsAndAMailNotSentIsAFailure) {
    // The relay refuses as soon as a connection is made, without waiting for a mail.
    const ScriptedSocket relay([](const ScriptedSocket::Peer& peer) { peer.Send("554 no service\r\n"); });
    server::ServerSettings settings;
    settings.smtp.url = relay.Url("smtp");
    const server::Server outside(settings);
    // Only this one function is named as busy, so the later SendEmailLink fails at the relay
    // instead. The front uses the port of the server, which is declared first and so outlives it.
    const BusyFront front({.serverPort = outside.Port(),
                           .function = "sendLinkEmailClient",
                           .busyResponse = "Error: The server is busy. Try again in a moment."});
    LaunchServices(front.Url());
    screens = CreateObject("Router").Add<RecordingScreens>();
    Label& label = BuildWith<Label>();

    Await(Hub().SendEmailLinkClient(kEmail, false));
    EXPECT_EQ(Hub().m_lastErrorCode, AuthError::ServerBusy);
    EXPECT_EQ(Hub().m_lastRetryAfter, 5);
    Hub().SetupLastAuthError(label);
    // The leading "Error: " of the answer is cut off before the player sees it.
    EXPECT_THAT(screens->Take(), ElementsAre("banner: The server is busy. Try again in a moment."));
    EXPECT_FALSE(label.Owner().IsActive());

    // Not sent is not busy: the usual banner, and nothing to wait for.
    Await(Hub().SendEmailLink(kEmail, false));
    EXPECT_EQ(Hub().m_lastErrorCode, AuthError::Failure);
    EXPECT_EQ(Hub().m_lastRetryAfter, 0);
    Hub().SetupLastAuthError(label);
    EXPECT_THAT(screens->Take(), ElementsAre("banner"));
    // No address is kept as waiting for a link when its mail was not sent.
    EXPECT_EQ(Hub().GetPendingEmailLink(), "");
}

TEST_F(HubScreensTest, TranslationsFallBackAndAMalformedFormatComesBackUnfilled) {
    EXPECT_EQ(Hub().GetTranslation("unheard of"), "STRING_NOT_FOUND");
    EXPECT_EQ(Hub().GetFormattedTranslation("{0}: {1}", {Hub().getLanguageNameFromCode("ko"), int64_t{3}}),
              "Korean: 3");
    // The format wants a second argument that is not given, so even {0} stays as written rather
    // than being half filled.
    EXPECT_EQ(Hub().GetFormattedTranslation("{0} and {1}", {true}), "{0} and {1}");
    EXPECT_THAT(TakeErrors(), SizeIs(2));
}

}  // namespace
}  // namespace vmag
