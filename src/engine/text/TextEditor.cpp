/*
 * Edits a text held as one char32_t per character, so that a position can't fall inside a UTF-8
 * sequence; UTF-8 is converted only on the way in and out. The selection lies between the caret
 * and an anchor, which may be on either side of it. Moving with `select` leaves the anchor behind,
 * and removing text goes through EraseSelection, which brings the two together.
 */
#include "engine/text/TextEditor.h"

#include <algorithm>

#include "engine/text/Unicode.h"

namespace vmag {
namespace {

constexpr size_t kLongestText = 4000;

bool IsDigit(char32_t character) {
    return character >= U'0' && character <= U'9';
}

}  // namespace

std::string TextEditor::Text() const {
    return EncodeUtf8(m_text);
}

std::string TextEditor::SelectedText() const {
    return EncodeUtf8(m_text.substr(SelectionBegin(), SelectionEnd() - SelectionBegin()));
}

void TextEditor::SetText(std::string_view text, const TextRules& rules) {
    // The new text replaces the old by way of Insert, so the rules hold for it too; what exceeds
    // the limit is dropped.
    SelectAll();
    EraseSelection();
    Insert(text, rules);
}

std::string TextEditor::Insert(std::string_view text, const TextRules& rules) {
    const size_t limit = rules.limit > 0 ? rules.limit : kLongestText;
    const std::u32string characters = DecodeUtf8(text);
    for (size_t i = 0; i < characters.size(); ++i) {
        if (!Accepts(characters[i], rules)) continue;
        // The selection goes only once a character is accepted, so input that is refused entirely
        // leaves it alone. For later characters this does nothing.
        EraseSelection();
        // With a limit of 5, inserting "xyz" at the end of "abcd" adds the x and returns "yz". The
        // returned part has not been filtered.
        if (m_text.size() >= limit) return EncodeUtf8(characters.substr(i));
        m_text.insert(m_caret, 1, characters[i]);
        m_anchor = ++m_caret;
    }
    return {};
}

void TextEditor::Erase(int direction) {
    // Selecting up to the neighbour lets one path erase both cases. At the end of the text the
    // neighbour is the caret itself, and nothing is removed.
    if (!HasSelection()) m_caret = Neighbour(direction);
    EraseSelection();
}

void TextEditor::MoveTo(size_t position, bool select) {
    m_caret = std::min(position, m_text.size());
    if (!select) m_anchor = m_caret;
}

void TextEditor::Step(int direction, bool select) {
    // Without `select`, a step out of a selection only goes to its edge on that side.
    const size_t selectionEdge = direction < 0 ? SelectionBegin() : SelectionEnd();
    MoveTo(HasSelection() && !select ? selectionEdge : Neighbour(direction), select);
}

void TextEditor::SelectAll() {
    m_anchor = 0;
    m_caret = m_text.size();
}

// Judges a character that is to replace the selection.
bool TextEditor::Accepts(char32_t character, const TextRules& rules) const {
    const auto keeps = [&](char32_t kept) {
        // Looks only outside the selection, which is about to be replaced. A failed find gives
        // npos, which is never below SelectionBegin.
        return m_text.find(kept) < SelectionBegin() || m_text.find(kept, SelectionEnd()) != m_text.npos;
    };
    switch (rules.filter) {
        case TextFilter::Digits: return IsDigit(character);
        case TextFilter::Email: return !IsControl(character) && !IsBreakingSpace(character);
        case TextFilter::Decimal:
            // Nothing may go before a minus sign that stays: at the start of "-5" a 3 is refused,
            // but it may replace a selected minus.
            if (SelectionBegin() == 0 && keeps(U'-')) return false;
            return IsDigit(character) || (character == U'-' && SelectionBegin() == 0) ||
                   (character == U'.' && !keeps(U'.'));
        case TextFilter::Any: break;
    }
    return !IsControl(character) || (character == U'\n' && rules.multiline);
}

// The caret never stands between a letter and its accents.
size_t TextEditor::Neighbour(int direction) const {
    const size_t last = direction < 0 ? 0 : m_text.size();
    size_t position = m_caret;
    while (position != last) {
        // The direction must be -1 or 1, since a longer stride could miss `last`, where the loop
        // ends.
        position += direction;
        if (position == last || !IsCombining(m_text[position])) break;
    }
    return position;
}

void TextEditor::EraseSelection() {
    m_text.erase(SelectionBegin(), SelectionEnd() - SelectionBegin());
    m_caret = m_anchor = SelectionBegin();
}

}  // namespace vmag
