#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vmag {

std::string_view Trim(std::string_view text);
// Empty pieces are kept, so there is always at least one.
std::vector<std::string> Split(std::string_view text, char separator);
std::string Join(const std::vector<std::string>& pieces, std::string_view separator);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
// Changes ASCII letters only.
std::string ToLower(std::string_view text);

inline bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

}  // namespace vmag
