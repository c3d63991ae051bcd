#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Drawable.h"

namespace vmag {

class AudioClip;
class AudioMixerGroup;
class AudioSource;
class RawImage;
class Texture;
class TheoraDecoder;

// An Ogg Theora file, with or without Vorbis sound. The clip "logos/studio" is content/video/logos/studio.ogv.
class VideoClip : public Asset {
public:
    std::string path;

    static void Describe(Type<VideoClip>& type);
};

// Plays a clip with its sound, on the real clock. The picture goes to `image`; without one it covers the screen, at the
// player's sorting layer. The last frame stays after the end. Disabling the player stops it.
class VideoPlayer final : public Drawable {
public:
    Ref<VideoClip> clip;
    Ref<RawImage> image;
    float alpha = 1;         // of the picture on the screen
    bool playOnWake = true;  // and each time it is enabled again
    bool loop = false;
    bool mute = false;
    Ref<AudioMixerGroup> group;

    // Both are raised from the player's frame, never inside Play or Prepare. A loop raises its end at every turn.
    SceneEvent onEnded;
    SceneEventOf<std::string> onError;

    VideoPlayer();
    ~VideoPlayer() override;

    // Opens the clip in the player's next frame.
    void Prepare();
    // Plays from the start, as soon as the clip is prepared. Does nothing while it plays.
    void Play();
    void Stop();

    bool IsPrepared() const { return m_decoder && m_preparedClip == clip; }
    bool IsPlaying() const { return m_wantsToPlay && IsPrepared(); }
    // A missing or broken clip is logged, raises onError, and leaves the player neither prepared nor playing.
    bool HasFailed() const { return m_failed; }

    void Draw(Painter& painter) override;

    static void Describe(Type<VideoPlayer>& type);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    void Open();
    void OpenSound(std::string file);
    void Begin();
    void Advance();
    void Fail(const std::string& reason);
    void UpdateTexture();

    std::unique_ptr<TheoraDecoder> m_decoder;
    Ref<VideoClip> m_preparedClip;
    std::shared_ptr<Texture> m_texture;
    std::vector<uint8_t> m_pixels;
    std::unique_ptr<AudioClip> m_sound;
    Ref<AudioSource> m_speaker;
    double m_time = 0;
    int m_frame = -1;  // none before it has played
    int m_frameOnTexture = -1;
    bool m_wantsToPrepare = false;
    bool m_wantsToPlay = false;
    bool m_failed = false;
};

}  // namespace vmag
