/*
 * Plays a video clip by letting a clock choose the frame. Prepare and Play record wishes, and
 * OnFrame acts on them: it opens the clip or moves the time on through Advance, then has the
 * decoder seek m_frame and hands the texture to the image. Without an image, Draw paints the
 * texture itself. A VideoError inside OnFrame ends in Fail, which leaves the player stopped and
 * without a decoder.
 */
#include "engine/video/VideoPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Files.h"
#include "engine/render/Painter.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/video/TheoraDecoder.h"

namespace vmag {
namespace {

std::unique_ptr<VideoClip> LoadFromContent(const std::string& name) {
    static const std::vector<std::string> kNames = Files::List(Files::ContentPath("video"), ".ogv");
    // The search relies on the list being sorted.
    if (!std::ranges::binary_search(kNames, name)) return nullptr;
    auto clip = std::make_unique<VideoClip>();
    clip->path = Files::ContentPath("video/" + name + ".ogv");
    return clip;
}

}  // namespace

REGISTER_TYPE(VideoClip);
REGISTER_TYPE(VideoPlayer);

void VideoClip::Describe(Type<VideoClip>& type) {
    type.Loader(LoadFromContent);
}

void VideoPlayer::Describe(Type<VideoPlayer>& type) {
    type.Base<Drawable>();
    type.Field("clip", &VideoPlayer::clip);
    type.Field("image", &VideoPlayer::image);
    type.Field("alpha", &VideoPlayer::alpha);
    type.Field("playOnWake", &VideoPlayer::playOnWake);
    type.Field("loop", &VideoPlayer::loop);
    type.Field("mute", &VideoPlayer::mute);
    type.Field("group", &VideoPlayer::group);
    type.Field("onEnded", &VideoPlayer::onEnded);
    type.Field("onError", &VideoPlayer::onError);
    type.Property("playing", &VideoPlayer::IsPlaying);
    type.Operation("Play", &VideoPlayer::Play);
    type.Operation("Stop", &VideoPlayer::Stop);
}

VideoPlayer::VideoPlayer() = default;

VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::Prepare() {
    m_wantsToPrepare = true;
    m_failed = false;
}

void VideoPlayer::Play() {
    if (IsPlaying()) return;
    Prepare();
    m_wantsToPlay = true;
    // A clip that is already open must be rewound here: OnFrame would take it as playing and only
    // advance it from the old time.
    if (IsPrepared()) Begin();
}

void VideoPlayer::Stop() {
    m_wantsToPlay = false;
    if (m_speaker) m_speaker->Stop();
}

void VideoPlayer::OnEnable() {
    Drawable::OnEnable();
    // One that is added in code has no clip yet.
    if (playOnWake && clip) Play();
}

void VideoPlayer::OnDisable() {
    Drawable::OnDisable();
    Stop();
    m_decoder.reset();
    // A fresh vector gives the memory back, which clear() would not do.
    m_pixels = std::vector<uint8_t>();
}

void VideoPlayer::OnFrame() {
    try {
        if (IsPlaying()) {
            Advance();
        } else if (!IsPrepared() && (m_wantsToPrepare || m_wantsToPlay)) {
            Open();
            if (m_wantsToPlay) Begin();
        }
        m_wantsToPrepare = false;
        // Tested after Advance, since a handler of onEnded may have changed the clip. A clip that
        // is prepared but has not played has frame -1 and shows nothing.
        if (!IsPrepared() || m_frame < 0) return;
        m_decoder->Seek(m_frame);
    } catch (const VideoError& error) {
        return Fail(error.what());
    }
    if (!image) return;
    UpdateTexture();
    image->texture = m_texture;
}

void VideoPlayer::Open() {
    if (!clip) throw VideoError("there is no clip");
    std::optional<std::string> file = Files::Read(clip->path);
    if (!file) throw VideoError(clip->path + " cannot be read");

    m_decoder = std::make_unique<TheoraDecoder>(*file);
    m_decoder->Seek(0);
    m_preparedClip = clip;
    m_texture = std::make_shared<Texture>(m_decoder->Width(), m_decoder->Height());
    m_frame = m_frameOnTexture = -1;
    // The decoder has its own copy of the packets, so the file can be moved on to the sound.
    OpenSound(std::move(*file));
}

void VideoPlayer::OpenSound(std::string file) {
    if (!m_speaker) m_speaker = Owner().Add<AudioSource>();
    // The speaker is given a plain pointer to the sound, so it has to stop before the next line
    // frees the old one.
    m_speaker->Stop();
    m_sound = AudioClip::FromVorbis(std::move(file));
    m_speaker->clip = m_sound.get();
}

void VideoPlayer::Begin() {
    m_time = 0;
    m_frame = 0;
    m_speaker->mute = mute;
    m_speaker->group = group;
    if (m_sound) m_speaker->Play();
}

void VideoPlayer::Advance() {
    m_speaker->mute = mute;
    m_time += Clock::RealDelta();
    const int frame = FloorToInt(m_time * m_decoder->FramesPerSecond());
    m_frame = std::min(frame, m_decoder->FrameCount() - 1);
    // The end comes when the clock passes the last frame. With 100 frames at 25 a second, 3.99 s
    // gives frame 99 and goes on; 4 s gives 100, is held at 99 and ends the clip.
    if (frame == m_frame) return;

    if (loop) {
        Begin();
    } else {
        m_wantsToPlay = false;
    }
    // Raised last, so that a handler can call Play: with m_wantsToPlay still set, Play would
    // return at once.
    onEnded.Raise();
}

void VideoPlayer::Fail(const std::string& reason) {
    Stop();
    m_decoder.reset();
    // The exception skipped the line in OnFrame that clears this. Left set, it would open the
    // broken clip again in the next frame.
    m_wantsToPrepare = false;
    m_failed = true;
    Log::Error("{}: the video cannot be played: {}", LogName(), reason);
    onError.Raise(reason);
}

void VideoPlayer::UpdateTexture() {
    // Saves the conversion while the frame stays the same, as after the end or when the game runs
    // faster than the video.
    if (m_frameOnTexture == m_decoder->Frame()) return;
    m_decoder->ReadPixels(m_pixels);
    m_texture->Update(m_pixels);
    m_frameOnTexture = m_decoder->Frame();
}

void VideoPlayer::Draw(Painter& painter) {
    if (image || !IsPrepared() || m_frame < 0) return;
    UpdateTexture();
    const Vec2 screen = painter.PictureSize();
    const Vec2 picture(m_texture->Width(), m_texture->Height());
    // The larger scale fills the screen and lets the rest hang over. A 640 x 360 picture on a 1080
    // x 1920 screen grows by 5.33 to 3413 x 1920 and loses its sides.
    const Vec2 size = picture * std::max(screen.x / picture.x, screen.y / picture.y);
    painter.SetScreenTransform(Mat4(1));
    painter.DrawRect({.texture = m_texture.get(), .blend = alpha < 1 ? BlendMode::Alpha : BlendMode::Opaque},
                     Rect::FromCorners((screen - size) / 2.0f, (screen + size) / 2.0f), kWhite.WithAlpha(alpha));
}

}  // namespace vmag
