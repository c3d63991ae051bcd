#pragma once

#include <memory>
#include <string>

#include "app/GameOptions.h"
#include "engine/core/Ref.h"
#include "engine/platform/Window.h"
#include "engine/render/Bitmap.h"

namespace vmag {

class AudioOutput;
class FrameRenderer;
class OnlineServices;

enum class Drawing { Off, On };

// The whole game with its window, renderer, sound and back end. The program, the driver and the benchmarks each run
// one, and differ only in how they pace its frames.
class GameApp : public Entity {
public:
    // Sets everything up but the first scene. Throws a std::runtime_error with a sentence for the player.
    explicit GameApp(const GameOptions& options);
    ~GameApp() override;

    // Loads the scene at build position 0, or the one named.
    void Boot(const std::string& scene = "");
    void Frame(float realSeconds, Drawing drawing);
    // Draws the scene as it stands and shows it.
    void Draw();
    // All that goes on while frames stand still.
    void KeepTransfersGoing();

    // Frames are to be run only while the game has the focus.
    bool HasFocus() const { return m_focused; }
    void SetFocus(bool focused);
    // Raises the window and, unless the link is empty, the deep-link event.
    void OpenLink(const std::string& link);

    // From now on sound is mixed into memory, where AudioOutput::Current has it.
    void RecordSound();

    Window& GetWindow() { return m_window; }
    FrameRenderer& GetRenderer() { return *m_renderer; }

private:
    Bitmap DrawAt(PixelSize size);

    Window m_window;
    std::unique_ptr<FrameRenderer> m_renderer;
    std::unique_ptr<AudioOutput> m_audio;
    std::unique_ptr<OnlineServices> m_online;
    bool m_focused = true;
    bool m_sceneIsNew = false;
};

}  // namespace vmag
