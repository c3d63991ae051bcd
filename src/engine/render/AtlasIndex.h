#pragma once

#include <array>
#include <iosfwd>
#include <string>
#include <vector>

namespace vmag {

// What the art baker tells the game: which pages there are, and where each sprite lies on them.
struct AtlasIndex {
    static constexpr const char* kFileName = "index.txt";

    // Pixels from the upper left.
    struct Box {
        int x = 0, y = 0, width = 0, height = 0;
    };

    struct Entry {
        std::string name;
        int width = 0;  // as authored
        int height = 0;
        Box trimmed;    // within the authored picture
        int pageX = 0;  // where the trimmed part lies
        int pageY = 0;
        float pixelsPerUnit = 200;
        std::array<float, 2> pivot{0.5f, 0.5f};
        std::array<float, 4> border{};  // left, bottom, right, top
        bool opaque = false;
    };

    // The file holds bare premultiplied RGBA rows, so that loading it costs no decoding.
    struct Page {
        std::string file;
        int width = 0;
        int height = 0;
        bool repeats = false;
        int halvings = 0;  // smaller copies after the first, for drawing it much reduced
        std::vector<Entry> sprites;
    };

    std::vector<Page> pages;

    void Write(std::ostream& stream) const;
    // Returns false when the text is damaged; what came before the damage is kept.
    bool Read(std::istream& stream);
};

}  // namespace vmag
