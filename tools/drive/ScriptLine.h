#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vmag {

// A mistake in a script, or an expectation of it that failed.
class DriveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One word of a command: bare, or a text that stood in double quotes.
struct Word {
    std::string text;
    bool quoted = false;

    // Throws a DriveError when the word is not a number.
    double Number() const;
    bool IsNumber() const;
    // True for "on", false for "off"; throws on anything else.
    bool Switch() const;

    bool operator==(const Word&) const = default;
};

// Splits a line at spaces and drops its comment. Inside quotes, \" \\ and \n are escapes and # is plain. A quote may
// start in mid-word, as in pref:"two words"; such a word counts as bare.
std::vector<Word> SplitScriptLine(std::string_view line);

}  // namespace vmag
