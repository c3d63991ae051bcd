/*
 * Plays a splash video and then loads the next scene in the background. On two known foldable
 * screen sizes a new player with a clip from m_videos takes the place of the scene's own player.
 * The video's end, an error, or a missing player or clip all lead to GoOn, which starts the timer
 * and the loading once. The new scene is held back until it is loaded and the minimum time has
 * passed.
 */
#include "game/menu/SplashScreen.h"

#include "engine/audio/AudioMixer.h"
#include "engine/content/Content.h"
#include "engine/content/Scenes.h"
#include "engine/platform/Screen.h"
#include "engine/video/VideoPlayer.h"

namespace vmag {

REGISTER_TYPE(SplashScreen);

void SplashScreen::Describe(Type<SplashScreen>& type) {
    type.Field("minimumLoadTime", &SplashScreen::minimumLoadTime);
    type.Field("sceneToLoadAfter", &SplashScreen::sceneToLoadAfter).Required();
    type.Field("m_videoPlayer", &SplashScreen::m_videoPlayer);
    type.State("timer", &SplashScreen::timer);
    type.State("readyToLoad", &SplashScreen::readyToLoad);
}

// Compares exact pixel sizes, orientation included: 1768 by 2208 matches, but the same screen
// turned to 2208 by 1768 does not.
bool SplashScreen::IsZFold() {
    return Screen::Size() == Vec2(960, 2658) || Screen::Size() == Vec2(1768, 2208);
}

void SplashScreen::OnStart() {
    if (!m_videoPlayer) return GoOn();
    const bool isZFold = IsZFold();
    if (isZFold) SwapInFoldPlayer();
    // Subscribed after the swap, because the swap replaces m_videoPlayer, and before playing, so
    // that an early end or error is not missed.
    m_videoPlayer->onEnded.Subscribe(this, &SplashScreen::GoOn);
    m_videoPlayer->onError.Subscribe(this, [this](const std::string& message) {
        GoOn();
        Log::Error("Splash video error: {}", message);
    });
    isZFold ? PlayFoldClip() : m_videoPlayer->Play();
}

// The new player takes over the old one's sound settings before the old object is switched off. It
// must not play on waking, since its clip is chosen only later, in PlayFoldClip. The object it is
// attached to owns it; m_videoPlayer just refers to it.
void SplashScreen::SwapInFoldPlayer() {
    const auto camera = FindNamed("Main Camera");
    auto player = std::make_unique<VideoPlayer>();
    player->playOnWake = false;
    player->mute = m_videoPlayer->mute;
    player->group = m_videoPlayer->group;
    m_videoPlayer->Owner().SetActive(false);
    m_videoPlayer = static_cast<VideoPlayer&>((camera ? *camera : Owner()).Attach(std::move(player)));
}

void SplashScreen::PlayFoldClip() {
    const SplashVideo* video = SelectBestVideo();
    if (!video) {
        Log::Error("Failed to select splash video screen_width: {} screen_height: {} screen_aspect: {}",
                   Screen::Width(), Screen::Height(), Screen::Aspect());
        return GoOn();
    }
    m_videoPlayer->clip = Content::FindAsset<VideoClip>(video->Path());
    if (m_videoPlayer->clip) return m_videoPlayer->Play();
    Log::Info("Failed to load clip");
    GoOn();
}

const SplashScreen::SplashVideo* SplashScreen::SelectBestVideo() const {
    Log::Info("{}", m_videos.size());
    // FindByShape reads the first and last clips without a check, so an empty list must stop here.
    if (m_videos.empty()) return nullptr;
    Log::Info("{}    {}", Screen::Width(), Screen::Height());
    const SplashVideo* video = FindByShape(Screen::Size());
    if (video) video = SelectBestResolution(video, Screen::Size().x);
    VideoChosenForSplash = video ? video->Path() : "";
    return video;
}

// An exact size wins over any comparison of shapes, so a 960 by 2658 screen gets the clip made for
// it.
const SplashScreen::SplashVideo* SplashScreen::FindByShape(Vec2 screen) const {
    for (const SplashVideo& video : m_videos) {
        if (Vec2(video.Width, video.Height) == screen) return &video;
    }
    const float aspect = screen.x / screen.y;
    for (int i = 0; i + 1 < Count(m_videos); ++i) {
        if (m_videos[i].Aspect() <= aspect && aspect <= m_videos[i + 1].Aspect()) return &m_videos[i];
    }
    // With the default clips, a 1768 by 2208 screen ends here: its aspect of about 0.80 is below
    // the first clip's 1.25, so it takes that clip.
    if (aspect < m_videos.front().Aspect()) return &m_videos.front();
    return aspect > m_videos.back().Aspect() ? &m_videos.back() : nullptr;
}

const SplashScreen::SplashVideo* SplashScreen::SelectBestResolution(const SplashVideo* video, float screenWidth) const {
    const SplashVideo* best = video;
    for (const SplashVideo& next : std::span(video + 1, m_videos.data() + m_videos.size())) {
        // The search ends at the first other shape, so clips of one shape must stand next to each
        // other. The two default clips differ in shape, so the given clip is returned.
        if (next.Aspect() != video->Aspect()) break;
        if (next.Width < screenWidth) best = &next;
    }
    return best;
}

// The end and an error may both arrive, and the exchange lets only the first start the loading.
// The same flag sets OnFrame counting.
void SplashScreen::GoOn() {
    if (!std::exchange(startTimer, true)) Start(LoadScene());
}

// With a minimum of 2, the splash stays for at least two seconds after GoOn, however fast the
// scene loads.
void SplashScreen::OnFrame() {
    if (!startTimer) return;
    timer += Clock::Delta();
    readyToLoad = timer >= minimumLoadTime;
}

Routine SplashScreen::LoadScene() {
    co_await NextFrame();
    const auto load = Scenes::LoadInBackground(sceneToLoadAfter);
    // Keeps the loaded scene from taking over by itself. The loop below counts 0.9 as loaded and
    // also waits for the timer before it lets the scene in.
    load->allowActivation = false;
    while (load->progress < 0.9f || !readyToLoad) co_await NextFrame();
    load->allowActivation = true;
}

}  // namespace vmag
