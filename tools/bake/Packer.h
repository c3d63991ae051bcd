#pragma once

#include <vector>

#include "bake/Artwork.h"

namespace vmag::bake {

struct PackedPage {
    AtlasIndex::Page page;  // its file is not named yet
    Bitmap bitmap;
};

// Lays artworks out on as few pages as it can. One that repeats or is large gets a page of its own.
std::vector<PackedPage> Pack(std::vector<Artwork> artworks);

}  // namespace vmag::bake
