#pragma once

#include <optional>

#include "engine/core/Routine.h"

namespace vmag {

class OwnedAudioSource;

using EngineRoutineHandle = RoutineHandle;
// A routine that a provider has started, or none.
using IRoutineHandle = std::optional<EngineRoutineHandle>;

// A component that lends sounds their sources and runs their fades and replays, which so outlive whoever asked for
// them.
class IAudioSourceProvider {
public:
    virtual ~IAudioSourceProvider() = default;

    // Null when no source is free.
    virtual OwnedAudioSource* GetAudioSource() = 0;
    virtual IRoutineHandle StartRoutine(Routine routine) = 0;
    void StopRoutine(const IRoutineHandle& handle);
};

}  // namespace vmag
