#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class VideoPlayer;

// The video splash: plays the scene's clip, or one made for a foldable's screen, and then loads the next scene.
class SplashScreen : public Component {
public:
    struct SplashVideo {
        static constexpr std::string_view VIDEO_DIR = "Videos/SplashScreens";

        // Of the screen it is made for.
        float Width = 0;
        float Height = 0;
        std::string m_path;

        std::string Path() const { return fmt::format("{}/{}", VIDEO_DIR, m_path); }
        float Aspect() const { return Ratio(Width, Height); }
        float OrientationIndependentAspect() const { return Ratio(std::max(Width, Height), std::min(Width, Height)); }
    };

    // The path of the fold clip chosen in this run, or empty.
    static inline std::string VideoChosenForSplash;

    // Counted from the video's end.
    float minimumLoadTime = 0;
    std::string sceneToLoadAfter;
    Ref<VideoPlayer> m_videoPlayer;
    std::vector<SplashVideo> m_videos = {
        {2208, 1768, "VX_Logo Animation_Prototype_2732x2048_Galaxy Z Fold_App"},
        {960, 2658, "VX_Logo Animation_Prototype_Compressed_816x2260_Galaxy Z Unfold_App"}};

    static bool IsZFold();
    // One of `m_videos`, or null.
    const SplashVideo* SelectBestVideo() const;
    // The last of the clips of its shape that follow it and are narrower than the screen; else the clip itself.
    const SplashVideo* SelectBestResolution(const SplashVideo* video, float screenWidth) const;

    static void Describe(Type<SplashScreen>& type);

private:
    void OnStart() override;
    void OnFrame() override;
    const SplashVideo* FindByShape(Vec2 screen) const;
    void SwapInFoldPlayer();
    void PlayFoldClip();
    void GoOn();
    Routine LoadScene();

    float timer = 0;
    bool startTimer = false;
    bool readyToLoad = false;
};

}  // namespace vmag
