#pragma once

#include "packages/sound/MusicPlayer.h"
#include "packages/sound/SoundTrigger.h"

namespace vmag {

// A trigger that hands music to the music player.
class MusicTrigger : public SoundTrigger {
public:
    // Of the new track, and of the one playing now.
    float m_fadeInTime = 0;
    float m_fadeOutTime = 0;
    bool m_crossfade = false;

    static void Describe(Type<MusicTrigger>& type);

protected:
    Ref<MusicPlayer> m_player;

private:
    void HandleEnable() override;
};

class MusicCueTrigger : public MusicTrigger {
public:
    Ref<MusicCue> m_music;
    MusicPlayer::PlayBehaviour m_playBehaviour = MusicPlayer::PlayBehaviour::ReplacePlaylist;

    void Stop() override;

    static void Describe(Type<MusicCueTrigger>& type);

private:
    void PlayInternal() override;
};

class MusicPlaylistTrigger : public MusicTrigger {
public:
    Ref<MusicPlaylist> m_playlist;

    // With the playlist's fade-out time, not the trigger's.
    void Stop() override;

    static void Describe(Type<MusicPlaylistTrigger>& type);

private:
    void PlayInternal() override;
};

// Changes track or stops the music when its object starts or is destroyed.
class MusicPlayerController : public Component {
public:
    enum class MusicPlayerChange { None, StopPlayback, PlayNextTrack, PlayPreviousTrack };

    MusicPlayerChange m_changeOnStart = MusicPlayerChange::None;
    MusicPlayerChange m_changeWhenDestroyed = MusicPlayerChange::None;
    float m_fadeOutTime = 0;

    static void Describe(Type<MusicPlayerController>& type);

private:
    void OnStart() override;
    void OnDestroy() override { Apply(m_changeWhenDestroyed); }
    void Apply(MusicPlayerChange change);

    Ref<MusicPlayer> m_player;
};

}  // namespace vmag
