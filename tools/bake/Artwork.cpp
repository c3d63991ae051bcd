/*
 * Turns SVG pictures into bitmaps with the data an atlas needs. RenderSvg gets the pixels from an
 * external converter, through a cache of PNG files; MakeArtwork then reads the data- attributes of
 * the root tag, checks them against the bitmap's size and finds the part worth keeping. Failures
 * are thrown as runtime errors.
 */
#include "bake/Artwork.h"

#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>

#include "bake/Files.h"

namespace vmag::bake {
namespace {

namespace fs = std::filesystem;

// Kept around the trimmed part, so that its edge still fades out when it is filtered.
constexpr int kKeptMargin = 2;

void RunConverter(const fs::path& from, const fs::path& to) {
    const char* arguments[] = {"rsvg-convert", "--output", to.c_str(), "--", from.c_str(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, arguments[0], nullptr, nullptr, const_cast<char**>(arguments), environ) != 0) {
        throw std::runtime_error("rsvg-convert is not installed");
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || status != 0) {
        // A failed run may leave part of a picture behind.
        fs::remove(to);
        throw std::runtime_error("rsvg-convert cannot render it");
    }
}

std::optional<std::string> RootAttribute(std::string_view svg, std::string_view name) {
    // Without a root tag, find gives npos, which substr would throw on; clamped to the size, it
    // leaves an empty text and so no attribute.
    const std::string_view rest = svg.substr(std::min(svg.find("<svg"), svg.size()));
    const std::string_view root = rest.substr(0, rest.find('>'));
    const size_t at = root.find(name);
    if (at == std::string_view::npos) return std::nullopt;
    const size_t open = root.find_first_of("\"'", at);
    if (open == std::string_view::npos) return "";
    return std::string(root.substr(open + 1, root.find(root[open], open + 1) - open - 1));
}

// An absent attribute leaves the numbers as they were. A present one must hold exactly as many as
// asked: for two, "0.5" fails the stream and "0.5 0.5 1" leaves an extra.
void ReadNumbers(std::string_view svg, std::string_view name, std::span<float> numbers) {
    const std::optional<std::string> text = RootAttribute(svg, name);
    if (!text) return;
    std::istringstream stream(*text);
    for (float& number : numbers) stream >> number;
    if (std::string extra; !stream || stream >> extra) {
        throw std::runtime_error(fmt::format("{} takes {} number(s), not \"{}\"", name, numbers.size(), *text));
    }
}

// Right and bottom lie one past the last pixel kept. A lone visible pixel at (10, 10) in a picture
// of 64 by 64 gives left 8 and right 13, so a box 5 wide.
AtlasIndex::Box VisibleBox(const Bitmap& bitmap) {
    int left = bitmap.width, top = bitmap.height, right = 0, bottom = 0;
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            if (bitmap.At(x, y).a == 0) continue;
            left = std::min(left, x - kKeptMargin);
            top = std::min(top, y - kKeptMargin);
            right = std::max(right, x + 1 + kKeptMargin);
            // Rows come in rising order, so the latest one is the lowest and needs no max.
            bottom = y + 1 + kKeptMargin;
        }
    }
    // Right stays 0 only when no pixel is visible; one pixel then stands in for an empty box.
    if (right == 0) return {0, 0, 1, 1};
    left = std::max(left, 0);
    top = std::max(top, 0);
    return {left, top, std::min(right, bitmap.width) - left, std::min(bottom, bitmap.height) - top};
}

}  // namespace

Bitmap RenderSvg(const fs::path& file, const std::string& svg, const fs::path& cacheFolder) {
    // The name comes from the text, so a changed picture is rendered anew; svg must therefore be
    // what the file holds.
    const fs::path cached = cacheFolder / (Digest(svg) + ".png");
    if (!fs::exists(cached)) {
        const fs::path temporary = TemporaryName(cached);
        RunConverter(file, temporary);
        // Renamed only when complete, so that an interrupted run leaves no partial picture under
        // the cached name.
        fs::rename(temporary, cached);
    }
    const std::string png = ReadFile(cached);
    std::string error;
    std::optional<Bitmap> bitmap = Bitmap::Decode({reinterpret_cast<const uint8_t*>(png.data()), png.size()}, error);
    if (!bitmap) {
        // Otherwise the unreadable picture would be found again on the next run.
        fs::remove(cached);
        throw std::runtime_error(error);
    }
    return std::move(*bitmap);
}

Artwork MakeArtwork(std::string name, const std::string& svg, Bitmap bitmap) {
    AtlasIndex::Entry entry{.name = std::move(name), .width = bitmap.width, .height = bitmap.height};
    ReadNumbers(svg, "data-ppu", {&entry.pixelsPerUnit, 1});
    ReadNumbers(svg, "data-pivot", entry.pivot);
    ReadNumbers(svg, "data-slice", entry.border);
    if (entry.pixelsPerUnit <= 0) throw std::runtime_error("data-ppu must be above 0");
    if (entry.border[0] + entry.border[2] > static_cast<float>(entry.width) ||
        entry.border[1] + entry.border[3] > static_cast<float>(entry.height)) {
        throw std::runtime_error("data-slice is wider than the picture");
    }

    const bool repeats = RootAttribute(svg, "data-repeat") == "true";
    // A repeating picture keeps its transparent edges, since trimming would change the distance
    // between repeats.
    entry.trimmed = repeats ? AtlasIndex::Box{0, 0, bitmap.width, bitmap.height} : VisibleBox(bitmap);
    entry.opaque = std::ranges::all_of(bitmap.pixels, [](Pixel pixel) { return pixel.a == 255; });
    return {std::move(entry), std::move(bitmap), repeats, RootAttribute(svg, "data-enlarged") == "true"};
}

}  // namespace vmag::bake
