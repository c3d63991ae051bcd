#pragma once

#include <string>
#include <string_view>

namespace vmag {

// Every malformed sequence becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

char32_t ToUpperCase(char32_t character);
char32_t ToLowerCase(char32_t character);

// True for accents, joiners and other characters that belong to the one before them.
bool IsCombining(char32_t character);
bool IsControl(char32_t character);

// True for the spaces at which a line may wrap.
bool IsBreakingSpace(char32_t character);

// True for the scripts that use no spaces, and so may wrap between any two characters.
bool IsIdeographic(char32_t character);

}  // namespace vmag
