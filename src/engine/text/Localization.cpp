/*
 * Looks up terms in a table built from the documents under "text", in the player's language. The
 * table is loaded at the first lookup and kept from then on, while the locale is read at each one.
 * TermTable::Add lets in only terms with an English text, and TermTable::Find relies on that for
 * its last resort. LocalizedText checks its term through the same lookup.
 */
#include "engine/text/Localization.h"

#include "engine/content/Documents.h"
#include "engine/content/Yaml.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Type.h"
#include "engine/platform/Application.h"

namespace vmag {
namespace {

constexpr const char* kEnglish = "en";

TermTable LoadContentTerms() {
    TermTable table;
    for (const std::string& name : Documents::List("text")) table.Add(*Documents::Find("text/" + name));
    return table;
}

}  // namespace

void TermTable::Add(const Node& document) {
    for (const Node& entry : document.items) {
        Translations translations;
        // A bare text counts as the English one. Otherwise the child entries supply the languages.
        if (entry.IsScalar()) translations[kEnglish] = entry.text;
        for (const Node& translation : entry.items) translations[translation.key] = translation.text;

        if (entry.key.empty() || !translations.contains(kEnglish)) {
            Log::Error("{}", ContentError(entry, "expected a term and its English text").what());
        } else if (!m_terms.try_emplace(entry.key, std::move(translations)).second) {
            Log::Error("{}", ContentError(entry, "the term " + entry.key + " is defined twice").what());
        }
    }
}

std::optional<std::string> TermTable::Find(std::string_view term, const std::string& language) const {
    const auto entry = m_terms.find(term);
    if (entry == m_terms.end()) return {};
    const Translations& translations = entry->second;
    // For "zh_tw" this tries "zh_tw" and then "zh". An empty country gives "en_", which still
    // reaches "en".
    for (const std::string& candidate : {language, language.substr(0, language.find('_'))}) {
        if (const auto translation = translations.find(candidate); translation != translations.end()) {
            return translation->second;
        }
    }
    return translations.at(kEnglish);
}

std::optional<std::string> Localization::Find(std::string_view term) {
    static const TermTable table = LoadContentTerms();
    const SystemLocale& locale = Application::Locale();
    // The name is lowered as a whole, so language keys in the documents have to be lower case to
    // match.
    return table.Find(term, ToLower(locale.language + "_" + locale.country));
}

void LocalizedText::Describe(Type<LocalizedText>& type) {
    type.Field("term", &LocalizedText::term).Shorthand();
    type.Rule(&LocalizedText::CheckTerm);
}

void LocalizedText::CheckTerm(std::vector<std::string>& problems) const {
    // An empty term is allowed. Since each kept term has English, a failed lookup means the term
    // is absent, whatever the player's language.
    if (term.empty() || Localization::Find(term)) return;
    // A file of texts that does not parse has been told, and may be where the term is.
    const std::vector<std::string> files = Documents::List("text");
    if (std::ranges::any_of(files, [](const std::string& file) { return Documents::IsBroken("text/" + file); })) return;
    problems.push_back("content/text has no term " + term);
}

}  // namespace vmag
