#pragma once

#include "packages/sound/MusicPlaylist.h"

namespace vmag {

// Plays music on two sources that swap roles at each change of track, so that one can fade into the other.
// They become its object's last two children. A second player destroys its own object.
class MusicPlayer : public Component {
public:
    enum class PlayBehaviour { AddToPlaylistStart, AddToPlaylistEnd, ReplacePlaylist };

    bool m_isMusicEnabled = true;

    // None when the scene has no player.
    static Ref<MusicPlayer> Instance();

    // All of these are false when there is no track to play. A cue that is playing already goes on.
    bool Play(Ref<MusicCue> cue, float fadeInTime, float fadeOutTime, bool crossfade,
              PlayBehaviour behaviour = PlayBehaviour::ReplacePlaylist);
    bool Play(Ref<MusicPlaylist> playlist, float fadeInTime, float fadeOutTime, bool crossfade);
    bool PlayTrack(int index);
    bool PlayNextTrack() { return PlayTrack(m_playlist.CurrentTrackIndex + 1); }
    // From the first track this moves on by the loop rule instead.
    bool PlayPreviousTrack() { return PlayTrack(m_playlist.CurrentTrackIndex - 1); }

    void StopPlayback(float fadeOutTime);
    void PauseMusic(bool paused);
    void SetMusicEnabled(bool enabled);
    void SetCurrentPlaybackTime(float time);

    bool IsPlaying() const { return m_source && m_source->IsPlaying(); }
    Ref<AudioSource> CurrentMusicSource() const { return m_source; }
    bool IsPlayingSameTracks(const MusicPlaylist& playlist) const { return m_playlist.ContainsSameTracks(playlist); }
    bool IsCurrentlyPlayingClip(Ref<AudioClip> clip) const { return m_source && m_source->clip == clip; }

    static void Describe(Type<MusicPlayer>& type);

private:
    void OnWake() override;

    void AddToPlaylist(Ref<MusicCue> cue, PlayBehaviour behaviour);
    void SetFades(float fadeInTime, float fadeOutTime, bool crossfade);
    bool SetupNextTrack(int index = MusicPlaylist::kNextTrack, bool isNewPlaylist = false);
    Ref<AudioSource> CreateAudioSource();
    void StartCrossfade(float fadeInTime, float fadeOutTime, bool crossfade);
    void CancelStop(float volume, float fadeInTime);
    void StopFading();
    void ScheduleNextTrack();
    Routine Crossfade(float fadeInTime, float fadeOutTime, bool crossfade);
    Routine EndTrack(float delay);
    std::string CurrentClipName() const;

    MusicPlaylist m_playlist;
    Ref<AudioSource> m_source;
    Ref<AudioSource> m_fadingOutSource;
    RoutineHandle m_crossfadeRoutine;
    RoutineHandle m_fadeInRoutine;
    RoutineHandle m_fadeOutRoutine;
    RoutineHandle m_endTrackRoutine;
    // The fade-out of the current track that StopPlayback began.
    RoutineHandle m_stopRoutine;
};

}  // namespace vmag
