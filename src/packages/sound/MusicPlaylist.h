#pragma once

#include "packages/sound/SoundClip.h"

namespace vmag {

// A track for the music player.
class MusicCue : public SoundClip {
public:
    float m_volume = 1;
    Ref<AudioMixerGroup> m_audioMixerGroup;
    int m_firstPlaySampleCountStartPoint = 0;
    // Later plays start at one of these samples, or at the beginning when there is none.
    std::vector<int> m_possibleSampleCountStartPoints;
    int PlayCount = 0;

    int PickStartSample() const;

    static void Describe(Type<MusicCue>& type);
};

// Tracks, and how one leads to the next.
class MusicPlaylist : public Asset {
public:
    enum class PlayOrder { Sequential, Shuffled };
    enum class LoopType { None, LoopCue, LoopPlaylist };
    // With SynchroniseClips the next track goes on from the playback time of the last.
    enum class TransitionType { NewClipFromBeginning, SynchroniseClips };
    static constexpr int kNextTrack = -1;

    float m_fadeInTime = 3;
    float m_fadeOutTime = 3;
    // Both fades run at once, instead of one after the other.
    bool m_crossfade = true;
    PlayOrder m_playOrder = PlayOrder::Sequential;
    LoopType m_loopType = LoopType::None;
    TransitionType m_transitionType = TransitionType::NewClipFromBeginning;
    std::vector<Ref<MusicCue>> m_tracks;
    // A position in the tracks, or in their shuffled order.
    int CurrentTrackIndex = -1;

    void ResetState();
    void CreateTrackOrder();
    void ReShuffle();
    // Moves to a position, or to the next by the loop rule, and gives the track there if any.
    Ref<MusicCue> GetClip(int index = kNextTrack);
    bool ContainsSameTracks(const MusicPlaylist& playlist) const;

    static void Describe(Type<MusicPlaylist>& type);

private:
    int NextPosition() const;

    std::vector<int> m_order;
};

}  // namespace vmag
