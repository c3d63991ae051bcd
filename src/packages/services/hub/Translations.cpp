#include "engine/core/Format.h"
#include "engine/text/Localization.h"
#include "packages/services/quillfortPlusSystem.h"

namespace vmag {

std::string quillfortPlusSystem::getLanguageNameFromCode(const std::string& lang_code) {
    static const std::map<std::string, std::string> names = {
        {"zh_tw", "Chinese (Traditional)"},
        {"zh_cn", "Chinese (Simplified)"},
        {"en", "English"},
        {"ko", "Korean"},
        {"pl", "Polish"},
        {"es", "Spanish"},
        {"it", "Italian"},
        {"ru", "Russian"},
        {"fr", "French"},
        {"de", "German"},
        {"ar", "Arabic"},
        {"ja", "Japanese"},
        {"pt_pt", "Portuguese"},
    };
    const auto found = names.find(lang_code);
    return found != names.end() ? "Language_names/" + found->second : "";
}

std::string quillfortPlusSystem::GetTranslation(const std::string& term) {
    const std::optional<std::string> translation = Localization::Find(term);
    return translation ? *translation : OnStringNotFound(term);
}

std::string quillfortPlusSystem::GetTranslationIfAvailable(const std::string& term) {
    return Localization::Find(term).value_or(term);
}

std::string quillfortPlusSystem::GetFormattedTranslation(const std::string& term,
                                                         const std::vector<Value>& parameters) {
    const std::string format = GetTranslationIfAvailable(term);
    std::vector<Value> texts;
    for (const Value& parameter : parameters) texts.emplace_back(GetTranslationIfAvailable(ToText(parameter)));
    try {
        return FormatValues(format, texts);
    } catch (const std::exception& error) {
        Log::Error("failure formatting: {}", format);
        Log::Error(" {}", error.what());
        return format;
    }
}

std::string quillfortPlusSystem::OnStringNotFound(const std::string& term) {
    if (term.empty()) return "";
    Log::Warning("Missing String: {}", term);
    return "STRING_NOT_FOUND";
}

}  // namespace vmag
