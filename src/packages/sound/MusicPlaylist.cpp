/*
 * Decides which track comes next and at which sample it starts. GetClip moves CurrentTrackIndex,
 * either to a given position or by the loop rule in NextPosition, and in shuffled play looks that
 * position up in m_order. That order holds each track number once, so a pass through it repeats
 * none. ResetState goes back to before the first track and draws a new order.
 */
#include "packages/sound/MusicPlaylist.h"

#include <numeric>

#include "packages/sound/SoundProperties.h"

namespace vmag {

REGISTER_TYPE(MusicCue);
REGISTER_TYPE(MusicPlaylist);

void MusicCue::Describe(Type<MusicCue>& type) {
    type.Base<SoundClip>();
    type.Field("m_volume", &MusicCue::m_volume);
    type.Field("m_audioMixerGroup", &MusicCue::m_audioMixerGroup).Required();
    type.Field("m_firstPlaySampleCountStartPoint", &MusicCue::m_firstPlaySampleCountStartPoint);
    type.Field("m_possibleSampleCountStartPoints", &MusicCue::m_possibleSampleCountStartPoints);
    type.State("PlayCount", &MusicCue::PlayCount);
}

int MusicCue::PickStartSample() const {
    if (PlayCount == 0) return m_firstPlaySampleCountStartPoint;
    const std::vector<int>& points = m_possibleSampleCountStartPoints;
    // The upper end of an integer Range is left out, so 3 points give an index from 0 to 2.
    return points.empty() ? 0 : points[SoundRandom().Range(0, Count(points))];
}

void MusicPlaylist::Describe(Type<MusicPlaylist>& type) {
    type.Field("m_fadeInTime", &MusicPlaylist::m_fadeInTime);
    type.Field("m_fadeOutTime", &MusicPlaylist::m_fadeOutTime);
    type.Field("m_crossfade", &MusicPlaylist::m_crossfade);
    type.Field("m_playOrder", &MusicPlaylist::m_playOrder);
    type.Field("m_loopType", &MusicPlaylist::m_loopType);
    type.Field("m_transitionType", &MusicPlaylist::m_transitionType);
    type.Field("m_tracks", &MusicPlaylist::m_tracks);
    type.State("CurrentTrackIndex", &MusicPlaylist::CurrentTrackIndex);
}

void MusicPlaylist::ResetState() {
    // One before the first track, so that the next position is 0.
    CurrentTrackIndex = -1;
    CreateTrackOrder();
    ReShuffle();
}

void MusicPlaylist::CreateTrackOrder() {
    m_order.resize(m_tracks.size());
    std::iota(m_order.begin(), m_order.end(), 0);
}

void MusicPlaylist::ReShuffle() {
    if (m_playOrder != PlayOrder::Shuffled) return;
    // An order not yet built would leave nothing to shuffle.
    if (m_order.empty()) CreateTrackOrder();
    SoundRandom().Shuffle(m_order);
}

Ref<MusicCue> MusicPlaylist::GetClip(int index) {
    CurrentTrackIndex = index == kNextTrack ? NextPosition() : index;
    // The position stays where it was moved to even when no track is there. This is how a playlist
    // without a loop comes to its end.
    if (!HasIndex(m_tracks, CurrentTrackIndex)) return {};
    if (m_playOrder == PlayOrder::Sequential) return m_tracks[CurrentTrackIndex];
    // The order is drawn on first use, and again when tracks have been added.
    if (m_order.size() != m_tracks.size()) {
        CreateTrackOrder();
        ReShuffle();
    }
    return m_tracks[m_order[CurrentTrackIndex]];
}

// With 3 tracks and the position at 2, LoopPlaylist gives 3 % 3 = 0, while None gives 3, where
// there is no track. The test for an empty list avoids a division by zero.
int MusicPlaylist::NextPosition() const {
    if (m_loopType == LoopType::LoopCue) return CurrentTrackIndex == -1 ? 0 : CurrentTrackIndex;
    const int next = CurrentTrackIndex + 1;
    return m_loopType == LoopType::LoopPlaylist && !m_tracks.empty() ? next % Count(m_tracks) : next;
}

// Order does not matter: A, B, C matches C, A, B.
bool MusicPlaylist::ContainsSameTracks(const MusicPlaylist& playlist) const {
    return m_tracks.size() == playlist.m_tracks.size() &&
           std::ranges::all_of(playlist.m_tracks, [this](const auto& track) { return Contains(m_tracks, track); });
}

}  // namespace vmag
