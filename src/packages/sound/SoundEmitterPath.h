#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class AudioListener;
class SoundCueTrigger;

// Makes a sound come from a line: it keeps the trigger on or under its object as near the listener as the stretch
// between the two nearest waypoints allows.
class SoundEmitterPath : public Component {
public:
    std::vector<Vec3> Waypoints;
    // Says that the path is closed. It does not change where the sound goes.
    bool JoinWaypointEnds = false;

    static Vec3 ClosestPointOnLine(Vec3 vA, Vec3 vB, Vec3 vPoint);

    static void Describe(Type<SoundEmitterPath>& type);

private:
    void OnWake() override;
    void OnFrame() override;

    Ref<AudioListener> m_listener;
    Ref<SoundCueTrigger> m_trigger;
    std::vector<Vec3> m_sortedWaypoints;
};

}  // namespace vmag
