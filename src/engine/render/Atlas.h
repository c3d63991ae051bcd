#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/AtlasIndex.h"
#include "engine/render/Paint.h"

namespace vmag {

class Sprite;

// The sprites that the build has baked into a folder. Only the index is read at first.
class Atlas {
public:
    explicit Atlas(std::string folder);

    // The game's own art.
    static Atlas& Baked();

    bool Contains(std::string_view name) const { return m_places.contains(name); }
    // Null for an unknown name.
    std::unique_ptr<Sprite> MakeSprite(std::string_view name);
    // Every way in which the pages that sprites have been made from are likely to be drawn.
    std::vector<Paint> PaintsInUse() const;

private:
    struct Place {
        size_t page;
        const AtlasIndex::Entry* entry;
    };

    const std::shared_ptr<Texture>& PageTexture(size_t page);

    std::string m_folder;
    AtlasIndex m_index;
    std::map<std::string_view, Place> m_places;
    std::vector<std::shared_ptr<Texture>> m_textures;
};

}  // namespace vmag
