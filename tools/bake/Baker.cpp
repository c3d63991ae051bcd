/*
 * Turns the SVG files under the art folder into page files and one index of those pages. Files are
 * grouped by the first part of their path, and each group is a job of its own, which either takes
 * its pages over from the previous index or renders and packs the whole group again. The index is
 * replaced once all pages are written, and old pages go only after that, so stopping midway takes
 * no page from the index on disk.
 */
#include "bake/Baker.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <future>
#include <map>
#include <set>
#include <sstream>

#include "bake/Files.h"
#include "bake/Packer.h"

namespace vmag::bake {
namespace {

namespace fs = std::filesystem;

// Raise it when the same art would be baked differently.
constexpr int kFormatVersion = 2;

// SVG text by sprite name.
using Group = std::map<std::string, std::string>;
using Pages = std::vector<AtlasIndex::Page>;

// The file `enemies/debris_1.svg` becomes the sprite `enemies/debris_1` in the group `enemies`. A
// file directly in the art folder goes into the group of its own name.
std::map<std::string, Group> ReadGroups(const fs::path& art) {
    std::map<std::string, Group> groups;
    if (!fs::exists(art)) return groups;
    for (const fs::path& file : fs::recursive_directory_iterator(art)) {
        if (file.extension() != ".svg") continue;
        const fs::path name = file.lexically_relative(art).replace_extension();
        groups[*name.begin()][name] = ReadFile(file);
    }
    return groups;
}

// The start of the names of a group's page files, which changes with anything in the group.
std::string PagePrefix(const std::string& groupName, const Group& group) {
    std::string everything = std::to_string(kFormatVersion);
    // The map is sorted by name, so the order in which the disk lists the files has no effect.
    // Renaming a sprite changes the prefix just as editing it does.
    for (const auto& [name, svg] : group) everything += name + Digest(svg);
    return fmt::format("{}-{:.12}-", groupName, Digest(everything));
}

Artwork LoadArtwork(const BakeFolders& folders, const std::string& name, const std::string& svg) {
    const fs::path file = folders.art / (name + ".svg");
    try {
        return MakeArtwork(name, svg, RenderSvg(file, svg, folders.cache));
    } catch (const std::exception& error) {
        throw std::runtime_error(fmt::format("{}: {}", file.string(), error.what()));
    }
}

Pages BakeGroup(const BakeFolders& folders, const std::string& prefix, const Group& group) {
    std::vector<Artwork> artworks;
    for (const auto& [name, svg] : group) artworks.push_back(LoadArtwork(folders, name, svg));

    Pages pages;
    for (auto& [page, bitmap] : Pack(std::move(artworks))) {
        page.file = fmt::format("{}{}.rgba", prefix, pages.size());
        const std::vector<uint8_t> bytes = bitmap.BytesWithHalvings(page.halvings);
        ReplaceFile(folders.output / page.file, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
        pages.push_back(std::move(page));
    }
    return pages;
}

Pages ReuseOrBakeGroup(const BakeFolders& folders, const AtlasIndex& previous, const std::string& name,
                       const Group& group) {
    const std::string prefix = PagePrefix(name, group);
    Pages pages;
    size_t sprites = 0;
    for (const AtlasIndex::Page& page : previous.pages) {
        if (!page.file.starts_with(prefix) || !fs::exists(folders.output / page.file)) continue;
        pages.push_back(page);
        sprites += page.sprites.size();
    }
    // Each sprite lies on one page, so the counts agree only when no page is lost. If five sprites
    // lay on pages of three and two and the second file is gone, 3 is not 5 and the whole group is
    // baked again.
    return sprites == group.size() ? pages : BakeGroup(folders, prefix, group);
}

void RemoveUnusedPages(const fs::path& output, const AtlasIndex& index) {
    std::set<fs::path> used;
    for (const AtlasIndex::Page& page : index.pages) used.insert(page.file);
    for (const fs::path& file : fs::directory_iterator(output)) {
        if (file.extension() == ".rgba" && !used.contains(file.filename())) fs::remove(file);
    }
}

}  // namespace

void Bake(const BakeFolders& folders) {
    fs::create_directories(folders.output);
    fs::create_directories(folders.cache);
    const fs::path indexFile = folders.output / AtlasIndex::kFileName;
    AtlasIndex previous;
    if (std::ifstream stream(indexFile); !previous.Read(stream)) previous = {};

    const std::map<std::string, Group> groups = ReadGroups(folders.art);
    std::vector<std::future<Pages>> jobs;
    for (const auto& [name, group] : groups) {
        // The jobs hold references to `previous` and `groups`. Should Bake throw, `jobs` is
        // destroyed before either, and its futures wait for their threads.
        jobs.push_back(std::async(std::launch::async, ReuseOrBakeGroup, std::cref(folders), std::cref(previous),
                                  std::cref(name), std::cref(group)));
    }
    AtlasIndex index;
    // Taking the jobs in order keeps the index sorted by group, whichever finishes first. `get`
    // rethrows what a job threw, and the old index then stays.
    for (std::future<Pages>& job : jobs) std::ranges::move(job.get(), std::back_inserter(index.pages));

    std::ostringstream text;
    index.Write(text);
    ReplaceFile(indexFile, text.str());
    RemoveUnusedPages(folders.output, index);
}

}  // namespace vmag::bake
