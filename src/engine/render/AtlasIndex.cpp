/*
 * Writes and reads the index as text, a line for each page followed by one for each of its
 * sprites. Write and Read hand their own visitor to VisitPage and VisitEntry, so one list of
 * fields sets the order for both.
 */
#include "engine/render/AtlasIndex.h"

#include <iomanip>
#include <istream>
#include <ostream>

namespace vmag {
namespace {

// Each line is a keyword, a quoted name, and the numbers in the order given here.
template <class PageType, class Visitor>
void VisitPage(PageType& page, Visitor visit) {
    visit(std::quoted(page.file), page.width, page.height, page.repeats, page.halvings);
}

template <class EntryType, class Visitor>
void VisitEntry(EntryType& entry, Visitor visit) {
    visit(std::quoted(entry.name), entry.width, entry.height, entry.trimmed.x, entry.trimmed.y, entry.trimmed.width,
          entry.trimmed.height, entry.pageX, entry.pageY, entry.pixelsPerUnit, entry.pivot[0], entry.pivot[1],
          entry.border[0], entry.border[1], entry.border[2], entry.border[3], entry.opaque);
}

}  // namespace

void AtlasIndex::Write(std::ostream& stream) const {
    const auto write = [&](const auto&... values) { ((stream << ' ' << values), ...) << '\n'; };
    for (const Page& page : pages) {
        stream << "page";
        VisitPage(page, write);
        for (const Entry& entry : page.sprites) {
            stream << "sprite";
            VisitEntry(entry, write);
        }
    }
}

bool AtlasIndex::Read(std::istream& stream) {
    // Once a value fails to parse, the stream stays failed and the later reads do nothing, so one
    // check after the whole line is enough.
    const auto read = [&](auto&&... values) { (stream >> ... >> values); };
    // Running out of keywords is the normal end, so an empty stream gives true and no pages.
    for (std::string keyword; stream >> keyword;) {
        if (keyword == "page") {
            Page page;
            VisitPage(page, read);
            if (!stream) return false;
            pages.push_back(std::move(page));
        } else if (keyword == "sprite" && !pages.empty()) {
            Entry entry;
            VisitEntry(entry, read);
            if (!stream) return false;
            // A sprite belongs to the page read last; one that comes before any page counts as
            // damage.
            pages.back().sprites.push_back(std::move(entry));
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace vmag
