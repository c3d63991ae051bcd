#pragma once

#include <optional>

#include "game/enemies/FollowPathEnemyArgs.h"

namespace vmag {

class Object;

// An enemy's progress along a spline or a ring of points, in its formation's space.
class PathFollower {
public:
    struct Sample {
        Vec3 position;
        Vec3 velocity;
    };

    // `start` is where the first segment of a ring of points begins.
    PathFollower(FollowPathEnemyArgs path, Vec2 start) : m_path(std::move(path)), followPrevPos(start) {}

    bool IsSpline() const { return m_path.PathMovement == P_Modifier::PathMovementTypes::Bezier; }
    Vec2 SegmentStart() const { return followPrevPos; }

    // One frame of a single pass over the spline; none once it is over.
    std::optional<Sample> FlyOnce();
    // One frame of the endless loop. False while it pauses.
    bool Loop(Object& traveller);

private:
    void TrackCurve();
    bool Pause();
    float Progress() const { return Ratio(followTimer, m_path.Duration, 1); }
    float TimerSpeed() const;
    void FollowSpline(Object& traveller);
    void FollowPoints(Object& traveller);
    void AdvancePoint();

    FollowPathEnemyArgs m_path;
    Vec2 followPrevPos;
    // Of the point ahead, or of the curve.
    int curFollowPoint = 0;
    int prevFollowPoint = 0;
    float followTimer = 0;
    // Seconds of pause left.
    float followPointTimer = 0;
    float followFinishTimer = 0;
};

}  // namespace vmag
