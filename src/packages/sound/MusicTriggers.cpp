/*
 * Connects objects in the scene to the music player. The triggers look the player up when enabled,
 * then pass their music and fade times on to it when they play or stop. The controller needs no
 * music of its own: it applies one change at its start and another at its destruction. Where the
 * scene has no player, none of them changes the music.
 */
#include "packages/sound/MusicTriggers.h"

namespace vmag {

REGISTER_TYPE(MusicCueTrigger);
REGISTER_TYPE(MusicPlaylistTrigger);
REGISTER_TYPE(MusicPlayerController);

void MusicTrigger::Describe(Type<MusicTrigger>& type) {
    type.Base<SoundTrigger>();
    type.Field("m_fadeInTime", &MusicTrigger::m_fadeInTime);
    type.Field("m_fadeOutTime", &MusicTrigger::m_fadeOutTime);
    type.Field("m_crossfade", &MusicTrigger::m_crossfade);
}

void MusicTrigger::HandleEnable() {
    m_player = MusicPlayer::Instance();
    // The player and the routine runner are both set before the base class handles the enabling,
    // so it finds them ready.
    m_routineRunner = m_player;
    SoundTrigger::HandleEnable();
}

void MusicCueTrigger::Describe(Type<MusicCueTrigger>& type) {
    type.Base<MusicTrigger>();
    type.Field("m_music", &MusicCueTrigger::m_music).Required();
    type.Field("m_playBehaviour", &MusicCueTrigger::m_playBehaviour);
}

void MusicCueTrigger::PlayInternal() {
    if (m_player) m_player->Play(m_music, m_fadeInTime, m_fadeOutTime, m_crossfade, m_playBehaviour);
}

// Stops whatever the player has on, even if another trigger started it.
void MusicCueTrigger::Stop() {
    if (m_player) m_player->StopPlayback(m_fadeOutTime);
}

void MusicPlaylistTrigger::Describe(Type<MusicPlaylistTrigger>& type) {
    type.Base<MusicTrigger>();
    type.Field("m_playlist", &MusicPlaylistTrigger::m_playlist).Required();
}

void MusicPlaylistTrigger::PlayInternal() {
    if (m_player) m_player->Play(m_playlist, m_fadeInTime, m_fadeOutTime, m_crossfade);
}

void MusicPlaylistTrigger::Stop() {
    // The fade-out time comes from the playlist, so without one nothing is stopped.
    if (m_player && m_playlist) m_player->StopPlayback(m_playlist->m_fadeOutTime);
}

void MusicPlayerController::Describe(Type<MusicPlayerController>& type) {
    type.Field("m_changeOnStart", &MusicPlayerController::m_changeOnStart);
    type.Field("m_changeWhenDestroyed", &MusicPlayerController::m_changeWhenDestroyed);
    type.Field("m_fadeOutTime", &MusicPlayerController::m_fadeOutTime);
}

void MusicPlayerController::OnStart() {
    // Kept for OnDestroy, which does no lookup of its own. An object destroyed before it started
    // has no player here and changes nothing.
    m_player = MusicPlayer::Instance();
    Apply(m_changeOnStart);
}

// The fade-out time applies only to stopping; a change of track uses the fades stored in the
// player. None matches no case.
void MusicPlayerController::Apply(MusicPlayerChange change) {
    if (!m_player) return;
    if (change == MusicPlayerChange::StopPlayback) m_player->StopPlayback(m_fadeOutTime);
    if (change == MusicPlayerChange::PlayNextTrack) m_player->PlayNextTrack();
    if (change == MusicPlayerChange::PlayPreviousTrack) m_player->PlayPreviousTrack();
}

}  // namespace vmag
