/*
 * Shows the splash video that suits the screen's shape, fades in when it starts playing, fades out
 * when it is over and then loads the next scene. OnFrame moves through these stages with
 * m_videoStarted and m_videoFinished. CheckOver begins the last stage, whether the video ended,
 * failed or was never there, so the splash can't wait for a video that won't play. Two small
 * components beside it mute a video by the player's sound setting and react to a video's end.
 */
#include "game/menu/SplashVX.h"

#include "engine/animation/Animator.h"
#include "engine/content/Scenes.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "engine/video/VideoPlayer.h"

namespace vmag {
namespace {

constexpr int kNextScene = 2;
// Both must match the animator's state names. OnFrame waits for the fade-out state by name, so a
// mismatch there would keep the next scene from loading.
constexpr std::string_view kFadeIn = "black_veil_fadein";
constexpr std::string_view kFadeOut = "black_veil_fadeout";

// The ratio is long side to short side: 2658 by 960 is about 2.77 and very long, 2208 by 1768
// about 1.25 and nearly square, 1920 by 1080 about 1.78 and usual.
Ref<Object> ByScreenShape(Ref<Object> usual, Ref<Object> veryLong, Ref<Object> nearlySquare) {
    const float ratio = SplashVX::GetAspectRatio();
    return ratio > 2.2f ? veryLong : ratio < 1.4f ? nearlySquare : usual;
}

}  // namespace

REGISTER_TYPE(SplashVX);
REGISTER_TYPE(SwitchSplashAudio);
REGISTER_TYPE(VideoManager);

void SplashVX::Describe(Type<SplashVX>& type) {
    type.Field("videoPortrait", &SplashVX::videoPortrait);
    type.Field("videoPortraitFoldz", &SplashVX::videoPortraitFoldz);
    type.Field("videoPortrailUnfoldz", &SplashVX::videoPortrailUnfoldz);
    type.Field("videoLandscape", &SplashVX::videoLandscape);
    type.Field("videoLandscapeFoldz", &SplashVX::videoLandscapeFoldz);
    type.Field("videoLandscapeUnfoldz", &SplashVX::videoLandscapeUnfoldz);
    type.Field("splashAnimator", &SplashVX::splashAnimator).Required();
    type.State("m_videoStarted", &SplashVX::m_videoStarted);
    type.State("m_videoFinished", &SplashVX::m_videoFinished);
    type.Operation("ToGameScene", &SplashVX::ToGameScene);
}

// Never below 1, so turning the device doesn't change which shape is chosen.
float SplashVX::GetAspectRatio() {
    const Vec2 size = Screen::Size();
    return std::max(size.x, size.y) / std::min(size.x, size.y);
}

Ref<Object> SplashVX::GetVideoPortrait() const {
    return ByScreenShape(videoPortrait, videoPortraitFoldz, videoPortrailUnfoldz);
}

Ref<Object> SplashVX::GetVideoLandscape() const {
    return ByScreenShape(videoLandscape, videoLandscapeFoldz, videoLandscapeUnfoldz);
}

void SplashVX::OnWake() {
    if (const auto video = GetVideoPortrait()) {
        // The object may still be inactive at this point, so the search has to include inactive
        // children. Without a video or player, m_videoPlayer stays null and OnFrame goes straight
        // to the fade-out.
        m_videoPlayer = video->GetInChildren<VideoPlayer>(Search::WithInactive);
        video->SetActive(true);
    }
    if (m_videoPlayer) m_videoPlayer->onEnded.Subscribe(this, &SplashVX::CheckOver);
    splashAnimator->Owner().SetActive(true);
}

void SplashVX::OnFrame() {
    if (m_videoFinished) {
        // The state is checked along with the time, so that a finished fade-in is not taken for a
        // finished fade-out.
        if (splashAnimator->IsInState(kFadeOut) && splashAnimator->NormalizedTime() >= 1) ToGameScene();
    } else if (!m_videoPlayer || m_videoPlayer->HasFailed()) {
        CheckOver();
    } else if (!m_videoStarted && m_videoPlayer->IsPlaying()) {
        m_videoStarted = true;
        splashAnimator->Play(kFadeIn);
    }
}

// The end event and OnFrame can both call this; the exchange keeps a second call from starting the
// fade-out again.
void SplashVX::CheckOver() {
    if (!std::exchange(m_videoFinished, true)) splashAnimator->Play(kFadeOut);
}

void SplashVX::ToGameScene() {
    Scenes::Load(kNextScene);
    // Stops OnFrame from asking for the scene again in case this object lives on for another
    // frame.
    SetEnabled(false);
}

// A missing setting counts as on. Mute is only ever set here, so a video muted in content stays
// muted.
void SwitchSplashAudio::OnWake() {
    const auto video = Get<VideoPlayer>();
    if (video && Preferences::GetInt("SFXEnabled", 1) != 1) video->mute = true;
}

void VideoManager::Describe(Type<VideoManager>& type) {
    type.Field("videoPlayer", &VideoManager::videoPlayer);
    type.Field("onFinishEvent", &VideoManager::onFinishEvent);
}

// Without a player nothing is subscribed, and the component stays idle.
void VideoManager::OnStart() {
    if (videoPlayer) videoPlayer->onEnded.Subscribe(this, &VideoManager::OnVideoFinished);
}

}  // namespace vmag
