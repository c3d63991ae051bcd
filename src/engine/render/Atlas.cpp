/*
 * Finds baked sprites by name and makes the texture of a page when a sprite first needs it. The
 * constructor reads the index and maps each name to its page and entry; MakeSprite looks there and
 * takes the page from PageTexture, so sprites on one page share one texture. PaintsOf and
 * ReleaseAllBut go through the same list of textures, where a page that no sprite has asked for is
 * still null.
 */
#include "engine/render/Atlas.h"

#include <fstream>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace vmag {

Atlas::Atlas(std::string folder) : m_folder(std::move(folder)) {
    const std::string path = m_folder + "/" + AtlasIndex::kFileName;
    std::ifstream file(path);
    if (!file || !m_index.Read(file)) Log::Error("The index of the art, {}, is missing or damaged", path);

    m_textures.resize(m_index.pages.size());
    for (size_t page = 0; page < m_index.pages.size(); ++page) {
        // The keys view the entries' own strings and the places point at the entries, so m_index
        // must not change from here on.
        for (const AtlasIndex::Entry& entry : m_index.pages[page].sprites) m_places[entry.name] = {page, &entry};
    }
}

Atlas& Atlas::Baked() {
    static Atlas atlas(Files::ResourceFolder() + "/art");
    return atlas;
}

std::unique_ptr<Sprite> Atlas::MakeSprite(std::string_view name) {
    const auto found = m_places.find(name);
    if (found == m_places.end()) return nullptr;
    const AtlasIndex::Entry& entry = *found->second.entry;

    auto sprite = std::make_unique<Sprite>();
    sprite->name = entry.name;
    sprite->texture = PageTexture(found->second.page);
    sprite->pixelSize = Vec2(entry.width, entry.height);
    sprite->pixelsPerUnit = entry.pixelsPerUnit;
    sprite->pivot = {entry.pivot[0], entry.pivot[1]};
    sprite->border = {entry.border[0], entry.border[1], entry.border[2], entry.border[3]};
    sprite->opaque = entry.opaque;

    const auto [x, y, width, height] = entry.trimmed;
    const Vec2 pageSize(sprite->texture->Width(), sprite->texture->Height());
    // The box counts rows from the top, the sprite from the bottom. With a height of 100, y 10 and
    // a trimmed height of 30, the part runs from 0.6 to 0.9.
    sprite->trimMin = Vec2(x, entry.height - y - height) / sprite->pixelSize;
    sprite->trimMax = Vec2(x + width, entry.height - y) / sprite->pixelSize;
    // Page rows also run from the top, so the sprite's lower edge has the larger v.
    sprite->uvMin = Vec2(entry.pageX, entry.pageY + height) / pageSize;
    sprite->uvMax = Vec2(entry.pageX + width, entry.pageY) / pageSize;
    return sprite;
}

std::vector<Paint> Atlas::PaintsOf(const std::set<const Texture*>& textures) const {
    std::vector<Paint> paints;
    for (size_t i = 0; i < m_textures.size(); ++i) {
        const Texture* texture = m_textures[i].get();
        if (!textures.contains(texture)) continue;
        const AtlasIndex::Page& page = m_index.pages[i];
        paints.push_back({texture});
        if (std::ranges::any_of(page.sprites, &AtlasIndex::Entry::opaque))
            paints.push_back({texture, BlendMode::Opaque});
        if (!page.repeats) paints.push_back({.texture = texture, .emission = kWhite});
    }
    return paints;
}

void Atlas::ReleaseAllBut(const std::set<const Texture*>& textures) {
    for (const std::shared_ptr<Texture>& page : m_textures) {
        // Only the texture's device memory goes; the object stays, as sprites may still share it.
        if (page && !textures.contains(page.get())) page->Release();
    }
}

const std::shared_ptr<Texture>& Atlas::PageTexture(size_t page) {
    if (!m_textures[page]) {
        const AtlasIndex::Page& baked = m_index.pages[page];
        m_textures[page] = std::make_shared<Texture>(m_folder + "/" + baked.file, baked.width, baked.height,
                                                     baked.repeats, baked.halvings);
    }
    return m_textures[page];
}

}  // namespace vmag
