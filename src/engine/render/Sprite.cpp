/*
 * Finds sprites by name, makes them from whole textures, and has the type system load named ones
 * from the baked atlas.
 */
#include "engine/render/Sprite.h"

#include "engine/content/Content.h"
#include "engine/core/Type.h"
#include "engine/render/Atlas.h"
#include "engine/render/Texture.h"

namespace vmag {

REGISTER_TYPE(Sprite);

Sprite* Sprite::Find(std::string_view name) {
    // The atlas is asked first, so a name it lacks gives null without a request to Content.
    return Atlas::Baked().Contains(name) ? Content::FindAsset<Sprite>(std::string(name)).Pointer() : nullptr;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, Vec2 pivot) {
    auto sprite = std::make_shared<Sprite>();
    sprite->pixelSize = Vec2(texture->Width(), texture->Height());
    sprite->pivot = pivot;
    sprite->texture = std::move(texture);
    return sprite;
}

void Sprite::Describe(Type<Sprite>& type) {
    type.State("name", &Sprite::name);
    type.Loader([](const std::string& name) { return Atlas::Baked().MakeSprite(name); });
}

}  // namespace vmag
