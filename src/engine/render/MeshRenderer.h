#pragma once

#include "engine/render/Renderer.h"

namespace vmag {

// A quad centred on its object, covered with its material's texture, its sprite, or plain colour.
class MeshRenderer : public Renderer {
public:
    Vec2 size{1, 1};

    void Draw(Painter& painter) override;

    static void Describe(Type<MeshRenderer>& type);
};

}  // namespace vmag
