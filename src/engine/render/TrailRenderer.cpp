/*
 * Remembers where an object has been and turns that into the points of a ribbon. Once per
 * presentation phase AdvanceAll lets each enabled trail drop old marks and add a new one; Path
 * then reads the marks from newest to oldest.
 */
#include "engine/render/TrailRenderer.h"

namespace vmag {

REGISTER_TYPE(TrailRenderer);

const FrameSystem TrailRenderer::s_system(Phase::Presentation, AdvanceAll);
ActiveSet<TrailRenderer> TrailRenderer::s_enabled;

std::vector<Vec3> TrailRenderer::Path() const {
    std::vector<Vec3> path;
    if (m_marks.empty()) return path;
    if (emitting) path.push_back(Position());
    for (auto mark = m_marks.rbegin(); mark != m_marks.rend(); ++mark) path.push_back(mark->position);

    // The oldest mark may have expired: the end then glides towards the next one instead of jumping there.
    if (m_marks.size() > 1) {
        // With a lifetime of 0.3 and marks at 1.0 and 1.1, at time 1.35 the oldest is 0.05
        // overdue, so the end lies halfway between them.
        const double expiredFor = Clock::PreciseTime() - lifetime - m_marks[0].time;
        const float share =
            Ratio(static_cast<float>(expiredFor), static_cast<float>(m_marks[1].time - m_marks[0].time));
        path.back() = Lerp(m_marks[0].position, m_marks[1].position, share);
    }
    return path;
}

void TrailRenderer::Describe(Type<TrailRenderer>& type) {
    type.Base<RibbonRenderer>();
    type.Field("lifetime", &TrailRenderer::lifetime);
    type.Field("minDistance", &TrailRenderer::minDistance);
    type.Field("emitting", &TrailRenderer::emitting);
    type.Operation("Clear", &TrailRenderer::Clear);
}

void TrailRenderer::OnEnable() {
    RibbonRenderer::OnEnable();
    s_enabled.Add(*this, m_ticket);
}

void TrailRenderer::OnDisable() {
    RibbonRenderer::OnDisable();
    s_enabled.Remove(m_ticket);
    // Otherwise a trail enabled again elsewhere would stretch from its old place.
    Clear();
}

void TrailRenderer::AdvanceAll() {
    s_enabled.ForEach([](TrailRenderer& trail) { trail.Advance(); });
}

void TrailRenderer::Advance() {
    const double now = Clock::PreciseTime();
    const auto firstAlive =
        std::ranges::find_if(m_marks, [&](const Mark& mark) { return now - mark.time <= lifetime; });
    if (firstAlive == m_marks.end()) {
        Clear();
    } else if (firstAlive != m_marks.begin()) {
        // The last expired mark is kept, since Path needs it to let the end glide. Ages of 0.5,
        // 0.4 and 0.2 with a lifetime of 0.3 lose only the first.
        m_marks.erase(m_marks.begin(), firstAlive - 1);
    }

    if (!emitting) return;
    const Vec3 here = Position();
    // Measured from the last mark rather than the last frame, so slow movement adds up.
    if (m_marks.empty() || Distance(m_marks.back().position, here) > minDistance) m_marks.push_back({here, now});
}

}  // namespace vmag
