#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/text/TextAlign.h"

namespace vmag {

// A distance as a tag writes it: "12" is 12 units, "2em" two font sizes, "50%" half of what the tag measures against.
struct TextLength {
    float units = 0;
    float ems = 0;
    float fraction = 0;

    float Resolve(float em, float whole) const { return units + ems * em + fraction * whole; }
};

enum class LetterCase { AsWritten, Lower, Upper, SmallCaps };

// What the open tags make of a character.
struct TextStyle {
    std::string font;  // empty: the component's
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    bool noBreak = false;
    LetterCase letterCase = LetterCase::AsWritten;
    TextLength size{.ems = 1};  // against the component's size
    float scale = 1;            // of the size, for small capitals and indices
    std::optional<Color> color;
    float alpha = 1;
    std::optional<Color> mark;
    TextLength rise;
    TextLength spacing;
    std::optional<TextLength> monospace;
    std::optional<TextAlign> align;
    std::optional<TextLength> lineHeight;
    std::optional<TextLength> width;
    TextLength indent;
    TextLength margin;
    std::optional<TextLength> gap;       // of an inline object: its width
    std::optional<TextLength> position;  // of an inline object: where the text after it starts
    std::string sprite;                  // of an inline object: what it shows
};

// Stands in the text for a sprite, a gap or a jump.
inline constexpr char32_t kInlineObject = 0xFFFC;

// Text with its tags taken out, and the style of each character.
struct StyledText {
    std::u32string characters;
    std::vector<uint32_t> styleIndices;
    std::vector<TextStyle> styles;  // the first is the style outside all tags

    const TextStyle& StyleAt(size_t index) const { return styles[styleIndices[index]]; }
};

// Reads styled text. It may come from the network, so no input is an error: what is not a known tag with a valid value
// shows as written, a stray closing tag is dropped, and length, nesting and numbers are capped.
StyledText ParseMarkup(std::string_view markup, const TextStyle& base = {});

// Text that shows as written when it stands in markup, whatever tags it holds: an address, a message or a name from
// outside. Everything that comes from outside into styled text passes through it.
std::string EscapeMarkup(std::string_view text);

// Takes every character as written.
StyledText ParsePlainText(std::string_view text, const TextStyle& base = {});

}  // namespace vmag
