#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vmag {

template <class T>
class Type;
struct Node;

// Terms and their translations.
class TermTable {
public:
    // The document maps each term to its English text, or to a map from language ("en", "de", "zh_tw") to text.
    void Add(const Node& document);

    // Tries the language, then that language without its region, then English.
    std::optional<std::string> Find(std::string_view term, const std::string& language) const;

private:
    using Translations = std::map<std::string, std::string>;

    std::map<std::string, Translations, std::less<>> m_terms;
};

// Looks up the terms of content/text in the player's language. Right-to-left texts need no preparing: labels join and
// order them.
namespace Localization {

std::optional<std::string> Find(std::string_view term);

}  // namespace Localization

// A field that names a term. Content writes just the term.
struct LocalizedText {
    std::string term;

    // The translation, or the term itself when there is none.
    std::string Text() const { return Localization::Find(term).value_or(term); }

    void CheckTerm(std::vector<std::string>& problems) const;

    static void Describe(Type<LocalizedText>& type);
};

}  // namespace vmag
