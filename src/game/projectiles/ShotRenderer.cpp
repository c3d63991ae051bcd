/*
 * Finds the shot above it on waking, then draws its sprite shifted along that shot's velocity.
 */
#include "game/projectiles/ShotRenderer.h"

#include "engine/render/Painter.h"
#include "game/projectiles/Shot.h"

namespace vmag {

REGISTER_TYPE(ShotRenderer);

void ShotRenderer::OnWake() {
    m_shot = Owner().GetInParents<Shot>();
}

void ShotRenderer::Draw(Painter& painter) {
    if (!sprite) return;
    Mat4 pose = Owner().WorldMatrix();
    // Only the drawn pose moves, not the object: at speed 10, 0.01 seconds after a step, it
    // appears 0.1 ahead.
    if (m_shot) pose[3] += Vec4(m_shot->Velocity() * Clock::FixedRemainder(), 0);
    painter.SetWorldTransform(pose);
    DrawTinted(painter, Tint(), PaintFor(sprite.Pointer()));
}

}  // namespace vmag
