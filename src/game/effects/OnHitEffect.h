#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class FlashSprite;
class Material;

// Flashes its object when that is hurt: through the overlays below it, or else by tinting its meshes.
class OnHitEffect : public Component {
public:
    bool isUsingOnHitEffect = true;
    Color flashColor;
    float fadeOutDuration = 0.3f;

    void Flash();

    static void Describe(Type<OnHitEffect>& type);

private:
    struct TintedMesh {
        Ref<Material> material;
        Color rest;
    };

    void OnStart() override;
    void OnFrame() override;
    void SetTintLevel(float level);

    std::vector<Ref<FlashSprite>> flashSprites;
    std::vector<TintedMesh> m_meshes;
    float currentLerp = 0;
};

}  // namespace vmag
