#pragma once

#include "engine/scene/Component.h"

namespace vmag {

class Image;
class LineRenderer;
class Material;
class Renderer;

// Slides the texture of a renderer, or else of an interface image.
class ScrollMaterialUV : public Component {
public:
    enum class matType { Albedo };

    // The one on its own object unless set.
    Ref<Renderer> scrollRenderer;
    Ref<Image> imageRenderer;
    // In textures a second.
    Vec2 scrollSpeed;
    bool ShouldScroll = false;
    matType TextureToScroll = matType::Albedo;

    void StartScrolling() { ShouldScroll = true; }
    void StopScrolling() { ShouldScroll = false; }
    void SetTexName();

    static void Describe(Type<ScrollMaterialUV>& type);

private:
    void OnWake() override;
    void OnFrame() override;

    Vec2 currScroll;
    std::string_view texName;
};

// Draws a line through moving objects, and can slide its texture along it.
class WorldPointsToLine : public Component {
public:
    Ref<LineRenderer> line;
    std::vector<Ref<Object>> worldPoints;
    bool alsoScrollTexture = false;
    Vec2 scrollSpeeds;

    void SetHorizontalSpeed(float toSpeed) { scrollSpeeds.x = toSpeed; }
    void SetVerticalSpeed(float toSpeed) { scrollSpeeds.y = toSpeed; }
    // The line gets a copy of its own.
    void SetNewMaterial(Ref<Material> newMaterial);

    static void Describe(Type<WorldPointsToLine>& type);

private:
    void OnLateFrame() override;

    Vec2 scrollerVector;
};

struct Parallax_Layer {
    bool UseLayer = true;
    float ScrollSpeed = 0;
    Ref<Material> LayerMaterial;
    Vec2 CurrentOffset;

    static void Describe(Type<Parallax_Layer>& type);
};

// Slides the textures of several materials, each at its own multiple of one speed.
class Parallax_Manager : public Component {
public:
    Vec2 Speed;
    std::vector<Parallax_Layer> Layers;

    int layerCount() const { return Count(Layers); }
    void UpdateLayers();

    static void Describe(Type<Parallax_Manager>& type);

private:
    void OnFrame() override { UpdateLayers(); }
};

}  // namespace vmag
