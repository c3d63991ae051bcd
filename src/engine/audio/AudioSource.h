#pragma once

#include <optional>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/Voice.h"
#include "engine/scene/Component.h"

namespace vmag {

// How a placed sound fades between its least and greatest distance.
enum class AudioRolloff { Logarithmic, Linear };

// Where placed sounds are heard from. Without one that is the origin.
class AudioListener : public Component {
public:
    // The one enabled last.
    static Ref<AudioListener> Current();

private:
    void OnEnable() override;
    void OnDisable() override;
};

// Plays clips, in real time. It plays only while active and enabled, and stops when it no longer is.
class AudioSource : public Component {
public:
    // What the next Play plays.
    Ref<AudioClip> clip;
    Ref<AudioMixerGroup> group;
    float volume = 1;
    // A pitch of 0 or less holds the sound still.
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    // Plays each time the source is enabled.
    bool playOnWake = false;
    // When too many sounds play at once, those with the lowest numbers are heard.
    int priority = 128;
    float stereoPan = 0;

    // From 0, heard alike everywhere, to 1, heard from the object's place. The fields below apply to that share.
    float spatialBlend = 0;
    float dopplerLevel = 1;
    // In degrees: 180 fills both speakers, 360 swaps them.
    float spread = 0;
    AudioRolloff rolloff = AudioRolloff::Logarithmic;
    float minDistance = 1;
    float maxDistance = 500;

    // Starts `clip` over: from the position set while the source was stopped, or else from the beginning.
    void Play() { PlayDelayed(0); }
    void PlayDelayed(float seconds);
    // Plays a clip once over whatever else the source is playing. None is ignored.
    void PlayOneShot(Ref<AudioClip> sound, float volumeScale = 1);
    // These three include the one-shots.
    void Stop();
    void Pause() { SetPaused(true); }
    void Resume() { SetPaused(false); }
    // True during a start delay too, and false while paused.
    bool IsPlaying() const;
    bool IsPaused() const { return m_voice && m_voice->paused; }

    // The playback position, in seconds and in samples.
    float Time() const;
    void SetTime(float seconds);
    int TimeSamples() const;
    void SetTimeSamples(int samples);

    static void Describe(Type<AudioSource>& type);

private:
    void OnEnable() override;
    void OnDisable() override { Stop(); }

    static void UpdateAll();
    static const FrameSystem s_update;

    std::optional<Voice> BeginVoice(Ref<AudioClip> sound);
    void SetPaused(bool paused);
    int SampleRate() const;
    void Update(float seconds, std::vector<Voice>& heard);
    VoiceMix CurrentMix(float seconds);
    void PlaceInSpace(VoiceMix& mix, float seconds);
    float Attenuation(float distance) const;

    std::optional<Voice> m_voice;
    std::vector<Voice> m_oneShots;
    int m_startSample = 0;
    std::optional<float> m_lastDistance;
    bool m_sounding = false;
};

}  // namespace vmag
