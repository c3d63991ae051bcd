#pragma once

#include <thread>

#include "engine/content/Documents.h"
#include "engine/content/Scenes.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextInput.h"
#include "packages/services/screens/landingScreen.h"
#include "packages/services/screens/signUpScreen.h"
#include "packages/services/screens/verificationScreen.h"
#include "support/OnlineTest.h"

namespace vmag {

// The real account scene, with the game's own server behind it.
class AccountSceneTest : public OnlineTest {
public:
    // The splash waits for the parser, whose real time the test's frames would outrun.
    AccountSceneTest() {
        while (!Documents::ParseAhead().IsDone()) std::this_thread::yield();
    }

    // Starts the game, or starts it again. `prepare` runs before the first scene.
    void StartGame(const std::function<void()>& prepare = {}, const std::string& backendUrl = "") {
        Launch(backendUrl);
        if (prepare) prepare();
        Scenes::Load(0);
        Step();
    }

    // Waits until the screen shows and has started.
    template <class Screen>
    Screen& Shown() {
        EXPECT_TRUE(Settle([] { return Find<Screen>() != nullptr; })) << TypeOf<Screen>().name << " did not show";
        Step(2);
        return *Find<Screen>();
    }

    // Clicks, and waits for any request that this begins.
    void Press(Ref<Button> button) {
        button->Click();
        EXPECT_TRUE(Settle([] { return !mainMenu::Instance()->IsSpinningWheelActive(); }));
    }

    void Type(std::string_view text) {
        InputFeed::Type(text);
        Step();
    }

    void SubmitSignUp() {
        const signUpScreen& form = Shown<signUpScreen>();
        form.loginText->SetText(kEmail);
        form.loginTextConfirm->SetText(kEmail);
        Press(form.signupButton);
    }

    verificationScreen& ReachVerification() {
        StartGame();
        Press(Shown<landingScreen>().signupButton);
        SubmitSignUp();
        return Shown<verificationScreen>();
    }

    void EnterCode(const std::string& code) {
        const verificationScreen& screen = Shown<verificationScreen>();
        screen.passCodeInputFields[0]->Focus();
        Type(code);
        Press(screen.codeVerify);
    }

    bool ReachesScene(const std::string& name, float seconds = 10) {
        return Settle([&] { return Scenes::Current() == name; }, seconds);
    }

    void SignUpIntoTheMenu() {
        ReachVerification();
        EnterCode(Mail().code);
        ASSERT_TRUE(ReachesScene("MainMenu"));
        Step(2);
    }

    static PendingMail Mail() {
        const std::vector<PendingMail> outbox = Backend::Current().Outbox();
        return outbox.at(outbox.size() - 1);
    }
};

}  // namespace vmag
