#pragma once

#include "engine/core/Routine.h"

namespace vmag {

class AudioSource;

// Linear volume ramps in game time. One whose source stops playing jumps to its end.
namespace AudioUtils {

// Starts the source, and raises it from silence to the volume it has now.
Routine FadeIn(Ref<AudioSource> source, float fadeTime);
// Lowers the source to silence, and stops it.
Routine FadeOut(Ref<AudioSource> source, float fadeTime);
Routine FadeTo(Ref<AudioSource> source, float volume, float fadeTime);

}  // namespace AudioUtils
}  // namespace vmag
