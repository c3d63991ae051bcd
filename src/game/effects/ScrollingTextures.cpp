/*
 * Slides textures by adding speed times frame time to a stored offset and writing that to a
 * material. ScrollMaterialUV does so for one renderer or image, WorldPointsToLine for a line it
 * also redraws through its objects, and Parallax_Manager for a list of layers. The offsets are
 * kept while scrolling is off, so it resumes where it stopped.
 */
#include "game/effects/ScrollingTextures.h"

#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"

namespace vmag {
namespace {

constexpr std::string_view kMainTexture = "_MainTex";

}  // namespace

REGISTER_TYPE(ScrollMaterialUV);

void ScrollMaterialUV::Describe(Type<ScrollMaterialUV>& type) {
    type.Field("scrollRenderer", &ScrollMaterialUV::scrollRenderer);
    type.Field("imageRenderer", &ScrollMaterialUV::imageRenderer);
    type.Field("scrollSpeed", &ScrollMaterialUV::scrollSpeed);
    type.Field("ShouldScroll", &ScrollMaterialUV::ShouldScroll);
    type.Field("TextureToScroll", &ScrollMaterialUV::TextureToScroll);
    type.Operation("StartScrolling", &ScrollMaterialUV::StartScrolling);
    type.Operation("StopScrolling", &ScrollMaterialUV::StopScrolling);
}

void ScrollMaterialUV::OnWake() {
    // A renderer found here wins over imageRenderer in OnFrame, so the image is scrolled only
    // where there is no renderer.
    if (!scrollRenderer) scrollRenderer = Get<Renderer>();
    SetTexName();
}

void ScrollMaterialUV::SetTexName() {
    // texName is a view, so it must point at text that outlives the component, as this constant
    // does.
    if (TextureToScroll == matType::Albedo) texName = kMainTexture;
}

void ScrollMaterialUV::OnFrame() {
    if (!ShouldScroll) return;
    currScroll += scrollSpeed * Clock::Delta();
    if (scrollRenderer) {
        scrollRenderer->OwnMaterial().SetTextureOffset(texName, currScroll);
    } else if (imageRenderer && imageRenderer->material) {
        imageRenderer->material->SetTextureOffset(texName, currScroll);
    }
}

REGISTER_TYPE(WorldPointsToLine);

void WorldPointsToLine::Describe(Type<WorldPointsToLine>& type) {
    type.Field("line", &WorldPointsToLine::line).Required();
    type.Field("worldPoints", &WorldPointsToLine::worldPoints);
    type.Field("alsoScrollTexture", &WorldPointsToLine::alsoScrollTexture);
    type.Field("scrollSpeeds", &WorldPointsToLine::scrollSpeeds);
    type.Operation("SetHorizontalSpeed", &WorldPointsToLine::SetHorizontalSpeed);
    type.Operation("SetVerticalSpeed", &WorldPointsToLine::SetVerticalSpeed);
    type.Operation("SetNewMaterial", &WorldPointsToLine::SetNewMaterial);
}

void WorldPointsToLine::SetNewMaterial(Ref<Material> newMaterial) {
    line->material = newMaterial;
    // Called for its effect alone: the line takes its own copy now, so that later offsets are not
    // written to newMaterial itself.
    line->OwnMaterial();
}

void WorldPointsToLine::OnLateFrame() {
    // Rebuilt in the late frame, once the objects have moved, so that the line does not trail
    // them.
    line->points.clear();
    for (const Ref<Object>& point : worldPoints) line->points.push_back(point->Position());
    if (!alsoScrollTexture) return;
    scrollerVector += scrollSpeeds * Clock::Delta();
    line->OwnMaterial().SetTextureOffset(kMainTexture, scrollerVector);
}

void Parallax_Layer::Describe(Type<Parallax_Layer>& type) {
    type.Field("UseLayer", &Parallax_Layer::UseLayer);
    type.Field("ScrollSpeed", &Parallax_Layer::ScrollSpeed);
    type.Field("LayerMaterial", &Parallax_Layer::LayerMaterial).Required();
    type.Field("CurrentOffset", &Parallax_Layer::CurrentOffset);
}

REGISTER_TYPE(Parallax_Manager);

void Parallax_Manager::Describe(Type<Parallax_Manager>& type) {
    type.Field("Speed", &Parallax_Manager::Speed);
    type.Field("Layers", &Parallax_Manager::Layers);
}

void Parallax_Manager::UpdateLayers() {
    for (Parallax_Layer& layer : Layers) {
        if (!layer.UseLayer) continue;
        // A Speed of 0.2 and a ScrollSpeed of 0.5 move the layer by 0.1 a second. Each call adds a
        // frame's worth, so calling UpdateLayers besides OnFrame speeds the layers up.
        layer.CurrentOffset += Speed * layer.ScrollSpeed * Clock::Delta();
        layer.LayerMaterial->SetTextureOffset(kMainTexture, layer.CurrentOffset);
    }
}

}  // namespace vmag
