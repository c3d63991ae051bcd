#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <variant>

namespace vmag {

// For source files only: game code includes no header that includes this one.
using Json = nlohmann::ordered_json;

// Bytes that are not UTF-8 are replaced rather than refused.
inline std::string Serialize(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Throws unless the text is a JSON object. The parser's own error is not used, since it quotes the text.
inline Json ParseAnswer(const std::string& text) {
    Json answer = Json::parse(text, nullptr, false);
    if (!answer.is_object()) throw std::runtime_error("The server's answer is not a JSON object");
    return answer;
}

// The members that are texts; none for anything but an object.
inline std::map<std::string, std::string> TextMembers(const Json& json) {
    std::map<std::string, std::string> texts;
    if (!json.is_object()) return texts;
    for (const auto& [key, value] : json.items()) {
        if (value.is_string()) texts[key] = value.get<std::string>();
    }
    return texts;
}

// An object from a list of {name, value} whose values are variants, in the list's order.
template <class NamedValues>
Json ToObject(const NamedValues& list) {
    Json object = Json::object();
    for (const auto& [name, value] : list) {
        object[name] = std::visit([](const auto& held) { return Json(held); }, value);
    }
    return object;
}

}  // namespace vmag
