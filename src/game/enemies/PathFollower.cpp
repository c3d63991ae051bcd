/*
 * Carries an object along a list of points or a Bézier spline, paced by a timer that TimerSpeed
 * can slow or quicken. Loop goes round and round, sitting out the delays between stretches before
 * it moves the object. FlyOnce instead ends with the duration and gives back a position and
 * velocity for the caller to apply. Both advance the same followTimer.
 */
#include "game/enemies/PathFollower.h"

#include "engine/scene/Component.h"
#include "game/waves/VectorSlerp.h"

namespace vmag {

FollowPathEnemyArgs::FollowPathEnemyArgs(const P_Modifier& mod, bool bezierSpline)
    : Duration(mod.PathFollowPointDuration),
      Speed(mod.PathFollowSpeed),
      FinishDelay(mod.PathFinishDelay),
      PointDelay(mod.PathPointDelay),
      PathMovement(mod.PathMovement) {
    // Left empty, Speeds makes TimerSpeed fall back on the single Speed.
    if (mod.UseMultipleFollowSpeeds) Speeds = mod.PathFollowSpeeds;
    if (bezierSpline) {
        BezierSpline = mod.BezierSpline;
    } else {
        FollowPoints = mod.PathFollowPoints;
    }
}

FollowPathEnemyArgs::FollowPathEnemyArgs(float duration, Pace pace, Movement pathMovement,
                                         std::vector<Vec2> followPoints)
    : Duration(duration),
      Speed(pace.speed),
      PathMovement(pathMovement),
      FollowPoints(std::move(followPoints)),
      Speeds(std::move(pace.speeds)) {}

FollowPathEnemyArgs::FollowPathEnemyArgs(float duration, Pace pace, Movement pathMovement,
                                         const B_BezierSpline& bezierSpline)
    : FollowPathEnemyArgs(duration, std::move(pace), pathMovement) {
    BezierSpline = bezierSpline;
}

std::optional<PathFollower::Sample> PathFollower::FlyOnce() {
    if (followTimer >= m_path.Duration || m_path.Speed <= 0) return {};
    followTimer += TimerSpeed() * Clock::Delta();
    return Sample{m_path.BezierSpline.GetPoint(Progress()), m_path.BezierSpline.GetVelocity(Progress())};
}

bool PathFollower::Loop(Object& traveller) {
    // This comes before Pause so that a delay set on entering a new curve already holds the object
    // in the same frame.
    if (IsSpline()) TrackCurve();
    if (Pause()) return false;
    if (IsSpline()) {
        FollowSpline(traveller);
    } else if (!m_path.FollowPoints.empty()) {
        FollowPoints(traveller);
    }
    return true;
}

void PathFollower::TrackCurve() {
    // Cubic curves share their end points, so each adds three: IDs 0 to 2 belong to curve 0, and 3
    // to 5 to curve 1.
    const int curve = m_path.BezierSpline.GetPointID(followTimer) / 3;
    if (curve == curFollowPoint) return;
    followPointTimer = m_path.PointDelay;
    if (curFollowPoint + 1 == m_path.BezierSpline.CurveCount()) followFinishTimer = m_path.FinishDelay;
    curFollowPoint = curve;
}

bool PathFollower::Pause() {
    // The delays run one after the other: 1 second for the point and 2 for the finish make 3.
    float& left = followPointTimer > 0 ? followPointTimer : followFinishTimer;
    if (left <= 0) return false;
    left -= Clock::Delta();
    return true;
}

float PathFollower::TimerSpeed() const {
    if (IsSpline() && m_path.BezierSpline.LinearPathSpeed) {
        // The timer slows where the curve is fast and never outruns the clock: a Speed of 2 gives
        // 0.25 at velocity 8, and 1 at velocity 1.
        return Ratio(m_path.Speed, std::max(m_path.Speed, Length(m_path.BezierSpline.GetVelocity(Progress()))));
    }
    return HasIndex(m_path.Speeds, curFollowPoint) ? m_path.Speeds[curFollowPoint] : m_path.Speed;
}

void PathFollower::FollowSpline(Object& traveller) {
    // Subtracting the duration keeps the overshoot: a timer at 5.1 of 5 seconds starts the next
    // round at 0.1.
    followTimer += followTimer < m_path.Duration ? TimerSpeed() * Clock::Delta() : -m_path.Duration;
    traveller.SetLocalPosition({XY(m_path.BezierSpline.GetPoint(Progress())), 0});
}

void PathFollower::FollowPoints(Object& traveller) {
    if (followTimer < m_path.Duration) {
        followTimer += TimerSpeed() * Clock::Delta();
    } else {
        AdvancePoint();
    }

    const float t = Progress();
    const Vec2 target = m_path.FollowPoints[curFollowPoint];
    switch (m_path.PathMovement) {
        case P_Modifier::PathMovementTypes::Slerp:
            traveller.SetLocalPosition({Slerp(followPrevPos, target, t), 0});
            break;
        case P_Modifier::PathMovementTypes::Direction: {
            const Vec3 direction{Normalized(followPrevPos - target), 0};
            // Unlike the other two movements, this one is relative to where the object is, so it
            // need not pass through the points.
            traveller.Move(traveller.Rotation() * direction * (m_path.Speed * Clock::Delta() * (t + 1)));
            break;
        }
        default: traveller.SetLocalPosition({Lerp(followPrevPos, target, t), 0});
    }
}

void PathFollower::AdvancePoint() {
    const int last = Count(m_path.FollowPoints) - 1;
    // This must read the indices before they change. The finish delay falls due on reaching the
    // first point again: with points 0, 1 and 2, that is when the current one is 0 and the
    // previous one 2.
    if (curFollowPoint < last && prevFollowPoint == last) followFinishTimer = m_path.FinishDelay;
    followPrevPos = m_path.FollowPoints[curFollowPoint];
    prevFollowPoint = curFollowPoint;
    curFollowPoint = curFollowPoint < last ? curFollowPoint + 1 : 0;
    followTimer = 0;
    followPointTimer = m_path.PointDelay;
}

}  // namespace vmag
