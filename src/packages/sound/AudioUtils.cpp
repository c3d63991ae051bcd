/*
 * Fades volumes frame by frame. FadeIn and FadeOut both rest on FadeTo, which ends quietly if the
 * source disappears.
 */
#include "packages/sound/AudioUtils.h"

#include "engine/audio/AudioSource.h"

namespace vmag::AudioUtils {

Routine FadeIn(Ref<AudioSource> source, float fadeTime, FadeClock clock) {
    if (!source) co_return;
    // The present volume becomes the target and is zeroed before Play, so the sound does not start
    // with a loud frame.
    const float target = std::exchange(source->volume, 0.f);
    source->Play();
    co_await FadeTo(source, target, fadeTime, clock);
}

Routine FadeOut(Ref<AudioSource> source, float fadeTime, FadeClock clock) {
    co_await FadeTo(source, 0, fadeTime, clock);
    // Checked again, because the source may have gone during the fade.
    if (source) source->Stop();
}

Routine FadeTo(Ref<AudioSource> source, float volume, float fadeTime, FadeClock clock) {
    if (!source) co_return;
    const auto delta = [clock] { return clock == FadeClock::Real ? Clock::RealDelta() : Clock::Delta(); };
    const float start = source->volume;
    for (float remaining = fadeTime; remaining > 0 && source->IsPlaying(); remaining -= delta()) {
        // Fading from 1 to 0 over 2 seconds, 0.5 seconds in, 1.5 remain: the share is 0.75 and so
        // is the volume.
        source->volume = Lerp(volume, start, remaining / fadeTime);
        co_await NextFrame();
        if (!source) co_return;
    }
    // Lands on the exact target, at once if the fade time is zero or the source is not playing.
    source->volume = volume;
}

}  // namespace vmag::AudioUtils
