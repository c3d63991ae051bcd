/*
 * Stops time, sound and music when the focus goes and brings them back when it returns. Screens
 * register in one shared list with flags that decide whether the pause panel may open and whether
 * time may resume. Losing the focus tries the panel first and freezes the clock itself only if the
 * panel stays shut. A check in each frame opens the panel later if a chomp held it up.
 */
#include "game/run/AppFocusHandler.h"

#include "engine/platform/Screen.h"
#include "game/hud/PausePanel.h"
#include "game/player/PlayerStats.h"
#include "packages/sound/AudioManager.h"
#include "packages/sound/MusicPlayer.h"

namespace vmag {
namespace {

bool IsPausePanelOpen() {
    return PausePanel::Instance && PausePanel::Instance->IsOpen;
}

bool IsChomping() {
    return PlayerStats::Instance && PlayerStats::Instance->IsChomping();
}

}  // namespace

REGISTER_TYPE(AppFocusHandler);

void AppFocusHandler::Describe(Type<AppFocusHandler>& type) {
    type.State("isUnfocus", &AppFocusHandler::isUnfocus);
    type.State("pauseAfterChomp", &AppFocusHandler::pauseAfterChomp);
}

void AppFocusHandler::AddToOpen(Ref<Component> screen, bool preventPauseMenuOpenOnUnfocus,
                                bool setPreviousTimeScaleOnFocus) {
    if (std::ranges::find(open, screen.Id(), &OpenScreen::screen) != open.end()) return;
    open.push_back({{preventPauseMenuOpenOnUnfocus, setPreviousTimeScaleOnFocus}, screen.Id()});
}

void AppFocusHandler::RemoveFromOpen(Ref<Component> screen) {
    std::erase_if(open, [screen](const OpenScreen& entry) { return entry.screen == screen.Id(); });
}

void AppFocusHandler::OnStart() {
    if (const auto audio = AudioManager::Instance()) musicPlayer = audio->Get<MusicPlayer>();
}

void AppFocusHandler::OnUnfocus() {
    // A second loss in a row must not get through: it would store the frozen scale of 0 as the one
    // to return to.
    if (std::exchange(isUnfocus, true)) return;
    previousTimeScale = Clock::Scale();
    // Asked before the attempt below, since MayOpenPausePanel is false once the panel is open.
    pauseAfterChomp = Screen::IsSwitching() && IsChomping() && MayOpenPausePanel();
    if (TryOpenPausePanel()) {
        // No frame follows until the focus is back, and only a repaint draws the panel.
        PausePanel::Instance->ShowOpened();
    } else {
        Clock::SetScale(0);
        if (const auto audio = AudioManager::Instance()) audio->PauseAudio(true);
    }
    if (musicPlayer) musicPlayer->PauseMusic(true);
}

// When it opens, the panel takes over time and sound.
bool AppFocusHandler::TryOpenPausePanel() {
    if (!MayOpenPausePanel()) return false;
    PausePanel::Instance->OpenPausePanel();
    // The panel's own state decides, because the call may leave it shut; OnUnfocus then freezes
    // the game itself.
    return IsPausePanelOpen();
}

bool AppFocusHandler::MayOpenPausePanel() {
    return PausePanel::Instance && !IsPausePanelOpen() &&
           std::ranges::none_of(open, &OpenScreen::preventPauseMenuOpenOnUnfocus);
}

void AppFocusHandler::OnFrame() {
    if (!pauseAfterChomp || isUnfocus || IsChomping()) return;
    // Cleared before the attempt, so the delayed opening is tried once and not in every frame.
    pauseAfterChomp = false;
    TryOpenPausePanel();
}

void AppFocusHandler::OnFocus() {
    if (!std::exchange(isUnfocus, false)) return;
    // With no screen open the condition holds and the old scale returns. A single screen without
    // the flag keeps time as it is.
    if (std::ranges::all_of(open, &OpenScreen::setPreviousTimeScaleOnFocus)) Clock::SetScale(previousTimeScale);
    // An open pause panel still holds the sound, so only the music is released then.
    if (const auto audio = AudioManager::Instance(); audio && !IsPausePanelOpen()) audio->PauseAudio(false);
    if (musicPlayer) musicPlayer->PauseMusic(false);
}

}  // namespace vmag
