#pragma once

#include <filesystem>
#include <string>

#include "engine/render/AtlasIndex.h"
#include "engine/render/Bitmap.h"

namespace vmag::bake {

// One SVG file, rendered and measured.
struct Artwork {
    AtlasIndex::Entry entry;
    Bitmap bitmap;
    bool repeats = false;
    // Never drawn much smaller than it is, so it needs no halved copy.
    bool enlarged = false;
};

// Renders with rsvg-convert, unless `cacheFolder` has the picture of a file with the same bytes.
Bitmap RenderSvg(const std::filesystem::path& file, const std::string& svg, const std::filesystem::path& cacheFolder);

// Reads the data- attributes of the root element and finds the transparent margins. Throws on a malformed attribute.
Artwork MakeArtwork(std::string name, const std::string& svg, Bitmap bitmap);

}  // namespace vmag::bake
