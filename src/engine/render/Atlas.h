#pragma once

#include <map>
#include <memory>
#include <set>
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
    // Every way in which the pages among these textures are likely to be drawn.
    std::vector<Paint> PaintsOf(const std::set<const Texture*>& textures) const;
    // Frees the device's memory for all other pages. They come back when they are drawn.
    void ReleaseAllBut(const std::set<const Texture*>& textures);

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
