#pragma once

#include "engine/render/LineRenderer.h"

namespace vmag {

// A ribbon that starts at its object and ends where that was `lifetime` ago. It is cleared when disabled.
class TrailRenderer : public RibbonRenderer {
public:
    float lifetime = 0.3f;     // game seconds
    float minDistance = 0.1f;  // between the points it remembers
    bool emitting = true;

    void Clear() { m_marks.clear(); }
    // From the object backwards.
    std::vector<Vec3> Path() const;
    void Draw(Painter& painter) override { DrawAlong(painter, Path(), Head::AtStart); }

    static void Describe(Type<TrailRenderer>& type);

private:
    struct Mark {
        Vec3 position;
        double time;
    };

    void OnEnable() override;
    void OnDisable() override;
    static void AdvanceAll();
    void Advance();

    static const FrameSystem s_system;
    static ActiveSet<TrailRenderer> s_enabled;
    ActiveSet<TrailRenderer>::Ticket m_ticket;
    std::vector<Mark> m_marks;  // oldest first
};

}  // namespace vmag
