#pragma once

#include <string>
#include <string_view>

namespace vmag {

// Which characters a text field accepts.
enum class TextFilter { Any, Digits, Decimal, Email };

struct TextRules {
    int limit = 0;  // characters; 0 for no limit of its own
    TextFilter filter = TextFilter::Any;
    bool multiline = false;
};

// The text of a field being edited, with its caret and selection. Positions count characters.
class TextEditor {
public:
    std::string Text() const;
    std::string SelectedText() const;
    size_t Length() const { return m_text.size(); }
    size_t Caret() const { return m_caret; }
    size_t SelectionBegin() const { return std::min(m_caret, m_anchor); }
    size_t SelectionEnd() const { return std::max(m_caret, m_anchor); }
    bool HasSelection() const { return m_caret != m_anchor; }

    // Puts the caret at the end.
    void SetText(std::string_view text, const TextRules& rules);

    // Replaces the selection with what the rules allow of `text`, and returns the part that the limit left no room for.
    std::string Insert(std::string_view text, const TextRules& rules);

    // Removes the selection, or without one the character before (-1) or after (+1) the caret.
    void Erase(int direction);

    void MoveTo(size_t position, bool select);
    void Step(int direction, bool select);
    void SelectAll();

private:
    bool Accepts(char32_t character, const TextRules& rules) const;
    size_t Neighbour(int direction) const;
    void EraseSelection();

    std::u32string m_text;
    size_t m_caret = 0;
    size_t m_anchor = 0;
};

}  // namespace vmag
