/*
 * Stops a routine through its optional handle, and only logs a warning when there is none.
 */
#include "packages/sound/IAudioSourceProvider.h"

#include "engine/core/Log.h"

namespace vmag {

void IAudioSourceProvider::StopRoutine(const IRoutineHandle& handle) {
    if (!handle) return Log::Warning("Trying to stop a null coroutine");
    handle->Stop();
}

}  // namespace vmag
