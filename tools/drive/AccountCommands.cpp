/*
 * Gets a script past the account screens by tapping and typing as a player would. SignIn waits for
 * a screen it knows, and SignUp fills in the form, fetches the code from the mail and enters it.
 * The helpers run frames, and screens may come and go in them, so screens are looked up afresh
 * with Find at each stage.
 */
#include <filesystem>
#include <fstream>

#include "backend/client/Backend.h"
#include "backend/server/Mail.h"
#include "drive/Commands.h"
#include "drive/Driver.h"
#include "drive/Targets.h"
#include "engine/content/Scenes.h"
#include "engine/core/Strings.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextInput.h"
#include "packages/services/screens/landingScreen.h"
#include "packages/services/screens/loginScreen.h"
#include "packages/services/screens/screenTrySignUp.h"
#include "packages/services/screens/signUpScreen.h"
#include "packages/services/screens/verificationScreen.h"

namespace vmag {
namespace {

constexpr const char* kMenuScene = "MainMenu";
constexpr const char* kLevelScene = "SpaceShooterScene";
// Until a window that pops in has come to rest.
constexpr double kSettleSeconds = 0.3;

// The limit is RunUntil's default of 30 simulated seconds. A condition that holds already costs no
// frame.
void Await(Driver& driver, const std::function<bool()>& holds, std::string_view what) {
    if (!driver.RunUntil(holds)) throw DriveError(fmt::format("{} did not come", what));
}

template <class Screen>
Screen& AwaitScreen(Driver& driver) {
    Await(
        driver, [] { return Find<Screen>() != nullptr; }, TypeOf<Screen>().name);
    // 0.3 seconds are 18 frames. A tap aimed at a window still in motion could miss, and the
    // screen is looked up again because those frames may have replaced it.
    driver.Wait(kSettleSeconds);
    return *Find<Screen>();
}

void Tap(Driver& driver, const Control& control) {
    driver.Tap(PointOfObject(control.Owner()));
}

void Fill(Driver& driver, const TextInput& field, const std::string& text) {
    Tap(driver, field);
    // With everything selected, the typed text replaces what the field held before.
    InputFeed::Key(EditKey::SelectAll);
    InputFeed::Type(text);
    driver.Step();
}

// The button that leads towards the sign-up form from the account screen that is showing.
Ref<Button> WayToSignUp() {
    if (const auto landing = Find<landingScreen>()) return landing->signupButton;
    if (const auto gate = Find<screenTrySignUp>()) return gate->signupButton;
    if (const auto login = Find<loginScreen>()) return login->signupButton;
    // No button leads straight from here to the form, so the way is to log out first.
    if (const auto verification = Find<verificationScreen>()) return verification->logOut;
    // Empty also when the sign-up form itself is showing, which ends the loop in OpenSignUpForm.
    return {};
}

bool IsInGame() {
    return Scenes::Current() == kMenuScene || Scenes::Current() == kLevelScene;
}

void OpenSignUpForm(Driver& driver) {
    if (!WayToSignUp() && !Find<signUpScreen>()) quillfortPlusSystem::Instance()->ShowSignUp();
    // Twice from the verification of a login, which goes back to the login form.
    for (int step = 0; step < 2 && WayToSignUp(); ++step) {
        // Lets a window come to rest before the tap. The button is looked up again afterwards, as
        // the screen may have changed meanwhile.
        driver.Wait(kSettleSeconds);
        Tap(driver, *WayToSignUp());
    }
}

// The newest sign-in code mailed to the address, by the game's own server or one started apart.
std::string MailedCode(const Driver& driver, const std::string& address) {
    const std::vector<PendingMail> outbox = Backend::Current().Outbox();
    if (!outbox.empty()) return outbox.back().code;
    std::optional<server::Mail> newest;
    std::error_code unreadable;
    // With an error code, a folder that cannot be opened gives no entries instead of throwing, and
    // the search ends in the DriveError below.
    for (const auto& entry : std::filesystem::directory_iterator(driver.OutboxFolder(), unreadable)) {
        std::ifstream file(entry.path());
        const std::optional<server::Mail> mail = server::ParseMail({std::istreambuf_iterator<char>(file), {}});
        // The address is put in lower case but the recipient is not, so the mail must name it in
        // lower case to match. Of two mails sent at the same time, the one visited later wins.
        if (mail && mail->kind == server::MailKind::SignIn && mail->to == ToLower(address) &&
            (!newest || mail->sent >= newest->sent)) {
            newest = mail;
        }
    }
    if (!newest) throw DriveError("only the mail of the game's own server, or of --outbox, can be read");
    return newest->code;
}

void SignUp(Driver& driver, const std::string& address) {
    OpenSignUpForm(driver);
    const signUpScreen& form = AwaitScreen<signUpScreen>(driver);
    Fill(driver, *form.loginText, address);
    Fill(driver, *form.loginTextConfirm, address);
    // Fails here with the cause, rather than later with a time-out for the verification screen.
    if (!form.signupButton->interactable) throw DriveError("the sign-up form refuses the address");
    Tap(driver, *form.signupButton);

    const verificationScreen& verification = AwaitScreen<verificationScreen>(driver);
    Fill(driver, *verification.passCodeInputFields.at(0), MailedCode(driver, address));
    Tap(driver, *verification.codeVerify);
    Await(
        driver, [] { return !Find<verificationScreen>(); }, "the end of the verification");
}

void SignIn(Driver& driver, Arguments arguments) {
    // Boots the game if no earlier line has, before the hub is asked for.
    driver.Game();
    const Ref<quillfortPlusSystem> hub = quillfortPlusSystem::Instance();
    if (!hub) throw DriveError("the game was not started through the account scene");
    Await(
        driver, [] { return IsInGame() || WayToSignUp() || Find<signUpScreen>(); }, "an account screen or the menu");
    // A user who is validated already skips the forms, and the address goes unused.
    if (!hub->isUserValidated()) SignUp(driver, arguments[0].text);
    Await(driver, IsInGame, "the menu");
    // The game may also arrive in the level scene. The script goes on from the menu in either
    // case.
    if (Scenes::Current() != kMenuScene) driver.Load(kMenuScene);
    driver.Step();
}

}  // namespace

std::vector<Command> AccountCommands() {
    return {{"sign-in", "ADDRESS", 1, 1, SignIn}};
}

}  // namespace vmag
