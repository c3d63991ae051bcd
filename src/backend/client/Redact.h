#pragma once

#include <string>
#include <string_view>

namespace vmag {

// Hides each word that could be an address, a link, a code or a token. Text from outside passes through here on its way
// to the log.
std::string Redact(std::string_view text);

}  // namespace vmag
