#pragma once

#include <string>

// The query parameters of promotion addresses, read and written as Url does, so names compare without regard to case.
namespace vmag::UrlParams {

// Decoded; empty when the parameter is absent or the address malformed.
std::string GetURLParam(const std::string& url, const std::string& name);
// Replaces the value where it stands, or adds it last. The rest of the address keeps its text, and a malformed one
// comes back as it is.
std::string SetURLParam(const std::string& url, const std::string& name, const std::string& value);
// Whether the address advertises one of the maker's games.
bool IsQFCrossPromoUrl(const std::string& url);

}  // namespace vmag::UrlParams
