/*
 * Splits a text at its spaces, replaces the suspicious words and joins it again, so the rest of a
 * log line stays readable.
 */
#include "backend/client/Redact.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Strings.h"

namespace vmag {
namespace {

constexpr int kCodeDigits = 6;

bool MayBeSecret(std::string_view word) {
    // The digits need not stand together: "12-34-56" has six and is hidden, while "12345" stays.
    const auto digits = std::ranges::count_if(word, [](unsigned char c) { return std::isdigit(c) != 0; });
    return digits >= kCodeDigits || Contains(word, "@") || Contains(word, "://") || Contains(word, "=");
}

}  // namespace

std::string Redact(std::string_view text) {
    std::vector<std::string> words = Split(text, ' ');
    std::ranges::replace_if(words, MayBeSecret, "[hidden]");
    return Join(words, " ");
}

}  // namespace vmag
