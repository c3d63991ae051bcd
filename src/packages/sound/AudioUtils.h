#pragma once

#include "engine/core/Routine.h"

namespace vmag {

class AudioSource;

// Linear volume ramps. One whose source stops playing jumps to its end.
namespace AudioUtils {

enum class FadeClock { Game, Real };

// Starts the source, and raises it from silence to the volume it has now.
Routine FadeIn(Ref<AudioSource> source, float fadeTime, FadeClock clock = FadeClock::Game);
// Lowers the source to silence, and stops it.
Routine FadeOut(Ref<AudioSource> source, float fadeTime, FadeClock clock = FadeClock::Game);
Routine FadeTo(Ref<AudioSource> source, float volume, float fadeTime, FadeClock clock = FadeClock::Game);

}  // namespace AudioUtils
}  // namespace vmag
