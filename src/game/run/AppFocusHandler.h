#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class MusicPlayer;

// Freezes the game and its sound while the window is without focus, in agreement with the screens that are open. A
// switch to or from full screen, which takes the focus for a moment, opens the pause panel too: during a chomp, as soon
// as the chomp is over, for the game is not to run on in a screen the player has only just been given.
class AppFocusHandler : public Component {
public:
    struct AppFocusBehaviour {
        bool preventPauseMenuOpenOnUnfocus = false;
        bool setPreviousTimeScaleOnFocus = false;
    };

    // A screen that registers twice keeps its first flags.
    static void AddToOpen(Ref<Component> screen, bool preventPauseMenuOpenOnUnfocus, bool setPreviousTimeScaleOnFocus);
    static void RemoveFromOpen(Ref<Component> screen);
    static void ClearOpen() { open.clear(); }
    static bool IsOpened() { return !open.empty(); }

    static void Describe(Type<AppFocusHandler>& type);

private:
    struct OpenScreen : AppFocusBehaviour {
        EntityId screen;
    };

    void OnWake() override { ClearOpen(); }
    void OnStart() override;
    void OnFrame() override;
    void OnAppFocusChanged(bool focused) override { focused ? OnFocus() : OnUnfocus(); }
    void OnFocus();
    void OnUnfocus();
    static bool MayOpenPausePanel();
    static bool TryOpenPausePanel();

    static inline std::vector<OpenScreen> open;
    bool isUnfocus = false;
    bool pauseAfterChomp = false;
    float previousTimeScale = 1;
    Ref<MusicPlayer> musicPlayer;
};

}  // namespace vmag
