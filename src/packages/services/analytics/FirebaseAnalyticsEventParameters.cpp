/*
 * Turns texts and enumerators into event parameters, cutting long texts to the limit and sending
 * an enumerator by its name, or by its number written as text when the type knows no name for it.
 */
#include "packages/services/analytics/FirebaseAnalyticsEventParameters.h"

#include "backend/client/Redact.h"
#include "engine/core/Log.h"

namespace vmag {
namespace {

// How many bytes the first characters of a UTF-8 text take.
size_t BytesOf(std::string_view text, size_t characters) {
    // Continuation bytes have the form 10xxxxxx and are not counted, so a cut cannot split a
    // character. For "aéb" and two characters, the third start is found at byte 3, which keeps
    // "aé".
    for (size_t i = 0; i < text.size(); ++i) {
        const bool startsCharacter = (text[i] & 0xC0) != 0x80;
        if (startsCharacter && characters-- == 0) return i;
    }
    return text.size();
}

}  // namespace

void FirebaseAnalyticsEventParameters::AddText(const std::string& name, const std::string& text) {
    const size_t kept = BytesOf(text, MaxStringParameterLength);
    if (kept < text.size()) {
        Log::Warning(
            "Attempted to log a string parameter over length 100, the parameter will be limited to 100 characters. "
            "Parameter value was {}",
            Redact(text));
    }
    Parameters.push_back({name, text.substr(0, kept)});
}

void FirebaseAnalyticsEventParameters::AddEnumerator(const std::string& name, const TypeInfo& type, int64_t value) {
    const std::string_view enumerator = type.EnumeratorName(value);
    Parameters.push_back({name, enumerator.empty() ? std::to_string(value) : std::string(enumerator)});
}

}  // namespace vmag
