#pragma once

#include "packages/services/screens/OverlayScreen.h"

namespace vmag {

class VideoPlayer;

// The first screen of a start: tries to sign the player in without asking, plays a short video, and routes onwards.
class loadingScreen : public OverlayScreen {
public:
    // Each holds a video player. "Foldz" is for tall screens, "Unfoldz" for nearly square ones.
    Ref<Object> videoPortrait;
    Ref<Object> videoLandscape;
    Ref<Object> videoPortraitFoldz;
    Ref<Object> videoPortrailUnfoldz;
    Ref<Object> videoLandscapeFoldz;
    Ref<Object> videoLandscapeUnfoldz;

    // The screen's longer side over its shorter one.
    static float GetAspectRatio();
    Ref<Object> GetVideoPortrait() const;
    Ref<Object> GetVideoLandscape() const;

    void ToLandingOrHub();
    // The rule of the time when accounts had passwords and were verified after signing in.
    void ToLandingScreenOld();

    static void Describe(Type<loadingScreen>& type);

private:
    using Target = void (loadingScreen::*)();

    void OnWake() override;
    void OnStart() override { LogScreenView(Owner().name); }
    void OnFrame() override;

    bool FollowSharedStore();
    void TryStoredAccount();
    Routine DoSign(std::string email, std::string password);
    // With a sign-in that the server still knows.
    Routine EnterSignedIn();
    Routine TransitionToScreen(Target target);
    Routine PlayVideo();

    void ToVerificationScreen();
    void ToTrySignUpScreen();
    void ToLandingScreen();
    void toHubScreen();
    void Leave();

    Ref<VideoPlayer> m_videoPlayer;
    bool m_inProcess = false;  // the way on has been chosen
    bool m_videoPlayed = false;
    bool m_tellBusy = false;  // the stored account could not sign in, as the server stayed busy
};

}  // namespace vmag
