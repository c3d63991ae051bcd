/*
 * Plays the account screens as a player would, by typing, pressing, opening mails and restarting,
 * and checks the screens shown, the events sent and what is left on disk and on the server.
 * StartGame begins a run, and calling it again is a restart on the same data folder; a function
 * passed to it changes the stored data before the new run uses it. One fixture adds what the
 * account tests share, and a second builds on it for data folders that are damaged, unreadable,
 * locked or full. Saving happens beside the frames, so tests that depend on it wait for a
 * condition instead of a fixed number of frames.
 */
#include "AccountSceneTest.h"
#include "backend/server/Database.h"
#include "backend/server/Server.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioMixer.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFiles.h"
#include "engine/text/Markup.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Label.h"
#include "engine/video/VideoPlayer.h"
#include "packages/services/screens/AccountWidgets.h"
#include "packages/services/screens/MailNotification.h"
#include "packages/services/screens/Popups.h"
#include "packages/services/screens/loadingScreen.h"
#include "packages/services/screens/loginScreen.h"
#include "packages/services/screens/mainMenu.h"
#include "packages/services/screens/screenProfile.h"
#include "packages/services/screens/screenReset.h"
#include "packages/services/screens/screenTrySignUp.h"
#include "support/AsAPlayer.h"
#include "support/BusyFront.h"
#include "support/DamagedFiles.h"
#include "support/SmallDisk.h"

namespace vmag {
namespace {

using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

// Port 1 of the machine itself, where a connection is expected to be refused.
constexpr const char* kNoServer = "http://127.0.0.1:1";
// As the stand-alone server words a mail function's answer when its places for slow calls are all taken.
constexpr const char* kBusyMail = "Error: The server is busy. Try again in a moment.";
// The same answer without its leading "Error: ", which the player must not see.
constexpr const char* kBusyWords = "The server is busy. Try again in a moment.";

class AccountFlow : public AccountSceneTest {
public:
    // Needs a player who is signed in and verified, since for others the same press opens the
    // gate.
    screenProfile& OpenProfile() {
        Hub().CustomProfileButtonPressed();
        return Shown<screenProfile>();
    }
    void Back() {
        InputFeed::Back();
        Step();
    }
    // Differs from the mailed code in every case: 000000, unless that is the mailed one, and then
    // 111111.
    static std::string WrongCode() { return Mail().code == "000000" ? "111111" : "000000"; }
    static std::string BannerText() {
        const errorNotification& banner = *mainMenu::Instance()->errorPopup;
        return banner.Owner().IsActive() ? banner.message->text : "hidden";
    }
    static bool NotificationShows() { return Find<MailNotification>()->card->Owner().IsActive(); }
    // Saves a change and runs until the condition holds, for 20 s of the clock at most. Saves are written on a thread
    // of their own, so each frame leaves it a moment.
    bool SaveAndAwait(int probe, const std::function<bool()>& condition) {
        // The number is stored under the key "probe", so a test can also look for it in the saved
        // file.
        Preferences::SetInt("probe", probe);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition() && std::chrono::steady_clock::now() < end) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Asks once more after the loop, so a condition met during the last frame still counts.
        return condition();
    }
};

TEST_F(AccountFlow, AFirstSignUpIsReportedAndARestartAsksNothing) {
    SignUpIntoTheMenu();
    EXPECT_FALSE(NotificationShows());
    EXPECT_THAT(Sent("gate_closed"),
                ElementsAre("is_forced=1 total_forced_gates_shown=1 closing_reason=SignUp is_gate_landing=1"));
    EXPECT_THAT(Sent("signup_attempt"), ElementsAre(StartsWith("is_success=1 auth_error_code=0 auth_error_message=None "
                                                               "number_of_signup_attempts=1")));
    EXPECT_THAT(
        Sent("verification_attempt"),
        ElementsAre("is_success=1 auth_error_code=0 auth_error_message= verification_mode=CodePass "
                    "is_login_or_signup=SignUp is_from_loading=0 is_gate_active=0 has_been_previously_logged=0"));

    // The restart signs in by itself. Its funnel event counts no sign-up, as that number belongs
    // to the run and not to the account.
    StartGame();
    EXPECT_TRUE(ReachesScene("MainMenu", 5));
    EXPECT_THAT(Sent("total_login_funnel"),
                ElementsAre(StartsWith("is_automatic_login=0 is_login_success=1 number_of_signup_success=1"),
                            StartsWith("is_automatic_login=1 is_login_success=1 number_of_signup_success=0")));
}

TEST_F(AccountFlow, ARestartReturnsToTheVerificationAndItsMailSignsIn) {
    ReachVerification();
    // The game restarts before the code was entered, so the address has to come from what the
    // first run stored.
    StartGame();
    EXPECT_EQ(Shown<verificationScreen>().emailText->text, kEmail);
    ASSERT_TRUE(NotificationShows());
    EXPECT_EQ(Find<MailNotification>()->code->text, Mail().code);

    Find<MailNotification>()->Open();
    EXPECT_TRUE(ReachesScene("StudioSplash"));
    EXPECT_THAT(Sent("verification_attempt"),
                ElementsAre(HasSubstr("verification_mode=DeepLink is_login_or_signup=SignUp is_from_loading=1")));
    // Once the link has been used, no address may be left waiting for one.
    EXPECT_EQ(Hub().GetPendingEmailLink(), "");
}

TEST_F(AccountFlow, AStartWithTheLinkSignsIn) {
    ReachVerification();
    // Set before the start, so the link arrives with the launch rather than while the game runs.
    application.startLink = Mail().link;
    StartGame();
    EXPECT_TRUE(ReachesScene("StudioSplash"));
    EXPECT_TRUE(Hub().isUserValidated());
}

TEST_F(AccountFlow, EnterSendsNothingFromUnderTheBusyIndicatorOrAPopUp) {
    const verificationScreen& screen = ReachVerification();
    Type(WrongCode());
    // Both submits come without a frame in between, so the second meets the busy indicator. The
    // Enter key further down meets the pop-up instead. Of the three, only the first may be sent.
    for (int press = 0; press < 2; ++press) screen.passCodeInputFields.back()->onSubmit.Raise("");
    Shown<popupInfoScreen>();
    InputFeed::Key(EditKey::Enter);
    SettleFor(0.2f);
    EXPECT_EQ(Sent("verification_attempt").size(), 1u) << "one of the few tries was spent unasked";
}

TEST_F(AccountFlow, TheOldPasswordRoadLeadsToAVerificationWithoutACode) {
    StartGame();
    const Ref<loadingScreen> loading = Find<loadingScreen>();
    // The hub has to be initialised before an account can be created through it.
    ASSERT_TRUE(Settle([this] { return Hub().m_firebaseInitialized; }));
    Await(Hub().CreateUserWithEmailAsync(kEmail, "password1"));
    loading->ToLandingScreenOld();

    Shown<verificationScreen>().PretendToVerify();
    popupInfoScreen& notice = Shown<popupInfoScreen>();
    EXPECT_EQ(notice.titleText->text, "Not verified");
    notice.okAction();

    // The container shows its text in the label on the same object. That text names the address,
    // but its password field is empty although the account was made with one.
    Build("{name: Check, components: {UiRect: {}, Label: {}, CheckContainer: {text: .}}}");
    EXPECT_THAT(Shown<CheckContainer>().text->text, testing::AllOf(HasSubstr(kEmail), HasSubstr(R"("password":"")")));
}

TEST_F(AccountFlow, TheCodeBoxesTakeAndLoseOneDigitAKey) {
    const verificationScreen& screen = ReachVerification();
    // The letter is dropped, which leaves five digits, and the button stays off until the sixth.
    Type("12x345");
    EXPECT_FALSE(screen.codeVerify->interactable);
    Type("6");
    EXPECT_TRUE(screen.codeVerify->interactable);
    for (const char* left : {"12345", "1234", "123"}) {
        InputFeed::Key(EditKey::Backspace);
        Step();
        EXPECT_EQ(screen.passCodeText, left);
    }
    Type("9");
    EXPECT_EQ(screen.passCodeText, "1239");

    // A correction passes over the digits that were right.
    screen.passCodeInputFields[0]->Focus();
    // From 1239, the 1 and the 2 match and are passed over, 7 replaces 3, 4 replaces 9, and 5 and
    // 6 fill the empty boxes.
    Type("127456");
    EXPECT_EQ(screen.passCodeText, "127456");
}

TEST_F(AccountFlow, AWrongCodeKeepsItsDigitsAndGuessingAndResendingAreCutOff) {
    verificationScreen& screen = ReachVerification();
    const std::string right = Mail().code;
    const std::string wrong = WrongCode();
    // Five wrong codes use up the tries, so the right one in sixth place is refused with the same
    // error. Each notice has to be closed before the next code can be entered.
    for (const std::string& code : {wrong, wrong, wrong, wrong, wrong, right}) {
        EnterCode(code);
        EXPECT_EQ(screen.passCodeText, code);
        Shown<popupInfoScreen>().okAction();
    }
    EXPECT_FALSE(Hub().isSignedIn());
    EXPECT_THAT(Sent("verification_attempt"), Each(HasSubstr("auth_error_message=Wrong Password")));

    // The sign-up sent the first mail, so this loop asks for the second to the sixth. Each round
    // begins by checking that the request before it raised no notice; the request for the sixth
    // mail is the one refused.
    for (int mail = 2; mail <= 6; ++mail) {
        EXPECT_FALSE(Find<popupInfoScreen>());
        screen.onClicResendEmail();
        SettleFor(0.1f);
    }
    EXPECT_TRUE(Find<popupInfoScreen>());
    EXPECT_EQ(Sent("resend_email_confirmation").back(), "is_success=0 number_of_confirmations_attempts=5");
}

TEST_F(AccountFlow, LoggingOutAndInAgainOutlastsARestartAndAUsedLinkIsRefused) {
    ReachVerification();
    // Kept as a copy, because Mail() gives the newest mail once another has been sent.
    const PendingMail firstMail = Mail();
    firstMail.Open();
    ASSERT_TRUE(ReachesScene("MainMenu"));
    Press(OpenProfile().logoutButton);

    // Nobody has asked to log in yet, so this old link must be passed over without a notice.
    // Opened again after the request, it is tried and refused with code 27.
    firstMail.Open();
    const loginScreen& login = Shown<loginScreen>();
    Type(kEmail);
    Press(login.loginButton);
    SettleFor(0.2f);
    EXPECT_FALSE(Find<popupInfoScreen>()) << "a link from before the request was tried";
    firstMail.Open();
    Shown<popupInfoScreen>();
    EXPECT_THAT(Sent("verification_attempt").back(),
                HasSubstr("auth_error_code=27 auth_error_message=InvalidActionCode"));

    Mail().Open();
    ASSERT_TRUE(Settle([] { return !Find<verificationScreen>(); }));
    EXPECT_FALSE(Find<popupInfoScreen>());
    // The login took place over the main menu, so it must not change the scene.
    EXPECT_EQ(Scenes::Current(), "MainMenu");

    StartGame();
    EXPECT_TRUE(ReachesScene("StudioSplash"));
    EXPECT_TRUE(Hub().isUserValidated());
}

TEST_F(AccountFlow, ASignInThatTheServerHasLostEndsSignedOutAndSaysSo) {
    SignUpIntoTheMenu();
    // The account disappears from the server while the game's own sign-in stays stored, so the new
    // run starts with a sign-in the server does not know.
    StartGame([this] { server::Database(application.dataFolder + "/backend.db").Run("DELETE FROM users"); });
    Shown<landingScreen>();
    popupInfoScreen& notice = Shown<popupInfoScreen>();
    EXPECT_EQ(notice.titleText->text, "Signed out");
    EXPECT_FALSE(Hub().isSignedIn());
    EXPECT_THAT(Sent("user_logout"), ElementsAre("is_automatic=1 inside_game=0 logout_cause=Unknown to the server"));
    notice.okAction();
    Step();
    EXPECT_FALSE(Find<popupInfoScreen>());
}

TEST_F(AccountFlow, DamagedAccountsAreToldOfAndANewOneOutlastsARestart) {
    SignUpIntoTheMenu();
    // The game must have let go of the database before it is overwritten.
    Quit();
    FillWithNoise(folder.Path() / "backend.db", 4096);
    StartGame();
    Shown<landingScreen>();
    popupInfoScreen& notice = Shown<popupInfoScreen>();
    EXPECT_EQ(notice.titleText->text, "Accounts set aside");
    EXPECT_FALSE(Hub().isSignedIn());
    // The damaged file is kept under another name, which leaves the usual name free for a new
    // database.
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "backend.db.damaged"));
    notice.okAction();

    Press(Shown<landingScreen>().signupButton);
    SubmitSignUp();
    EnterCode(Mail().code);
    ASSERT_TRUE(ReachesScene("MainMenu"));
    // This restart shows that the new database is kept and that the notice about the old one does
    // not come back.
    StartGame();
    EXPECT_TRUE(ReachesScene("MainMenu"));
    EXPECT_TRUE(Hub().isUserValidated());
    EXPECT_FALSE(Find<popupInfoScreen>());
}

TEST_F(AccountFlow, AccountsDamagedInPlayAreToldOf) {
    SignUpIntoTheMenu();
    const std::string file = application.dataFolder + "/backend.db";
    // Moves what is still in the write-ahead log into the database file and empties the log.
    // Otherwise the accounts could still be read from the log, and the noise in the main file
    // might go unnoticed.
    server::Database(file).Run("PRAGMA wal_checkpoint(TRUNCATE)");
    FillWithNoise(file, 4096);
    // Makes the running game ask for the account again, which is when the damage is found.
    Await(Hub().Reload());
    popupInfoScreen& notice = Shown<popupInfoScreen>();
    EXPECT_EQ(notice.titleText->text, "Accounts set aside");
    EXPECT_FALSE(Hub().isSignedIn());
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("backend.db is damaged")));
}

TEST_F(AccountFlow, AccountsThatCannotBeKeptAreToldOfWithWhy) {
    // A plain file stands where a folder is needed, so nothing can be created below it, whatever
    // the rights of the user who runs the test.
    ASSERT_TRUE(Files::WriteAtomically(folder.Path() / "file", ""));
    application.dataFolder = folder.Path() / "file" / "data";
    StartGame();
    Shown<landingScreen>();
    popupInfoScreen& notice = Shown<popupInfoScreen>();
    EXPECT_EQ(notice.titleText->text, "Accounts not kept");
    EXPECT_THAT(notice.infoText->text, HasSubstr("file/data/backend.db: Not a directory"));
    // Each also holds for an empty list, so this rules out other errors but does not prove that
    // one was logged.
    EXPECT_THAT(TakeErrors(), Each(HasSubstr("Progress cannot be saved")));
}

// Each as the game begins with the data folder as found: the notice and the banner name what went wrong.
class DataFolderNotices : public AccountFlow {
public:
    // Gives the words as the player reads them, without markup, and an empty string while the
    // banner is closed.
    static std::string Saving() {
        const Ref<errorNotification> banner = Find<SavingNotice>()->banner;
        return banner->Owner().IsActive() ? banner->message->PlainText() : "";
    }
    static bool MarkShows() { return Find<SavingNotice>()->failingMark->IsActive(); }
    std::string PreferencesFile() const { return folder.Path() / "preferences.json"; }
    // Two runs leave two generations of the file: 777 in the newest and 700 in the one before, so
    // the number loaded later tells which of them was used.
    void SaveTwice() {
        for (int coins : {700, 777}) {
            StartGame();
            Shown<landingScreen>();
            Preferences::SetInt("coins", coins);
            Quit();
        }
    }
};

TEST_F(DataFolderNotices, DamagedProgressIsSetAsideAndThePlayerHearsThatAnEarlierSaveWasLoaded) {
    SaveTwice();
    FillWithNoise(PreferencesFile());
    StartGame();
    Shown<landingScreen>();
    popupInfoScreen& notice = Shown<popupInfoScreen>();
    EXPECT_EQ(notice.titleText->text, "Progress damaged");
    EXPECT_THAT(notice.infoText->text, HasSubstr("the save before it loaded"));
    // 700 and not 777: the newest save was the damaged one.
    EXPECT_EQ(Preferences::GetInt("coins"), 700);
    EXPECT_TRUE(std::filesystem::exists(PreferencesFile() + ".damaged"));
    notice.okAction();
    Step();
    EXPECT_FALSE(Find<popupInfoScreen>());
}

TEST_F(DataFolderNotices, ProgressThatCannotBeReadStaysWhereItIsAndThePlayerHearsWhy) {
    // File modes do not hold back the superuser, so the test ends here when it cannot run as an
    // ordinary user.
    if (!AsAPlayer({folder.Path()})) return;
    SaveTwice();
    ASSERT_EQ(chmod(PreferencesFile().c_str(), 0), 0);
    StartGame();
    Shown<landingScreen>();
    popupInfoScreen& notice = Shown<popupInfoScreen>();
    EXPECT_EQ(notice.titleText->text, "Progress not read");
    EXPECT_THAT(notice.infoText->PlainText(), HasSubstr(PreferencesFile() + " cannot be read (Permission denied)"));
    EXPECT_TRUE(SaveAndAwait(1, [] { return !Saving().empty(); }));
    EXPECT_THAT(Saving(), HasSubstr("cannot be saved right now: preferences.json cannot be read"));
    // The reason given must be the real one, not a guess that the disk is full.
    EXPECT_THAT(Saving(), Not(HasSubstr("disk space")));
    EXPECT_TRUE(MarkShows());
    Quit();
    // A file that cannot be read is not taken for a damaged one, so it keeps its name.
    EXPECT_FALSE(std::filesystem::exists(PreferencesFile() + ".damaged"));
    EXPECT_THAT(TakeErrors(), Each(HasSubstr("cannot be")));

    ASSERT_EQ(chmod(PreferencesFile().c_str(), 0600), 0);
    StartGame();
    Shown<landingScreen>();
    // The 777 shows that the failed save of the probe did not overwrite the file while it was
    // unreadable.
    EXPECT_EQ(Preferences::GetInt("coins"), 777);
    EXPECT_FALSE(Find<popupInfoScreen>());
}

// Mode 555 lets a player read the folder but not write there: no accounts are kept, nor progress.
TEST_F(DataFolderNotices, AFolderThatCannotBeWrittenIsToldAsSuchAndAMarkShowsWhileSavingFails) {
    if (!AsAPlayer({folder.Path()})) return;
    SaveTwice();
    // Without the file the database has to be created anew, which a folder without write
    // permission does not allow.
    std::filesystem::remove(folder.Path() / "backend.db");
    ASSERT_EQ(chmod(folder.Path().c_str(), 0555), 0);
    StartGame();
    Shown<landingScreen>();
    popupInfoScreen& notice = Shown<popupInfoScreen>();
    EXPECT_EQ(notice.titleText->text, "Accounts not kept");
    EXPECT_THAT(notice.infoText->PlainText(), HasSubstr("Permission denied"));
    // Here progress cannot be saved either, so the notice must not claim that it is.
    EXPECT_THAT(notice.infoText->PlainText(), Not(HasSubstr("progress is kept")));
    EXPECT_TRUE(SaveAndAwait(1, [] { return !Saving().empty(); }));
    EXPECT_THAT(Saving(), HasSubstr("cannot be saved right now: Permission denied"));
    EXPECT_THAT(Saving(), Not(HasSubstr("disk space")));
    // The banner goes, the mark stays: over the options and every other panel, as the overlay lies over them.
    RunFor(6);
    EXPECT_EQ(Saving(), "");
    EXPECT_TRUE(MarkShows());
    ASSERT_EQ(chmod(folder.Path().c_str(), 0700), 0);
    // The mark goes only when a save succeeds, so another change is stored once the folder can be
    // written again.
    EXPECT_TRUE(SaveAndAwait(2, [] { return !MarkShows(); }));
    EXPECT_THAT(TakeErrors(), Each(HasSubstr("Progress cannot be saved")));
}

TEST_F(DataFolderNotices, AStartAndASignUpOnAFullDiskSaySo) {
    // An empty name means that there is no small disk to use here, and the test ends.
    const std::string disk = OnASmallDisk();
    if (disk.empty()) return;
    application.dataFolder = disk + "/data";
    // The first run has room to create its data. The disk is filled after it ends, so the next
    // start finds the database but cannot add files beside it.
    StartGame();
    Shown<landingScreen>();
    Quit();
    // SQLite says only "disk I/O error" when it cannot make what it keeps beside the database.
    FillTheDisk(disk + "/fill");
    StartGame();
    popupInfoScreen& notice = Shown<popupInfoScreen>();
    EXPECT_EQ(notice.titleText->text, "Accounts not kept");
    EXPECT_THAT(notice.infoText->PlainText(), HasSubstr("No space left on device"));
    Quit();

    std::filesystem::remove(disk + "/fill");
    StartGame();
    Shown<landingScreen>();
    // This time the disk fills up while the game runs, so the sign-up is what fails, and the
    // banner tells of it rather than a notice.
    FillTheDisk(disk + "/fill");
    Press(Shown<landingScreen>().signupButton);
    SubmitSignUp();
    const Ref<errorNotification> banner = mainMenu::Instance()->errorPopup;
    EXPECT_TRUE(banner->Owner().IsActive());
    EXPECT_THAT(banner->message->PlainText(), HasSubstr("The disk is full"));
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("database or disk is full")));
    // Analytics and the like fail as well until the disk has room.
    Quit();
    std::ignore = TakeErrors();
}

// A set-aside that fails leaves the accounts in memory, and they are told of as not kept.
TEST_F(DataFolderNotices, AccountsDamagedInPlayThatCannotBeSetAsideAreToldOfAsNotKept) {
    if (!AsAPlayer({folder.Path()})) return;
    SignUpIntoTheMenu();
    const std::string file = application.dataFolder + "/backend.db";
    // The log is emptied first, so that the noise is what gets read.
    server::Database(file).Run("PRAGMA wal_checkpoint(TRUNCATE)");
    FillWithNoise(file, 4096);
    // Renaming a file needs write permission on its folder, so the damaged database cannot be
    // moved away.
    ASSERT_EQ(chmod(folder.Path().c_str(), 0555), 0);
    Await(Hub().Reload());
    popupInfoScreen& notice = Shown<popupInfoScreen>();
    EXPECT_EQ(notice.titleText->text, "Accounts not kept");
    EXPECT_THAT(notice.infoText->PlainText(), HasSubstr("Permission denied"));
    EXPECT_FALSE(Hub().isSignedIn());
    // Files in the folder cannot be deleted until it can be written again.
    chmod(folder.Path().c_str(), 0700);
    std::ignore = TakeErrors();
}

TEST_F(AccountFlow, BackCannotInterruptADeletion) {
    SignUpIntoTheMenu();
    const screenProfile& profile = OpenProfile();
    // Help is pressed twice and privacy once, to be found again in the counts of profile_closed.
    // Deletion comes last, because it opens the pop-up that the next line answers.
    for (const auto& button : {profile.helpButton, profile.helpButton, profile.privacyButton, profile.deleteUserButton})
        Press(button);
    Shown<popupInfoScreen>().okAction();
    // Back is pressed straight after the confirmation, yet the deletion is reported as successful
    // and not cancelled, and the account is gone from the server.
    Back();

    Shown<loginScreen>();
    EXPECT_FALSE(Hub().isSignedIn());
    EXPECT_FALSE(Find<popupInfoScreen>());
    EXPECT_THAT(OnServer("SELECT email FROM users"), IsEmpty());
    EXPECT_THAT(Sent("deleting_user_popup"), ElementsAre("is_succesful=1 is_canceled_by_user=0"));
    EXPECT_THAT(Sent("profile_closed"),
                ElementsAre("closing_reason=UserDeleted privacy_clicked=1 support_clicked=2 agreement_clicked=0"));
}

TEST_F(AccountFlow, FeedbackNeedsAChoiceAndIsAskedForUntilSent) {
    SignUpIntoTheMenu();
    Hub().ShowFeedbackVXIfNotSent();
    popupFeedbackVXScreen& popup = Shown<popupFeedbackVXScreen>();
    // The popup gives access to the button's text only, so the button is reached through the
    // parent of that text.
    const Ref<Button> send = popup.okText->Owner().Parent()->Get<Button>();
    // The second press takes back the choice made by the first, so nothing is chosen and the
    // button stays off.
    Press(popup.likeOff);
    Press(popup.likeOn);
    EXPECT_FALSE(send->interactable);
    Back();

    Hub().ShowFeedbackVXIfNotSent();
    // Choosing dislike is reported as like_state=1, while closing without a choice leaves
    // like_state empty.
    Press(popup.dislikeOff);
    popup.feedbackText->SetText("More bosses");
    Press(send);
    Hub().ShowFeedbackVXIfNotSent();
    EXPECT_FALSE(popup.Owner().IsActive());
    EXPECT_THAT(Sent("popup_feedback_vx_closed"),
                ElementsAre("closing_reason=popup_closed like_state=", "closing_reason=feedback_sent like_state=1"));
}

TEST_F(AccountFlow, WithoutAServerANewPlayerGetsTheBanner) {
    StartGame({}, kNoServer);
    Press(Shown<landingScreen>().signupButton);
    SubmitSignUp();
    EXPECT_TRUE(Find<errorNotification>());
    // The form stays open with the typed address in it, so the player can try again.
    EXPECT_EQ(Find<signUpScreen>()->loginText->Text(), kEmail);
    RunFor(5);
    EXPECT_FALSE(Find<errorNotification>());
    EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr("SendEmailLinkClient")));
}

TEST_F(AccountFlow, ABusyServerIsToldAsBusyOnTheFormAndOnTheVerification) {
    // Declared before the front that uses its port, so the server is still there when the front
    // goes.
    const server::Server outside(server::ServerSettings{});
    const BusyFront busy({.serverPort = outside.Port(), .function = "sendLinkEmailClient", .busyResponse = kBusyMail});
    StartGame({}, busy.Url());
    Press(Shown<landingScreen>().signupButton);
    SubmitSignUp();
    EXPECT_EQ(BannerText(), kBusyWords);
    EXPECT_TRUE(Find<signUpScreen>());

    // The verification is reached without the busy front, since the first mail has to be sent.
    // Only the restart after it goes through the front.
    ReachVerification();
    StartGame({}, busy.Url());
    Shown<verificationScreen>().onClicResendEmail();
    ASSERT_TRUE(Settle([] { return !mainMenu::Instance()->IsSpinningWheelActive(); }));
    EXPECT_EQ(BannerText(), kBusyWords);
    // A busy answer must not look like the limit on mails, which does open a notice.
    EXPECT_FALSE(Find<popupInfoScreen>());
}

// The stored account signs in by itself at start, through a server that is busy for a while.
TEST_F(AccountFlow, TheSignInAtStartIsTriedAgainAfterTheBusyServersWaitAndThenToldOf) {
    const server::Server outside(server::ServerSettings{});
    LaunchServices(outside.Url());
    Await(Hub().CreateUserWithEmailAsync("bob@example.com", "secret123"));
    // Signs out of this session only. The credentials in the shared store remain, and the next
    // start signs in with them.
    Backend::Current().auth.SignOut();
    const auto triedAt = [this](const BusyFront& front, int tries) {
        std::vector<double> times;
        EXPECT_TRUE(Settle(
            [&] {
                while (std::cmp_less(times.size(), front.Calls())) times.push_back(Clock::PreciseRealTime());
                return std::cmp_greater_equal(times.size(), tries);
            },
            30));
        return times;
    };

    // The first two calls are answered as busy and the third gets through, so there are three
    // times and two gaps of 2 s or a little more.
    const BusyFront aWhile({.serverPort = outside.Port(),
                            .function = "customToken",
                            .busyResponse = "error",
                            .busyAnswers = 2,
                            .retryAfterSeconds = 2});
    StartGame({}, aWhile.Url());
    const std::vector<double> times = triedAt(aWhile, 3);
    ASSERT_EQ(times.size(), 3u);
    for (const std::size_t i : {1u, 2u}) {
        EXPECT_GE(times[i] - times[i - 1], 2 - SceneTest::kFrame);
        EXPECT_LT(times[i] - times[i - 1], 3);
    }
    EXPECT_TRUE(ReachesScene("StudioSplash"));
    EXPECT_EQ(Hub().getUserEmail(), "bob@example.com");

    // Busy for good: a few tries, then the player is told, and can sign in by hand.
    Backend::Current().auth.SignOut();
    const BusyFront forGood(
        {.serverPort = outside.Port(), .function = "customToken", .busyResponse = "error", .retryAfterSeconds = 1});
    StartGame({}, forGood.Url());
    Shown<landingScreen>();
    // One first try and three more, and then the landing screen opens for a sign-in by hand.
    EXPECT_EQ(forGood.Calls(), 4);
    EXPECT_EQ(BannerText(), kBusyWords);
    EXPECT_FALSE(Hub().isSignedIn());
}

TEST_F(AccountFlow, APlayerIsToldOnceThatProgressCannotBeSavedAndSavingGoesOnWhenItCan) {
    StartGame();
    Shown<landingScreen>();
    const std::string data = folder.Path(), away = data + ".away";
    const auto bannerText = [] {
        // Finds no banner while none is active, so an empty string means that nothing is shown.
        const Ref<errorNotification> banner = Find<errorNotification>();
        return banner ? banner->Owner().GetInChildren<Label>()->text : "";
    };
    // Saves are written on a thread of their own, so each frame leaves it a moment, and a wait for one counts the
    // clock's seconds, however busy the machine.
    const auto saveAndRun = [this](int probe, float seconds) {
        Preferences::SetInt("probe", probe);
        for (int frame = 0; frame < RoundToInt(seconds / kFrame); ++frame) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };

    // A missing folder fails each save as a full disk does.
    std::filesystem::rename(data, away);
    EXPECT_TRUE(SaveAndAwait(0, [&] { return !bannerText().empty(); }));
    const std::string told = bannerText();
    std::vector<std::string> laterTexts;
    // Nineteen more failing saves, half a second apart. From the tenth on at least 5 s have passed
    // and the first banner has ended, so any text found then would be a second telling.
    for (int save = 1; save < 20; ++save) {
        saveAndRun(save, 0.5f);
        if (save >= 10) laterTexts.push_back(bannerText());
    }
    std::filesystem::rename(away, data);
    EXPECT_THAT(told, HasSubstr("progress cannot be saved"));
    EXPECT_THAT(laterTexts, Each(""));
    // Twenty failed saves leave a single line in the log.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Progress cannot be saved")));

    // A file that is not there yet reads as empty text, so the wait just goes on.
    EXPECT_TRUE(SaveAndAwait(100, [&] {
        return Files::Read(data + "/preferences.json").value_or("").find("\"probe\": 100") != std::string::npos;
    }));
    EXPECT_EQ(bannerText(), "");
}

// Where no browser opens a page, the notice gives its address on one line, so that a break at one of its hyphens
// cannot be taken for the end of a line rather than part of the address. An address comes from the network, so tags
// in it show as written.
TEST_F(AccountFlow, AnAddressThatNoBrowserOpensIsShownWhole) {
    StartGame();
    Shown<landingScreen>();
    const Ref<popupInfoScreen> popup = Find<UnopenedPageNotice>()->popup;
    const std::string path = std::getenv("PATH");
    // With PATH set to this empty folder, no program for opening pages can be found.
    const TemporaryFolder noOpener;
    // Carries over the running game's values, so that configuring again changes only whether
    // addresses are opened.
    ApplicationSettings settings{.name = Application::Name(),
                                 .identifier = Application::Identifier(),
                                 .version = Application::Version(),
                                 .dataFolder = Application::DataFolder(),
                                 .startLink = Application::StartLink(),
                                 .locale = Application::Locale(),
                                 .developmentBuild = Application::IsDevelopmentBuild(),
                                 .opensUrls = true};
    for (const std::string& address :
         {Hub().subAgreement, std::string("https://a.example/-</nobr><size=300%>b</noparse>c")}) {
        SCOPED_TRACE(address);
        settings.opensUrls = true;
        Application::Configure(settings);
        setenv("PATH", noOpener.Path().c_str(), 1);
        Application::OpenUrl(address);
        setenv("PATH", path.c_str(), 1);
        // Opening pages is switched on just for this one call, and PATH is already back, so the
        // rest of the test runs as before.
        settings.opensUrls = false;
        Application::Configure(settings);

        ASSERT_TRUE(Settle([&] { return popup->Owner().IsActive(); }));
        Step(2);
        // Without a hyphen the address would offer no such place to break, and the check would
        // prove nothing.
        ASSERT_THAT(address, HasSubstr("-"));
        Label& text = *popup->infoText;
        const std::string shown = text.PlainText();
        ASSERT_THAT(shown, HasSubstr(address));
        std::vector<std::string> lines;
        for (const TextLine& line : text.LayoutIn(UiRect::Of(text.Owner()).LocalRect()).lines) {
            // The lines give positions in the text without its markup, so they are cut from the
            // plain text.
            lines.push_back(shown.substr(line.begin, line.end - line.begin));
        }
        EXPECT_THAT(lines, Contains(HasSubstr(address)));
        const StyledText styled = ParseMarkup(text.text);
        // A size tag that was obeyed would show here as 3 instead of 1.
        EXPECT_TRUE(std::ranges::all_of(styled.styles, [](const TextStyle& style) { return style.size.ems == 1; }));
        popup->okAction();
        Step();
    }
}

TEST_F(AccountFlow, TheBannerTellsEachTextInTurnAndOnce) {
    StartGame();
    Shown<landingScreen>();
    errorNotification& banner = *mainMenu::Instance()->errorPopup;
    const auto shown = [&] { return banner.Owner().IsActive() ? banner.message->text : "hidden"; };
    banner.Play();
    Step();
    const std::string own = shown();
    RunFor(2);
    // The same text told twice waits only once. The banner's own text starts again at 2 s and ends
    // at 6.75 s, so it still shows at 6.5 s and "Second" shows at 7 s. That ends at 11.5 s, and at
    // 11.75 s the banner is closed; a second copy would still be showing.
    banner.Tell("Second");
    banner.Tell("Second");
    banner.Play();  // starts its own text again, so it ends 4.75 s from now
    RunFor(4.5f);
    EXPECT_EQ(shown(), own);
    RunFor(0.5f);
    EXPECT_EQ(shown(), "Second");
    RunFor(4.75f);
    EXPECT_EQ(shown(), "hidden");
    banner.Play();
    Step();
    EXPECT_EQ(shown(), own);
}

TEST_F(AccountFlow, AForcedGateHasNoWayBackAndOutranksSkipping) {
    StartGame([] { Preferences::SetString("skipLogin", "true"); });
    EXPECT_TRUE(ReachesScene("StudioSplash"));
    EXPECT_THAT(Sent("skip_login"), ElementsAre("screen_source= is_automatic=1"));

    // The wish to skip is still stored from the run before, and the forced gate must come all the
    // same.
    StartGame([] { Preferences::SetInt("forceRegistration", 1); });
    const screenTrySignUp& gate = Shown<screenTrySignUp>();
    Back();
    EXPECT_TRUE(gate.Owner().IsActive());
    EXPECT_FALSE(gate.backButton->Owner().IsActive());
    EXPECT_EQ(Preferences::GetInt("totalGatesShown"), 1);
}

TEST_F(AccountFlow, TheSharedStoreSignsInAndOut) {
    LaunchServices();
    SignIn();
    // Empty credentials in the shared store mean a log-out made elsewhere, so the next start must
    // sign this game out too.
    Backend::Current().plugin.WriteCredentials("", "", "another game's log-out");
    StartGame();
    Shown<landingScreen>();

    Await(Hub().CreateUserWithEmailAsync("bob@example.com", "secret123"));
    Backend::Current().auth.SignOut();
    StartGame();
    EXPECT_TRUE(ReachesScene("StudioSplash"));
    EXPECT_EQ(Hub().getUserEmail(), "bob@example.com");
    // The one event belongs to the log-out found in the store; signing out of the session alone
    // reports none.
    EXPECT_THAT(Sent("user_logout"), ElementsAre("is_automatic=1 inside_game=0 logout_cause=Logged out from hub"));
}

TEST_F(AccountFlow, AnEndlessOrBrokenVideoDoesNotHoldUpTheStart) {
    StartGame();
    // A video that loops does not reach its end, so the start must not wait for that.
    Find<VideoPlayer>()->loop = true;
    Shown<landingScreen>();

    StartGame();
    // Without a clip there is nothing to play: one error is logged and the start goes on.
    Find<VideoPlayer>()->clip = nullptr;
    Shown<landingScreen>();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("video")));
}

TEST_F(AccountFlow, TheSavedSoundSwitchesHoldFromTheFirstScene) {
    // Stored before the run, so the mixer must be silent without the player having opened the
    // options.
    StartGame([] { Preferences::SetInt("SFXEnabled", 0); });
    EXPECT_EQ(Content::FindAsset<AudioMixer>("mixer/main")->GetParameter("UIVol"), AudioMixerGroup::kSilence);
}

TEST_F(AccountFlow, AResetNamesAnUnknownAddressAndConfirmsAKnownOne) {
    LaunchServices();
    SignIn();
    // Leaves an account that the server knows but nobody is signed in to, so the last address
    // below can be confirmed.
    Hub().SignOut(false, true, "");
    StartGame();
    Press(Shown<landingScreen>().loginButton);
    Press(Shown<loginScreen>().forgotPassword);
    const screenReset& reset = Shown<screenReset>();
    // The empty, the unknown and the known address each count as an attempt, which is why the last
    // event says 3.
    for (const std::string address : {"", "nobody@example.com", kEmail}) {
        reset.loginText->SetText(address);
        Press(reset.clickReset);
        EXPECT_EQ(reset.resetConfirmationPanel->IsActive(), address == kEmail);
    }
    EXPECT_THAT(Sent("reset_pswd_attempt"), ElementsAre(HasSubstr("MissingEmail"), HasSubstr("UserNotFound"),
                                                        HasSubstr("None number_of_reset_attempts=3")));
    Back();
    EXPECT_TRUE(Find<loginScreen>());
}

TEST_F(AccountFlow, TheSignUpFormJudgesBothAddressesAndThePassword) {
    StartGame();
    Press(Shown<landingScreen>().signupButton);
    signUpScreen& form = Shown<signUpScreen>();
    // Capitals are refused here, although the hub's check before a login accepts them. The others
    // lack a dot in the domain, start a part of it with a hyphen, double a dot or end in one.
    const std::pair<const char*, bool> addresses[] = {{"a.b+c@x-y.example", true}, {"Ada@example.com", false},
                                                      {"ada@example", false},      {"ada@-x.com", false},
                                                      {"a..b@example.com", false}, {"ada@example.com.", false}};
    for (const auto& [address, valid] : addresses) {
        // Changing the confirmation first makes the two fields differ, so the button must be off
        // even for a valid address until both agree.
        form.loginTextConfirm->SetText(address);
        EXPECT_FALSE(form.signupButton->interactable) << address;
        form.loginText->SetText(address);
        EXPECT_EQ(form.signupButton->interactable, valid) << address;
    }

    // The password check reads passwordText, so it is pointed at the address field, and the marks
    // that it switches are built below.
    form.passwordText = form.loginText;
    for (auto* mark : {&form.minimumLength, &form.alphanumeric, &form.caseSensitive, &form.specialCharacters}) {
        *mark = Build(
                    "{components: {conditionCheck: {wrong: ./A, well: ./B, errorRed: ./C}}, "
                    "children: [{name: A}, {name: B}, {name: C}]}")
                    .Get<conditionCheck>();
    }
    using enum signUpScreen::PasswordError;
    // Four characters are too few whatever they are, eight letters lack a digit, and seven letters
    // with a digit pass.
    const std::pair<const char*, signUpScreen::PasswordError> passwords[] = {
        {"Ab1!", TooShort}, {"abcdefgh", LacksLettersOrDigits}, {"abcdefg1", None}};
    for (const auto& [password, error] : passwords) {
        form.passwordText->SetText(password);
        form.checkPassword();
        EXPECT_EQ(form.m_passwordError, error) << password;
        // "Ab1!" is the only password here with a special character, so its mark is on only there.
        // It is not required, as "abcdefg1" passes without one.
        EXPECT_EQ(form.specialCharacters->well->IsActive(), error == TooShort) << password;
    }
}

}  // namespace
}  // namespace vmag
