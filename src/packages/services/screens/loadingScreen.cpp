/*
 * Plays the opening video while it finds out where the player belongs. OnFrame waits for the hub,
 * then tries the stored account, checks an existing sign-in or goes on without one. Nearly all
 * ways end in TransitionToScreen, which plays the video if it has not run yet, fades out and calls
 * the target method. m_inProcess keeps OnFrame from starting a second course while one is running.
 */
#include "packages/services/screens/loadingScreen.h"

#include "backend/client/DevicePlugin.h"
#include "engine/animation/Animator.h"
#include "engine/platform/Preferences.h"
#include "engine/video/VideoPlayer.h"

namespace vmag {
namespace {

constexpr float kTallAbove = 2.2f;
constexpr float kSquareBelow = 1.4f;
constexpr double kLongestVideoSeconds = 5;
constexpr int kBusyRetries = 3;
constexpr int kLongestBusyWaitSeconds = 30;
constexpr std::string_view kCredentialsStampKey = "credentials_timestamp";
constexpr std::string_view kLogoutStampKey = "logout_timestamp";

// The ratio is long side to short side. 2400 by 1080 gives 2.22 and counts as tall, 1920 by 1080
// gives 1.78 and is plain, 4 by 3 gives 1.33 and is square. The limits themselves count as plain.
Ref<Object> ByShape(Ref<Object> plain, Ref<Object> tall, Ref<Object> square) {
    const float ratio = loadingScreen::GetAspectRatio();
    return ratio > kTallAbove ? tall : ratio < kSquareBelow ? square : plain;
}

}  // namespace

REGISTER_TYPE(loadingScreen);

void loadingScreen::Describe(Type<loadingScreen>& type) {
    type.Field("videoPortrait", &loadingScreen::videoPortrait).Required();
    type.Field("videoLandscape", &loadingScreen::videoLandscape).Required();
    type.Field("videoPortraitFoldz", &loadingScreen::videoPortraitFoldz).Required();
    type.Field("videoPortrailUnfoldz", &loadingScreen::videoPortrailUnfoldz).Required();
    type.Field("videoLandscapeFoldz", &loadingScreen::videoLandscapeFoldz).Required();
    type.Field("videoLandscapeUnfoldz", &loadingScreen::videoLandscapeUnfoldz).Required();
    type.State("m_videoPlayer", &loadingScreen::m_videoPlayer);
    type.Operation("ToLandingScreenOld", &loadingScreen::ToLandingScreenOld);
}

// The same number for either orientation: aspects of 0.5 and 2 both give 2.
float loadingScreen::GetAspectRatio() {
    return std::max(Screen::Aspect(), 1 / Screen::Aspect());
}

Ref<Object> loadingScreen::GetVideoPortrait() const {
    return ByShape(videoPortrait, videoPortraitFoldz, videoPortrailUnfoldz);
}

Ref<Object> loadingScreen::GetVideoLandscape() const {
    return ByShape(videoLandscape, videoLandscapeFoldz, videoLandscapeUnfoldz);
}

// The orientation is read once, so turning the device later does not change the video. PlayVideo
// relies on the player found here.
void loadingScreen::OnWake() {
    Router().landingScreen->SetActive(false);
    const Ref<Object> view =
        Screen::Orientation() == ScreenOrientation::Portrait ? GetVideoPortrait() : GetVideoLandscape();
    m_videoPlayer = view->GetInChildren<VideoPlayer>();
    view->SetActive(true);
}

// When FollowSharedStore has signed the player out, m_inProcess is still false. The next frame
// that finds nobody signed in then goes to TryStoredAccount, which reads the same shared
// credentials.
void loadingScreen::OnFrame() {
    if (!Hub().m_isInit || m_inProcess) return;
    if (!Hub().isSignedIn()) {
        TryStoredAccount();
    } else if (!Hub().isUserValidated()) {
        ToLandingOrHub();
    } else if (!FollowSharedStore()) {
        Start(EnterSignedIn());
    }
}

// The server is asked while the video plays, and waited for no longer than a video may take.
Routine loadingScreen::EnterSignedIn() {
    m_inProcess = true;
    // One deadline for the video and the check together: after a video of four seconds the check
    // gets one more.
    const double deadline = Clock::PreciseRealTime() + kLongestVideoSeconds;
    const Task<> check = Hub().CheckSignIn();
    co_await PlayVideo();
    while (!check.IsDone() && Clock::PreciseRealTime() < deadline) co_await NextFrame();
    // The check may have ended the sign-in. If it has not answered in time, the sign-in stands and
    // the player goes on to the hub.
    if (!Hub().isSignedIn()) co_return ToLandingOrHub();
    co_await TransitionToScreen(&loadingScreen::toHubScreen);
}

// Signs out, and says so, when another of the maker's games has logged out or changed the account since.
bool loadingScreen::FollowSharedStore() {
    const std::optional<Credentials> stored = Credentials::FromJson(Hub().GetCredentials());
    if (!stored || stored->timestamp.empty()) return false;
    // An empty name with a timestamp marks a logout. Its stamp is remembered, so the same logout
    // signs the player out once and is ignored at later starts.
    if (stored->username.empty()) {
        if (Preferences::GetString(kCredentialsStampKey) == stored->timestamp) return false;
        Preferences::SetString(kCredentialsStampKey, stored->timestamp);
        Hub().SignOut(true, false, "Logged out from hub");
        return true;
    }
    if (stored->username == Hub().getUserEmail()) return false;
    Hub().SignOut(true, false, "Different username");
    return true;
}

void loadingScreen::TryStoredAccount() {
    const std::optional<Credentials> stored = Credentials::FromJson(Hub().GetCredentials());
    if (!stored) return ToLandingOrHub();
    if (const std::string stamp = Hub().GetLogoutTimeStamp(); !stamp.empty())
        Preferences::SetString(kLogoutStampKey, stamp);
    // Half an account is of no use for signing in and is treated like none.
    if (stored->username.empty() || stored->password.empty()) return ToLandingOrHub();
    // Set before the routine starts, or the following frames would each begin another sign-in.
    m_inProcess = true;
    Start(DoSign(stored->username, quillfortPlusSystem::decryptPassword(stored->password)));
}

// A server that is busy asks to be asked again after a while, and is, a few times, before the player is told.
Routine loadingScreen::DoSign(std::string email, std::string password) {
    // At most four requests, the first and three retries. The server's wait is held between 1 and
    // 30 seconds, so 0 becomes 1 and 120 becomes 30.
    for (int retries = 0;; ++retries) {
        const Task<> token = Hub().GetCustomToken(email, password);
        co_await token;
        if (Hub().m_lastErrorCode != AuthError::ServerBusy || retries == kBusyRetries) break;
        co_await RealSeconds(static_cast<float>(std::clamp(Hub().m_lastRetryAfter, 1, kLongestBusyWaitSeconds)));
    }
    if (LastCallSucceeded()) {
        const Task<> signIn = Hub().SigninWithCustomToken();
        co_await signIn;
    }
    // Catches a failure of either call, since both leave their result in the hub's last error.
    // When the token failed, the sign-in was not tried and the token's error still stands.
    if (!LastCallSucceeded()) {
        // Only noted here, because the message is to appear after the video and the fade.
        m_tellBusy = Hub().m_lastErrorCode == AuthError::ServerBusy;
        co_return ToLandingOrHub();
    }
    co_await TransitionToScreen(&loadingScreen::toHubScreen);
}

// The order decides: skipping the login wins unless registration is forced, then a pending e-mail
// link of a player who is not signed in, then the forced gate, and last the landing screen.
void loadingScreen::ToLandingOrHub() {
    const bool isGateOn = Hub().IsForceRegistration();
    Target target = &loadingScreen::ToLandingScreen;
    if (Hub().GetSkipLogin() && !isGateOn) {
        target = &loadingScreen::toHubScreen;
    } else if (Hub().m_isInit && !Hub().isSignedIn() && !Hub().GetPendingEmailLink().empty()) {
        target = &loadingScreen::ToVerificationScreen;
    } else if (isGateOn) {
        target = &loadingScreen::ToTrySignUpScreen;
    } else {
        // Only the landing screen needs its variant, and loading it now uses the time that the
        // video takes.
        Router().SetLandingScreenVariation();
    }
    Start(TransitionToScreen(target));
}

// Switches at once, without the video and the fade of TransitionToScreen. Here a player who is
// signed in but not validated goes to verification.
void loadingScreen::ToLandingScreenOld() {
    if (Hub().GetSkipLogin() && !Hub().IsForceRegistration()) return toHubScreen();
    if (Hub().m_isInit && Hub().isSignedIn() && !Hub().isUserValidated()) return ToVerificationScreen();
    if (Hub().IsForceRegistration()) return ToTrySignUpScreen();
    Router().SetLandingScreenVariation();
    ToLandingScreen();
}

Routine loadingScreen::TransitionToScreen(Target target) {
    // Set here as well, since OnFrame can come this way through ToLandingOrHub without having set
    // it.
    m_inProcess = true;
    co_await PlayVideo();
    co_await Router().FadeOut();
    // Told as the next screen shows, which asks the player to sign in by hand.
    if (m_tellBusy) Router().TellError(quillfortPlusSystem::GetHumanErrorMessage(AuthError::ServerBusy));
    (this->*target)();
}

// A video that is broken, or never ends, must not keep the player out. It plays once.
Routine loadingScreen::PlayVideo() {
    // EnterSignedIn plays the video before it calls TransitionToScreen, whose own call then
    // returns at once.
    if (std::exchange(m_videoPlayed, true)) co_return;
    const double deadline = Clock::PreciseRealTime() + kLongestVideoSeconds;
    m_videoPlayer->Play();
    // Waits a frame before looking at the player's state. A video still being prepared is not
    // playing yet, so it has to count as unfinished or the wait would end too early.
    do {
        co_await NextFrame();
    } while ((!m_videoPlayer->IsPrepared() || m_videoPlayer->IsPlaying()) && !m_videoPlayer->HasFailed() &&
             Clock::PreciseRealTime() < deadline);
}

void loadingScreen::ToVerificationScreen() {
    Leave();
    Hub().m_fromLoading = 1;
    Router().ToVerificationScreen();
}

void loadingScreen::ToTrySignUpScreen() {
    Leave();
    Hub().SendGateShownAnalytic(1, Router().m_total_forced_gates_shown, 0, Hub().isUserValidated(), 0);
    Router().ShowTrySignUpScreen();
}

// If the variant is still loading, the waiting view opens instead and changes to the landing
// screen by itself.
void loadingScreen::ToLandingScreen() {
    Leave();
    (Router().m_landingScreenReady ? Router().landingScreen : Router().loadingScreenForFetch)->SetActive(true);
}

// Does not call Leave, so the change is left to the router.
void loadingScreen::toHubScreen() {
    Router().ToHubScreen(false);
}

// Makes way for another account screen.
void loadingScreen::Leave() {
    Router().splashAnimator->Owner().SetActive(false);
    Router().SetLoginSkipDisabled(Hub().IsForceRegistration());
    Hide();
}

}  // namespace vmag
