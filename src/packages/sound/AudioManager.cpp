/*
 * Creates a pool of audio sources on waking and lends them out by a rotating index. A paused
 * source counts as taken until PauseAudio resumes it or a scene change frees it. Disabling audio
 * only mutes the pool, so sounds run on unheard and keep their sources.
 */
#include "packages/sound/AudioManager.h"

#include "engine/content/Scenes.h"
#include "packages/sound/AudioUtils.h"
#include "packages/sound/SceneInstance.h"

namespace vmag {

REGISTER_TYPE(AudioManager);

void AudioManager::Describe(Type<AudioManager>& type) {
    type.Field("m_numAudioSources", &AudioManager::m_numAudioSources);
    type.Field("m_isAudioEnabled", &AudioManager::m_isAudioEnabled);
    type.Property("playingCount", &AudioManager::PlayingCount);
    type.Operation("SetAudioEnabled", &AudioManager::SetAudioEnabled);
    type.Operation("PauseAudio", &AudioManager::PauseAudio);
    type.Operation("FadeInSound", &AudioManager::FadeInSound);
    type.Operation("FadeOutSound", &AudioManager::FadeOutSound);
    type.Rule(&AudioManager::CheckPoolSize);
}

void AudioManager::CheckPoolSize(Problems& problems) const {
    if (m_numAudioSources < 1 || m_numAudioSources > 50) problems.push_back("m_numAudioSources must be within 1..50");
}

Ref<AudioManager> AudioManager::Instance() {
    return SceneInstance<AudioManager>();
}

void AudioManager::OnWake() {
    // Has to come first, so that a surplus manager neither builds a pool nor subscribes to scene
    // changes.
    if (Instance() != this) return Destroy(Owner());
    for (int i = 0; i < m_numAudioSources; ++i) {
        auto& source = CreateObject(fmt::format("AudioSource{}", i), Owner()).Add<AudioSource>();
        // SetAudioEnabled does nothing when the value is unchanged, so sources made while audio is
        // off must start out muted.
        source.mute = !m_isAudioEnabled;
        m_audioSources.emplace_back(source);
    }
    Scenes::OnChanging().Subscribe(this, &AudioManager::FreePausedSources);
}

OwnedAudioSource* AudioManager::GetAudioSource() {
    // Makes one round at most: with 32 sources and the index at 31, a busy source leads on to 0.
    // The index stays on the source it lends, and the next call steps past it if it is playing by
    // then. When all are taken the result is null, which callers must check.
    for (int tried = 0; tried < Count(m_audioSources); ++tried) {
        OwnedAudioSource& source = m_audioSources[m_audioSourceIndex];
        if (!source.IsPlaying() && !source.IsPaused) {
            // Ends the claims of earlier borrowers before the source goes to a new one.
            source.RemoveAllOwnership();
            return &source;
        }
        m_audioSourceIndex = (m_audioSourceIndex + 1) % Count(m_audioSources);
    }
    return nullptr;
}

void AudioManager::FadeInSound(Ref<AudioSource> source, float fadeTime) {
    Start(AudioUtils::FadeIn(source, fadeTime));
}

void AudioManager::FadeOutSound(Ref<AudioSource> source, float fadeTime) {
    Start(AudioUtils::FadeOut(source, fadeTime));
}

void AudioManager::SetAudioEnabled(bool enabled) {
    if (std::exchange(m_isAudioEnabled, enabled) == enabled) return;
    for (OwnedAudioSource& source : m_audioSources) source.Source()->mute = !enabled;
}

void AudioManager::PauseAudio(bool paused) {
    for (OwnedAudioSource& source : m_audioSources) {
        if (paused && source.IsPlaying()) {
            // The flag keeps GetAudioSource from lending a source that is merely silent for now.
            // It also limits resuming to the sources that were paused here.
            source.IsPaused = true;
            source.Source()->Pause();
        } else if (!paused && source.IsPaused) {
            source.IsPaused = false;
            source.Source()->Resume();
        }
    }
    // Raised after the whole pool has been switched, and also when no source changed.
    OnAudioPaused.Raise(paused);
}

// Whoever paused them has gone with the scene and will not resume them.
void AudioManager::FreePausedSources() {
    for (OwnedAudioSource& source : m_audioSources) {
        // Clearing the flag lets the source be lent again.
        if (std::exchange(source.IsPaused, false)) source.Source()->Stop();
    }
}

int AudioManager::PlayingCount() const {
    return static_cast<int>(std::ranges::count_if(m_audioSources, &OwnedAudioSource::IsPlaying));
}

}  // namespace vmag
