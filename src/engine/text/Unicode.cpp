/*
 * Converts between UTF-8 and code points and classifies characters for text layout. DecodeUtf8
 * calls DecodeOne until the bytes run out; each call consumes at least one byte, so malformed
 * input cannot stall it. Case mapping and the test for combining marks share one locale, made at
 * first use and kept.
 */
#include "engine/text/Unicode.h"

#include <clocale>
#include <cwctype>

namespace vmag {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The C library knows the character classes, whatever locale the player runs.
locale_t UnicodeLocale() {
    static const locale_t locale = [] {
        const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
        return unicode ? unicode : newlocale(LC_CTYPE_MASK, "C", nullptr);
    }();
    return locale;
}

char32_t DecodeOne(std::string_view text, size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) return lead;
    // Rules out stray continuation bytes, C0 and C1, which could only start overlong forms, and
    // leads that would pass U+10FFFF.
    if (lead < 0xC2 || lead > 0xF4) return kReplacement;

    const int trailing = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    // Keeps the lead's payload bits: 5, 4 or 3 for one, two or three trailing bytes. E2 82 AC
    // gives 2, then 0x82, then 0x20AC.
    char32_t character = lead & (0x3F >> trailing);
    for (int i = 0; i < trailing; ++i) {
        // The offending byte is not consumed, so decoding resumes with it: E2 82 41 yields U+FFFD
        // and then "A".
        if (at == text.size() || (text[at] & 0xC0) != 0x80) return kReplacement;
        character = character << 6 | (text[at++] & 0x3F);
    }
    // A value below the smallest for its length is an overlong form, such as E0 80 80 for zero.
    constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    const bool surrogate = character >= 0xD800 && character <= 0xDFFF;
    return character < kSmallest[trailing] || character > 0x10FFFF || surrogate ? kReplacement : character;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string decoded;
    for (size_t at = 0; at < text.size();) decoded += DecodeOne(text, at);
    return decoded;
}

std::string EncodeUtf8(std::u32string_view text) {
    constexpr unsigned kLeads[] = {0, 0xC0, 0xE0, 0xF0};
    std::string encoded;
    for (const char32_t character : text) {
        // Each comparison that holds adds a trailing byte: U+20AC passes two, giving E2 82 AC.
        const int trailing = (character >= 0x80) + (character >= 0x800) + (character >= 0x10000);
        encoded += static_cast<char>(kLeads[trailing] | character >> 6 * trailing);
        for (int i = trailing - 1; i >= 0; --i) encoded += static_cast<char>(0x80 | (character >> 6 * i & 0x3F));
    }
    return encoded;
}

char32_t ToUpperCase(char32_t character) {
    return towupper_l(character, UnicodeLocale());
}

char32_t ToLowerCase(char32_t character) {
    return towlower_l(character, UnicodeLocale());
}

bool IsCombining(char32_t character) {
    if (character < 0x300) return false;
    static const wctype_t combining = wctype_l("combining", UnicodeLocale());
    return character == 0x200C || character == 0x200D || iswctype_l(character, combining, UnicodeLocale());
}

bool IsControl(char32_t character) {
    return character < 0x20 || (character >= 0x7F && character < 0xA0);
}

bool IsBreakingSpace(char32_t character) {
    // The no-break space U+00A0 is left out, so no line wraps there.
    return character == U' ' || character == 0x200B || character == 0x3000;
}

bool IsIdeographic(char32_t character) {
    return (character >= 0x2E80 && character <= 0x9FFF) || (character >= 0xF900 && character <= 0xFAFF) ||
           (character >= 0xFF00 && character <= 0xFFEF) || (character >= 0x20000 && character <= 0x3FFFF);
}

}  // namespace vmag
