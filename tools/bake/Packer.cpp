#include "bake/Packer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vmag::bake {
namespace {

constexpr int kPageSide = 2048;
constexpr int kLargeArea = 512 * 512;
// Only shared pages are halved: it slows a software renderer by a fifth, and large pictures are seldom shrunk.
constexpr int kHalvings = 1;
// Sprites lie on a grid of cells, each one pixel of the smallest halved copy, with a cell of padding all round.
constexpr int kCell = 1 << kHalvings;
constexpr int kPageCells = kPageSide / kCell;

int CellsFor(int pixels) {
    return (pixels + kCell - 1) / kCell + 2;
}

int Columns(const Artwork& artwork) {
    return CellsFor(artwork.entry.trimmed.width);
}

int Rows(const Artwork& artwork) {
    return CellsFor(artwork.entry.trimmed.height);
}

bool NeedsOwnPage(const Artwork& artwork) {
    const AtlasIndex::Box& box = artwork.entry.trimmed;
    return artwork.repeats || box.width * box.height > kLargeArea ||
           std::max(Columns(artwork), Rows(artwork)) > kPageCells;
}

// Fills `area` of the page, repeating the artwork's edge pixels outwards so that tiles meet without a seam.
void Stamp(PackedPage& target, const Artwork& artwork, const AtlasIndex::Box& area) {
    const AtlasIndex::Entry& entry = artwork.entry;
    for (int y = area.y; y < area.y + area.height; ++y) {
        const int fromY = entry.trimmed.y + std::clamp(y - entry.pageY, 0, entry.trimmed.height - 1);
        for (int x = area.x; x < area.x + area.width; ++x) {
            const int fromX = entry.trimmed.x + std::clamp(x - entry.pageX, 0, entry.trimmed.width - 1);
            target.bitmap.At(x, y) = artwork.bitmap.At(fromX, fromY);
        }
    }
    target.page.sprites.push_back(entry);
}

PackedPage BlankPage(int width, int height) {
    return {{.width = width, .height = height}, Bitmap(width, height)};
}

PackedPage OwnPage(const Artwork& artwork) {
    PackedPage packed = BlankPage(artwork.entry.trimmed.width, artwork.entry.trimmed.height);
    packed.page.repeats = artwork.repeats;
    Stamp(packed, artwork, {0, 0, packed.page.width, packed.page.height});
    return packed;
}

// About square, so that little of the last row stays empty.
int PageColumns(const std::vector<Artwork>& artworks) {
    double area = 0;
    int widest = 0;
    for (const Artwork& artwork : artworks) {
        area += Columns(artwork) * Rows(artwork);
        widest = std::max(widest, Columns(artwork));
    }
    return std::clamp(static_cast<int>(std::sqrt(area * 1.15)), widest, kPageCells);
}

// Puts the artwork as high as it goes under `filled`, the rows taken in each column.
bool TryPlace(Artwork& artwork, std::vector<int>& filled) {
    const int columns = Columns(artwork);
    int bestColumn = 0;
    int bestRow = kPageCells;
    for (int column = 0; column + columns <= std::ssize(filled); ++column) {
        const int row = *std::max_element(filled.begin() + column, filled.begin() + column + columns);
        if (row < bestRow) {
            bestRow = row;
            bestColumn = column;
        }
    }
    if (bestRow + Rows(artwork) > kPageCells) return false;
    std::fill_n(filled.begin() + bestColumn, columns, bestRow + Rows(artwork));
    artwork.entry.pageX = (bestColumn + 1) * kCell;
    artwork.entry.pageY = (bestRow + 1) * kCell;
    return true;
}

// Takes out of `waiting` what fits on one page.
PackedPage SharedPage(std::vector<Artwork>& waiting) {
    std::vector<int> filled(PageColumns(waiting));
    std::vector<Artwork> placed;
    for (Artwork& artwork : std::exchange(waiting, {})) {
        (TryPlace(artwork, filled) ? placed : waiting).push_back(std::move(artwork));
    }

    PackedPage packed = BlankPage(static_cast<int>(filled.size()) * kCell, std::ranges::max(filled) * kCell);
    packed.page.halvings = std::ranges::all_of(placed, &Artwork::enlarged) ? 0 : kHalvings;
    for (const Artwork& artwork : placed) {
        const AtlasIndex::Entry& entry = artwork.entry;
        Stamp(packed, artwork,
              {entry.pageX - kCell, entry.pageY - kCell, Columns(artwork) * kCell, Rows(artwork) * kCell});
    }
    return packed;
}

}  // namespace

std::vector<PackedPage> Pack(std::vector<Artwork> artworks) {
    std::vector<PackedPage> pages;
    std::vector<Artwork> waiting;
    for (Artwork& artwork : artworks) {
        if (NeedsOwnPage(artwork)) {
            pages.push_back(OwnPage(artwork));
        } else {
            waiting.push_back(std::move(artwork));
        }
    }
    std::ranges::stable_sort(waiting, std::greater{}, Rows);
    while (!waiting.empty()) pages.push_back(SharedPage(waiting));
    return pages;
}

}  // namespace vmag::bake
