/*
 * Plays music by preparing the next track on the idle source, swapping it with the current one and
 * fading between the two. A request goes through SetupNextTrack and then StartCrossfade, whose
 * routine fades the old source out and the new one in, and schedules EndTrack to ask for the track
 * after that. The player's own playlist holds the tracks, the position and the fade times that
 * automatic changes use. The routine handles are shared by all of this, so a track change or a
 * stop first ends the routines left from before, or two fades would drive one source.
 */
#include "packages/sound/MusicPlayer.h"

#include "packages/sound/AudioUtils.h"
#include "packages/sound/SceneInstance.h"

namespace vmag {

using LoopType = MusicPlaylist::LoopType;
using TransitionType = MusicPlaylist::TransitionType;

// In game time, a card screen at the start of a level would hold both tracks sounding at once.
constexpr auto kFadeClock = AudioUtils::FadeClock::Real;

REGISTER_TYPE(MusicPlayer);

void MusicPlayer::Describe(Type<MusicPlayer>& type) {
    type.Field("m_isMusicEnabled", &MusicPlayer::m_isMusicEnabled);
    type.State("m_source", &MusicPlayer::m_source);
    type.State("m_fadingOutSource", &MusicPlayer::m_fadingOutSource);
    type.Property("IsPlaying", &MusicPlayer::IsPlaying);
    type.Property("clip", &MusicPlayer::CurrentClipName);
    type.Operation("PlayTrack", &MusicPlayer::PlayTrack);
    type.Operation("PlayNextTrack", &MusicPlayer::PlayNextTrack);
    type.Operation("PlayPreviousTrack", &MusicPlayer::PlayPreviousTrack);
    type.Operation("StopPlayback", &MusicPlayer::StopPlayback);
    type.Operation("PauseMusic", &MusicPlayer::PauseMusic);
    type.Operation("SetMusicEnabled", &MusicPlayer::SetMusicEnabled);
    type.Operation("SetCurrentPlaybackTime", &MusicPlayer::SetCurrentPlaybackTime);
}

Ref<MusicPlayer> MusicPlayer::Instance() {
    return SceneInstance<MusicPlayer>();
}

void MusicPlayer::OnWake() {
    if (Instance() != this) return Destroy(Owner());
    // Until a play replaces these settings, changes of track have no fade and added tracks go
    // round in a loop.
    SetFades(0, 0, true);
    m_playlist.m_loopType = LoopType::LoopPlaylist;
}

bool MusicPlayer::Play(Ref<MusicCue> cue, float fadeInTime, float fadeOutTime, bool crossfade,
                       PlayBehaviour behaviour) {
    if (!cue) return false;
    AddToPlaylist(cue, behaviour);
    if (behaviour == PlayBehaviour::ReplacePlaylist) SetFades(fadeInTime, fadeOutTime, crossfade);

    if (IsPlaying() && IsCurrentlyPlayingClip(cue->m_audioClip)) {
        // AddToPlaylist left the position at -1 for a cue that does not loop. The track already
        // sounding is number 0, so the next must be 1, past the end. From -1 the cue would be
        // played a second time.
        if (behaviour == PlayBehaviour::ReplacePlaylist) m_playlist.CurrentTrackIndex = 0;
        // The clip still sounds but is being faded out by StopPlayback, so the stop is taken back
        // instead of starting the track again.
        if (m_stopRoutine.IsRunning()) CancelStop(cue->m_volume, fadeInTime);
        return true;
    }
    if (!SetupNextTrack()) return false;
    StartCrossfade(fadeInTime, fadeOutTime, crossfade);
    return true;
}

// Copies the playlist's settings, so that moving through the tracks leaves the position in the
// asset alone. The fades passed in serve only this first change; the playlist's own are stored for
// the later ones.
bool MusicPlayer::Play(Ref<MusicPlaylist> playlist, float fadeInTime, float fadeOutTime, bool crossfade) {
    if (!playlist) return false;
    m_playlist.m_tracks = playlist->m_tracks;
    m_playlist.m_playOrder = playlist->m_playOrder;
    m_playlist.m_loopType = playlist->m_loopType;
    m_playlist.m_transitionType = playlist->m_transitionType;
    SetFades(playlist->m_fadeInTime, playlist->m_fadeOutTime, playlist->m_crossfade);
    // Must follow the copying, because the order is built from the new tracks and play order.
    m_playlist.ResetState();

    if (!SetupNextTrack(MusicPlaylist::kNextTrack, /*isNewPlaylist=*/true)) return false;
    StartCrossfade(fadeInTime, fadeOutTime, crossfade);
    return true;
}

bool MusicPlayer::PlayTrack(int index) {
    if (!SetupNextTrack(index)) return false;
    StartCrossfade(m_playlist.m_fadeInTime, m_playlist.m_fadeOutTime, m_playlist.m_crossfade);
    return true;
}

// Fades both sources, as a crossfade may be halfway. StopFading also ends the wait for the end of
// the track, so no next track starts after the stop.
void MusicPlayer::StopPlayback(float fadeOutTime) {
    StopFading();
    m_stopRoutine = Start(AudioUtils::FadeOut(m_source, fadeOutTime, kFadeClock));
    m_fadeOutRoutine = Start(AudioUtils::FadeOut(m_fadingOutSource, fadeOutTime, kFadeClock));
}

void MusicPlayer::PauseMusic(bool paused) {
    for (const auto& source : {m_source, m_fadingOutSource}) {
        if (source) paused ? source->Pause() : source->Resume();
    }
}

// Muting leaves the tracks running, so the music has moved on when it is heard again. Sources made
// later take the flag in CreateAudioSource.
void MusicPlayer::SetMusicEnabled(bool enabled) {
    if (std::exchange(m_isMusicEnabled, enabled) == enabled) return;
    for (const auto& source : {m_source, m_fadingOutSource}) {
        if (source) source->mute = !enabled;
    }
}

void MusicPlayer::SetCurrentPlaybackTime(float time) {
    if (m_source) m_source->SetTime(time);
}

void MusicPlayer::AddToPlaylist(Ref<MusicCue> cue, PlayBehaviour behaviour) {
    std::vector<Ref<MusicCue>>& tracks = m_playlist.m_tracks;
    if (behaviour != PlayBehaviour::ReplacePlaylist) {
        tracks.insert(behaviour == PlayBehaviour::AddToPlaylistStart ? tracks.begin() : tracks.end(), cue);
        return;
    }
    tracks = {cue};
    // Sequential play reads the tracks directly, so a shuffled order left from an earlier playlist
    // has no effect.
    m_playlist.m_playOrder = MusicPlaylist::PlayOrder::Sequential;
    m_playlist.m_loopType = cue->m_loop ? LoopType::LoopCue : LoopType::None;
    m_playlist.m_transitionType = TransitionType::NewClipFromBeginning;
    // From -1 the next position is 0, and the one after is 1, past the only track, which ends the
    // music. A looping cue stays at 0.
    m_playlist.CurrentTrackIndex = cue->m_loop ? 0 : -1;
}

void MusicPlayer::SetFades(float fadeInTime, float fadeOutTime, bool crossfade) {
    m_playlist.m_fadeInTime = fadeInTime;
    m_playlist.m_fadeOutTime = fadeOutTime;
    m_playlist.m_crossfade = crossfade;
}

// On failure the sources are untouched and the current track plays on, though GetClip may have
// moved the position already. An index past the end is refused before that: with 3 tracks, 3
// leaves the position as it was. kNextTrack passes the test, being negative.
bool MusicPlayer::SetupNextTrack(int index, bool isNewPlaylist) {
    if (index >= Count(m_playlist.m_tracks)) return false;
    const Ref<MusicCue> cue = m_playlist.GetClip(index);
    if (!cue || !cue->m_audioClip) return false;

    if (!m_source) {
        m_source = CreateAudioSource();
        m_fadingOutSource = CreateAudioSource();
    }
    // Read before the swap, since afterwards m_source is the other source, which is about to be
    // stopped.
    const float playbackTime = m_source->Time();
    std::swap(m_source, m_fadingOutSource);

    // This source may still be fading out from the change before last; that track is cut off here.
    m_source->Stop();
    m_source->clip = cue->m_audioClip;
    // FadeIn takes the volume it finds as its target, so this has to be set before the crossfade
    // starts.
    m_source->volume = cue->m_volume;
    m_source->group = cue->m_audioMixerGroup;
    m_source->loop = m_playlist.m_loopType == LoopType::LoopCue;
    if (!isNewPlaylist && m_playlist.m_transitionType == TransitionType::SynchroniseClips) {
        m_source->SetTime(playbackTime);
    } else {
        m_source->SetTimeSamples(cue->PickStartSample());
    }
    // Counted after the start sample is picked, because a count of 0 is what selects the start
    // point of the first play.
    ++cue->PlayCount;
    return true;
}

Ref<AudioSource> MusicPlayer::CreateAudioSource() {
    auto& source = CreateObject("MusicPlayerSource", Owner()).Add<AudioSource>();
    source.mute = !m_isMusicEnabled;
    source.priority = 0;
    return source;
}

void MusicPlayer::StartCrossfade(float fadeInTime, float fadeOutTime, bool crossfade) {
    StopFading();
    Restart(m_crossfadeRoutine, Crossfade(fadeInTime, fadeOutTime, crossfade));
}

// StopPlayback also ended the wait for the end of the track, so that is scheduled anew. The volume
// rises from wherever the fade-out had brought it.
void MusicPlayer::CancelStop(float volume, float fadeInTime) {
    m_stopRoutine.Stop();
    Restart(m_fadeInRoutine, AudioUtils::FadeTo(m_source, volume, fadeInTime, kFadeClock));
    ScheduleNextTrack();
}

// EndTrack gets here through PlayTrack and so stops its own routine. Nothing in EndTrack should
// follow that call.
void MusicPlayer::StopFading() {
    for (const auto& routine :
         {m_crossfadeRoutine, m_fadeOutRoutine, m_fadeInRoutine, m_endTrackRoutine, m_stopRoutine}) {
        routine.Stop();
    }
}

Routine MusicPlayer::Crossfade(float fadeInTime, float fadeOutTime, bool crossfade) {
    Restart(m_fadeOutRoutine, AudioUtils::FadeOut(m_fadingOutSource, fadeOutTime, kFadeClock));
    // Without a crossfade the new track stays silent and unstarted until the old one has faded
    // out. With a fade-out of 3 seconds it begins 3 seconds after the change.
    if (!crossfade) co_await m_fadeOutRoutine;
    Restart(m_fadeInRoutine, AudioUtils::FadeIn(m_source, fadeInTime, kFadeClock));
    ScheduleNextTrack();
}

// A looping cue repeats on its source and needs no successor. Otherwise the next change begins one
// fade-out before the end: a clip of 180 seconds, started at 60 with a fade-out of 3, waits 117
// seconds.
void MusicPlayer::ScheduleNextTrack() {
    if (m_playlist.m_loopType == LoopType::LoopCue) return;
    Restart(m_endTrackRoutine, EndTrack(m_source->clip->Length() - m_source->Time() - m_playlist.m_fadeOutTime));
}

// Counts game time while the track plays. The track itself runs in real time, and may come to its end first.
Routine MusicPlayer::EndTrack(float delay) {
    // A paused source is not playing either, so the pause has to be ruled out before the track
    // counts as finished.
    const auto hasRunOut = [this] { return !IsPlaying() && !m_source->IsPaused(); };
    do {
        co_await NextFrame();
        // Time spent paused is not counted, or the next track would cut in early after a long
        // pause.
        if (IsPlaying()) delay -= Clock::Delta();
    } while (delay > 0 && !hasRunOut());
    // After the last track of a playlist that does not loop there is no clip to set up, so this
    // changes nothing and the track plays out.
    PlayTrack(MusicPlaylist::kNextTrack);
}

std::string MusicPlayer::CurrentClipName() const {
    return m_source && m_source->clip ? m_source->clip->name : "";
}

}  // namespace vmag
