#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class Animator;
class VideoPlayer;

// The studio splash: plays the video that suits the screen's shape between two fades, and loads the scene after it.
class SplashVX : public Component {
public:
    // Each holds a video player: for a usual screen, a very long one and a nearly square one.
    Ref<Object> videoPortrait;
    Ref<Object> videoPortraitFoldz;
    Ref<Object> videoPortrailUnfoldz;
    Ref<Object> videoLandscape;
    Ref<Object> videoLandscapeFoldz;
    Ref<Object> videoLandscapeUnfoldz;
    Ref<Animator> splashAnimator;

    // The screen's longer side over its shorter.
    static float GetAspectRatio();
    Ref<Object> GetVideoPortrait() const;
    Ref<Object> GetVideoLandscape() const;
    void CheckOver();
    void ToGameScene();

    static void Describe(Type<SplashVX>& type);

private:
    void OnWake() override;
    void OnFrame() override;

    Ref<VideoPlayer> m_videoPlayer;
    bool m_videoStarted = false;
    bool m_videoFinished = false;
};

// Mutes the video beside it for a player who has switched sound effects off.
class SwitchSplashAudio : public Component {
private:
    void OnWake() override;
};

// Raises an event when a video ends.
class VideoManager : public Component {
public:
    Ref<VideoPlayer> videoPlayer;
    SceneEvent onFinishEvent;

    void OnVideoFinished() { onFinishEvent.Raise(); }

    static void Describe(Type<VideoManager>& type);

private:
    void OnStart() override;
};

}  // namespace vmag
