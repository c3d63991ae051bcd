/*
 * Cuts a script line into words. The helpers share one view of the unread text and shorten it from
 * the front, so the line is read once from left to right.
 */
#include "drive/ScriptLine.h"

#include <cctype>

#include <fmt/format.h>

#include "engine/core/Value.h"

namespace vmag {
namespace {

bool IsSpace(char c) {
    // The cast matters for bytes above 127, as in UTF-8 text: std::isspace is undefined for a
    // negative char.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

char Take(std::string_view& rest) {
    // TakeWord checks for an empty rest before it calls this, so running out here means that a
    // quote is open.
    if (rest.empty()) throw DriveError("a quote is not closed");
    const char c = rest.front();
    rest.remove_prefix(1);
    return c;
}

// Starts after the opening quote.
std::string TakeQuoted(std::string_view& rest) {
    std::string text;
    for (char c = Take(rest); c != '"'; c = Take(rest)) {
        if (c == '\\') {
            // The escaped character is taken inside the loop body, so an escaped quote is added to
            // the text and does not end it.
            c = Take(rest);
            if (c == 'n') c = '\n';
        }
        text += c;
    }
    return text;
}

Word TakeWord(std::string_view& rest) {
    // Needs a rest that is not empty, which SplitScriptLine ensures.
    Word word{.quoted = rest.front() == '"'};
    while (!rest.empty() && !IsSpace(rest.front()) && rest.front() != '#') {
        const char c = Take(rest);
        word.text += c == '"' ? TakeQuoted(rest) : std::string(1, c);
    }
    return word;
}

}  // namespace

double Word::Number() const {
    if (IsNumber()) return *ParseNumber(text);
    throw DriveError(fmt::format("expected a number, not '{}'", text));
}

bool Word::IsNumber() const {
    return !quoted && ParseNumber(text);
}

bool Word::Switch() const {
    if (text != "on" && text != "off") throw DriveError(fmt::format("expected on or off, not '{}'", text));
    return text == "on";
}

std::vector<Word> SplitScriptLine(std::string_view line) {
    std::vector<Word> words;
    while (true) {
        while (!line.empty() && IsSpace(line.front())) line.remove_prefix(1);
        if (line.empty() || line.front() == '#') return words;
        words.push_back(TakeWord(line));
    }
}

}  // namespace vmag
