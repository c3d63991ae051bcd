#pragma once

#include "engine/render/SpriteRenderer.h"

namespace vmag {

class Shot;

// A sprite of the shot above it. It is drawn as far ahead as the shot has come since the last fixed step, so that the
// flight is smooth at any refresh rate.
class ShotRenderer : public SpriteRenderer {
public:
    void Draw(Painter& painter) override;

    static void Describe(Type<ShotRenderer>& type) { type.Base<SpriteRenderer>(); }

private:
    void OnWake() override;

    Ref<Shot> m_shot;
};

}  // namespace vmag
