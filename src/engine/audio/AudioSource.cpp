/*
 * Keeps the voices of all sources moving and works out how each one sounds. Playing a clip begins
 * a voice and enters the source in g_sounding. Once a frame UpdateAll advances the voices of the
 * sources listed there, gathers copies of those past their delay, and gives them to the current
 * output. Playheads move here and not in the device, so playing goes on without an output. A
 * voice's id ties it to its channel: a new id means a new channel.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioOutput.h"
#include "engine/audio/SoundData.h"

namespace vmag {
namespace {

constexpr float kSpeedOfSound = 343;

Ref<AudioListener> g_listener;
// The sources that have voices.
std::vector<Ref<AudioSource>> g_sounding;

}  // namespace

REGISTER_TYPE(AudioListener);
REGISTER_TYPE(AudioSource);

Ref<AudioListener> AudioListener::Current() {
    return g_listener;
}

void AudioListener::OnEnable() {
    g_listener = this;
}

void AudioListener::OnDisable() {
    // A listener that goes must not clear another that was enabled after it.
    if (g_listener == this) g_listener = nullptr;
}

const FrameSystem AudioSource::s_update(Phase::Presentation, &AudioSource::UpdateAll, /*order=*/100);

void AudioSource::Describe(Type<AudioSource>& type) {
    type.Field("clip", &AudioSource::clip);
    // A source without a group would escape the player's mute switches.
    type.Field("group", &AudioSource::group).Required();
    type.Field("volume", &AudioSource::volume);
    type.Field("pitch", &AudioSource::pitch);
    type.Field("loop", &AudioSource::loop);
    type.Field("mute", &AudioSource::mute);
    type.Field("playOnWake", &AudioSource::playOnWake);
    type.Field("priority", &AudioSource::priority);
    type.Field("stereoPan", &AudioSource::stereoPan);
    type.Field("spatialBlend", &AudioSource::spatialBlend);
    type.Field("dopplerLevel", &AudioSource::dopplerLevel);
    type.Field("spread", &AudioSource::spread);
    type.Field("rolloff", &AudioSource::rolloff);
    type.Field("minDistance", &AudioSource::minDistance);
    type.Field("maxDistance", &AudioSource::maxDistance);
    type.Property("isPlaying", &AudioSource::IsPlaying);
    type.Property("time", &AudioSource::Time, &AudioSource::SetTime);
    type.Operation("Play", &AudioSource::Play);
    type.Operation("Stop", &AudioSource::Stop);
    type.Operation("Pause", &AudioSource::Pause);
    type.Operation("Resume", &AudioSource::Resume);
}

void AudioSource::OnEnable() {
    if (playOnWake) Play();
}

void AudioSource::PlayDelayed(float seconds) {
    // Taken before anything can fail, so a position set while stopped counts for one call only,
    // even if no voice begins.
    const int startSample = std::exchange(m_startSample, 0);
    m_voice = BeginVoice(clip);
    if (!m_voice) return;
    m_voice->delay = seconds;
    // A position past the end becomes the last frame.
    m_voice->frame = std::min(startSample, m_voice->data->frames - 1);
}

void AudioSource::PlayOneShot(Ref<AudioClip> sound, float volumeScale) {
    std::optional<Voice> voice = BeginVoice(sound);
    if (!voice) return;
    voice->volume = volumeScale;
    m_oneShots.push_back(std::move(*voice));
}

std::optional<Voice> AudioSource::BeginVoice(Ref<AudioClip> sound) {
    if (!sound || !IsActiveAndEnabled()) return std::nullopt;
    sound->Load();
    if (!sound->IsLoaded()) return std::nullopt;
    // The flag says whether the source is in g_sounding. Entering it twice would advance its
    // voices twice a frame.
    if (!std::exchange(m_sounding, true)) g_sounding.emplace_back(this);
    // A source that was moved while silent would otherwise start with a doppler jump.
    m_lastDistance.reset();
    Voice voice;
    voice.id = Voice::NextId();
    voice.data = sound->m_data;
    return voice;
}

void AudioSource::Stop() {
    m_voice.reset();
    m_oneShots.clear();
    m_startSample = 0;
}

void AudioSource::SetPaused(bool paused) {
    if (m_voice) m_voice->paused = paused;
    for (Voice& voice : m_oneShots) voice.paused = paused;
}

bool AudioSource::IsPlaying() const {
    // all_of is true for an empty list, so a source without one-shots depends on its main voice
    // alone.
    return (m_voice && !m_voice->paused) || !std::ranges::all_of(m_oneShots, &Voice::paused);
}

int AudioSource::SampleRate() const {
    // The voice comes first, as `clip` may have been changed while the old sound plays on.
    if (m_voice) return m_voice->data->rate;
    return clip ? clip->SampleRate() : 0;
}

float AudioSource::Time() const {
    return Ratio(static_cast<float>(TimeSamples()), static_cast<float>(SampleRate()));
}

void AudioSource::SetTime(float seconds) {
    // A float holds whole numbers exactly only up to 16777216, about 380 seconds at a rate of
    // 44100, so the product is made in double.
    SetTimeSamples(RoundToInt(static_cast<double>(seconds) * SampleRate()));
}

int AudioSource::TimeSamples() const {
    return m_voice ? TruncateToInt(m_voice->frame) : m_startSample;
}

void AudioSource::SetTimeSamples(int samples) {
    if (!m_voice) {
        m_startSample = std::max(samples, 0);
        return;
    }
    // A channel reads the playhead only when it is made. The new id makes the device open another
    // one at the new position, while the old one rings out.
    m_voice->id = Voice::NextId();
    m_voice->frame = Clamp(samples, 0, m_voice->data->frames - 1);
    m_voice->begun = false;
}

void AudioSource::UpdateAll() {
    static std::vector<Voice> heard;
    for (const auto& source : g_sounding) {
        if (source) source->Update(Clock::RealDelta(), heard);
    }
    // Comes after the updates, which set m_sounding. A source that was stopped and played again in
    // between is thus still listed once.
    std::erase_if(g_sounding, [](const Ref<AudioSource>& source) { return !source || !source->m_sounding; });
    // Called even with no voices, since a recording has to go on and channels have to ring out.
    if (AudioOutput* output = AudioOutput::Current()) output->Update(Clock::RealDelta(), heard);
    heard.clear();
}

void AudioSource::Update(float seconds, std::vector<Voice>& heard) {
    const VoiceMix mix = CurrentMix(seconds);
    const auto update = [&](Voice& voice) {
        // Advance covers the frame that has passed, so it comes before the voice is given its new
        // mix.
        voice.Advance(seconds);
        voice.mix = mix;
        voice.mix.gain *= voice.volume;
        // A voice that has just ended is still handed over once before it is removed, which tells
        // its channel to play out the tail.
        if (voice.delay <= 0) heard.push_back(voice);
    };
    if (m_voice) {
        // Copied each frame, so that changing `loop` works on a sound that is already playing.
        m_voice->loop = loop;
        update(*m_voice);
        if (m_voice->ended) m_voice.reset();
    }
    std::ranges::for_each(m_oneShots, update);
    std::erase_if(m_oneShots, std::mem_fn(&Voice::ended));
    m_sounding = m_voice || !m_oneShots.empty();
}

VoiceMix AudioSource::CurrentMix(float seconds) {
    const float gain = mute ? 0 : Clamp01(volume) * (group ? group->Gain() : 1);
    VoiceMix mix{gain, std::max(pitch, 0.f), Clamp(stereoPan, -1, 1), priority};
    if (spatialBlend > 0) PlaceInSpace(mix, seconds);
    return mix;
}

void AudioSource::PlaceInSpace(VoiceMix& mix, float seconds) {
    const Vec3 offset = Position() - (g_listener ? g_listener->Position() : kZero);
    const float distance = Length(offset);
    // 1 is straight to the listener's right, -1 to the left, and 0 in front or behind.
    const float side = glm::dot(Normalized(offset), g_listener ? g_listener->Owner().Right() : kRight);
    // Positive when the source moves away. The first frame has no earlier distance and compares
    // the present one with itself, which gives no shift.
    const float recession = Ratio(distance - m_lastDistance.value_or(distance), seconds) * dopplerLevel;
    m_lastDistance = distance;

    // The blend mixes the placed sound with the plain one: at 0.5, an attenuation of 0.2 scales
    // the gain by 0.6.
    mix.gain *= Lerp(1.f, Attenuation(distance), spatialBlend);
    mix.pan = Lerp(mix.pan, side * (1 - spread / 180), spatialBlend);
    // Moving away at 34.3 a second with a dopplerLevel of 1 gives 1 / 1.1, a pitch of about 0.91.
    // The clamp keeps the factor between 0.5 and 2.
    mix.pitch *= Lerp(1.f, 1 / Clamp(1 + recession / kSpeedOfSound, 0.5f, 2), spatialBlend);
}

float AudioSource::Attenuation(float distance) const {
    if (distance <= minDistance) return 1;
    if (distance >= maxDistance) return 0;
    // Here the distance lies strictly between the two limits, so the linear range is not empty.
    // With limits of 1 and 500, a distance of 4 gives 0.25 by the logarithmic rule and about 0.99
    // by the linear one.
    return rolloff == AudioRolloff::Linear ? InverseLerp(maxDistance, minDistance, distance) : minDistance / distance;
}

}  // namespace vmag
