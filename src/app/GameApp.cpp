#include "app/GameApp.h"

#include <malloc.h>

#include "app/OnlineServices.h"
#include "engine/audio/AudioOutput.h"
#include "engine/content/Documents.h"
#include "engine/content/Scenes.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Bitmap.h"
#include "engine/render/FrameRenderer.h"
#include "engine/scene/World.h"

namespace vmag {
namespace {

constexpr char kTitle[] = "Vormagant";
constexpr int kLargeAllocation = 1 << 20;

ApplicationSettings SettingsFor(const GameOptions& options) {
    return {
        .name = kTitle,
        .identifier = "com.quillfort.vormagant",
        .version = VORMAGANT_VERSION,
        .dataFolder = options.dataFolder,
        .startLink = options.startLink,
        .locale = options.simulated ? SystemLocale() : SystemLocale::Detect(),
        .developmentBuild = options.debug,
        .opensUrls = !options.simulated,
    };
}

}  // namespace

GameApp::GameApp(const GameOptions& options)
    : m_window(
          {.title = kTitle, .size = options.size, .fullscreen = options.fullscreen, .offscreen = options.simulated}) {
    if (options.debug) Log::SetConsoleLevel(LogLevel::Info);
    // A texture that one scene gives up then returns to the system, instead of leaving a hole in the heap.
    mallopt(M_MMAP_THRESHOLD, kLargeAllocation);
    Application::Configure(SettingsFor(options));
    Preferences::Attach(options.dataFolder);

    m_online = std::make_unique<OnlineServices>(options.backendUrl, options.dataFolder, Files::ContentPath("online"));
    m_renderer = std::make_unique<FrameRenderer>();
    if (!options.simulated) {
        m_window.SetIcon(Files::ResourceFolder() + "/icon.png");
        m_window.DrawSwitchesWith([this](PixelSize size) { return DrawAt(size); });
        m_audio = std::make_unique<AudioOutput>(AudioOutput::Kind::Speakers);
    }

    Scenes::OnChanging().Subscribe(this, &Screen::FitToWindow);
    Scenes::OnChanged().Subscribe(this, [this] { m_sceneIsNew = true; });
}

// The scenes go first, while all that they use is still there. The reset also waits for the preferences to be written.
GameApp::~GameApp() {
    World::AnnounceQuit();
    World::Reset();
}

void GameApp::Boot(const std::string& scene) {
    Documents::ParseAhead();
    if (scene.empty()) {
        Scenes::Load(0);
    } else {
        Scenes::Load(scene);
    }
    World::Run(Phase::SceneLoad);
    // The window is to show something soon, so the opening scene's art is read only as it is drawn.
    if (scene.empty()) m_sceneIsNew = false;
}

void GameApp::Frame(float realSeconds, Drawing drawing) {
    World::Step(realSeconds, [&] {
        if (drawing == Drawing::On) Draw();
    });
}

void GameApp::Draw() {
    if (std::exchange(m_sceneIsNew, false)) m_renderer->Preload(Scenes::CurrentAssets());
    m_renderer->Render();
    m_window.Present();
}

// The scene as it stands, in a window of that size, which the window may not have yet.
Bitmap GameApp::DrawAt(PixelSize size) {
    return m_renderer->Capture(size);
}

void GameApp::KeepTransfersGoing() {
    World::Run(Phase::Network);
}

void GameApp::SetFocus(bool focused) {
    if (focused == m_focused) return;
    m_focused = focused;
    if (!focused) InputFeed::CancelTouches();
    World::AnnounceFocus(focused);
    if (AudioOutput* audio = AudioOutput::Current()) audio->SetSuspended(!focused);
    // No frame may follow for a long time, or ever.
    Preferences::Commit();
}

void GameApp::RecordSound() {
    m_audio.reset();
    m_audio = std::make_unique<AudioOutput>(AudioOutput::Kind::Recording);
}

void GameApp::OpenLink(const std::string& link) {
    m_window.Raise();
    if (!link.empty()) Application::DeepLinkActivated.Raise(link);
}

}  // namespace vmag
