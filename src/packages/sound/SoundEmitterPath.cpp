/*
 * Moves a SoundCueTrigger each frame to the point nearest the listener on the stretch between the
 * two closest waypoints.
 */
#include "packages/sound/SoundEmitterPath.h"

#include "engine/audio/AudioSource.h"
#include "packages/sound/SoundCueTrigger.h"

namespace vmag {

REGISTER_TYPE(SoundEmitterPath);

void SoundEmitterPath::Describe(Type<SoundEmitterPath>& type) {
    type.Field("Waypoints", &SoundEmitterPath::Waypoints);
    type.Field("JoinWaypointEnds", &SoundEmitterPath::JoinWaypointEnds);
}

// Projects the point onto the line and clamps it to the ends. From (0,0,0) to (10,0,0), the point
// (4,3,0) gives (4,0,0), and (12,3,0) gives the far end.
Vec3 SoundEmitterPath::ClosestPointOnLine(Vec3 vA, Vec3 vB, Vec3 vPoint) {
    const Vec3 direction = Normalized(vB - vA);
    const float along = glm::dot(vPoint - vA, direction);
    if (along <= 0) return vA;
    return along >= Distance(vA, vB) ? vB : vA + direction * along;
}

void SoundEmitterPath::OnWake() {
    m_listener = Find<AudioListener>();
    m_trigger = Owner().GetInChildren<SoundCueTrigger>();
    // Sorting works on this copy, so Waypoints keeps its order. Waypoints changed after waking are
    // not picked up.
    m_sortedWaypoints = Waypoints;
    if (!m_listener || !m_trigger || Count(Waypoints) < 2) {
        Log::Warning("{} needs two waypoints, a SoundCueTrigger and an AudioListener", LogName());
    }
}

void SoundEmitterPath::OnFrame() {
    if (!m_listener || !m_trigger || Count(m_sortedWaypoints) < 2) return;
    const Vec3 listener = m_listener->Position();
    std::ranges::sort(m_sortedWaypoints, {}, [&](Vec3 waypoint) { return Distance(waypoint, listener); });
    m_trigger->SetPosition(ClosestPointOnLine(m_sortedWaypoints[0], m_sortedWaypoints[1], listener));
}

}  // namespace vmag
