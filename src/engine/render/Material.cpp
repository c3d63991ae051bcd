/*
 * Gives access to a material's values by property name. The colour getter and setter share one
 * lookup, and the other setters accept a single name each. A wrong name throws before anything is
 * written. The texture, its scale, `color` and the blend mode have no name here and are reached as
 * members.
 */
#include "engine/render/Material.h"

#include <fmt/core.h>

#include <stdexcept>

#include "engine/core/Type.h"
#include "engine/render/Sprite.h"

namespace vmag {
namespace {

void Require(std::string_view property, std::string_view known) {
    if (property != known) throw std::invalid_argument(fmt::format("a material has no such \"{}\"", property));
}

// Returns a pointer to the member, so that the result serves both reading and writing. A name that
// is not the first is held against the last, where a mismatch throws.
Color MaterialLook::*ColorNamed(std::string_view property) {
    if (property == "_Albedotintcolor") return &MaterialLook::tint;
    Require(property, "_EmissionColor");
    return &MaterialLook::emission;
}

}  // namespace

REGISTER_TYPE(Material);

Color Material::GetColor(std::string_view property) const {
    return this->*ColorNamed(property);
}

void Material::SetColor(std::string_view property, Color value) {
    this->*ColorNamed(property) = value;
}

void Material::SetFloat(std::string_view property, float value) {
    Require(property, "_ShineLocation");
    shineLocation = value;
}

void Material::SetKeyword(std::string_view keyword, bool on) {
    Require(keyword, "SHINE_ON");
    shine = on;
}

void Material::SetTextureOffset(std::string_view property, Vec2 offset) {
    Require(property, "_MainTex");
    textureOffset = offset;
}

void Material::Describe(Type<Material>& type) {
    type.Field("texture", &Material::texture);
    type.Field("textureOffset", &Material::textureOffset);
    type.Field("textureScale", &Material::textureScale);
    type.Field("color", &Material::color);
    type.Field("tint", &Material::tint);
    type.Field("emission", &Material::emission);
    type.Field("blend", &Material::blend);
    type.Field("shine", &Material::shine);
    type.Field("shineLocation", &Material::shineLocation);
}

}  // namespace vmag
