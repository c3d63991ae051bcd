/*
 * Checks what comes in from outside before any function acts on it, and turns each fault into a
 * Refusal with status 400. ParseBody limits the nesting while it parses, and Fields then reads
 * single members of the parsed object. Its readers share Find, which gives a null pointer for a
 * missing or null member and throws for a wrong type. Fields holds a reference to the object, and
 * List and Scalars return references into it, so the object must outlive them all.
 */
#include "backend/server/Call.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <limits>
#include <string_view>

namespace vmag::server {
namespace {

constexpr int kMaxDepth = 6;
constexpr std::size_t kMaxEmailLength = 254;

// Takes runs of allowed characters joined by single dots: "a.b" passes, while ".a", "a.", "a..b"
// and an empty text do not.
bool IsDotted(std::string_view text, std::string_view symbols) {
    const auto allowed = [symbols](unsigned char c) {
        return std::isalnum(c) || c == '.' || symbols.find(static_cast<char>(c)) != std::string_view::npos;
    };
    return !text.empty() && text.front() != '.' && text.back() != '.' && text.find("..") == std::string_view::npos &&
           std::ranges::all_of(text, allowed);
}

// Only the unquoted form, which can go into a mail header and an SMTP command as it is.
bool IsPlainAddress(std::string_view email) {
    // Splits at the first @. A second one would land in the domain part, where that character is
    // not allowed, so such an address is refused.
    const std::size_t at = email.find('@');
    return at != std::string_view::npos && IsDotted(email.substr(0, at), "!#$%&'*+/=?^_`{|}~-") &&
           IsDotted(email.substr(at + 1), "-");
}

}  // namespace

Fields::Fields(const Json& object) : m_object(object) {
    if (!object.is_object()) {
        throw Refusal::Malformed("A JSON object was expected.");
    }
}

std::string Fields::Text(const char* key, std::size_t maxLength) const {
    const Json* member = Find(key, &Json::is_string);
    std::string text = member ? member->get<std::string>() : "";
    if (text.size() > maxLength) {
        throw Refusal::Malformed(fmt::format("\"{}\" is longer than {} bytes.", key, maxLength));
    }
    return text;
}

bool Fields::Flag(const char* key) const {
    const Json* member = Find(key, &Json::is_boolean);
    return member && member->get<bool>();
}

std::int64_t Fields::Int(const char* key) const {
    const Json* member = Find(key, &Json::is_number_integer);
    if (!member) {
        return 0;
    }
    // The parser keeps a whole number past the signed range as unsigned, which would read as a negative one. One
    // below the range, or past the unsigned one, it keeps as a fraction, which is the wrong type.
    if (member->is_number_unsigned() &&
        member->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        // 9223372036854775807 still passes, and one more is refused.
        throw Refusal::Malformed(fmt::format("\"{}\" is out of range.", key));
    }
    return member->get<std::int64_t>();
}

const Json& Fields::List(const char* key) const {
    // Static, because the caller gets a reference that must stay valid after the return.
    static const Json none = Json::array();
    const Json* member = Find(key, &Json::is_array);
    return member ? *member : none;
}

const Json& Fields::Scalars(const char* key) const {
    static const Json none = Json::object();
    const Json* member = Find(key, &Json::is_object);
    if (member &&
        std::any_of(member->begin(), member->end(), [](const Json& value) { return value.is_structured(); })) {
        throw Refusal::Malformed(fmt::format("\"{}\" may hold only texts and numbers.", key));
    }
    return member ? *member : none;
}

// A missing member, a null one and an empty text all reach this check as an empty text, so all
// three count as missing.
std::string Fields::RequiredText(const char* key, std::size_t maxLength) const {
    std::string text = Text(key, maxLength);
    if (text.empty()) {
        throw Refusal::Malformed(fmt::format("\"{}\" is missing.", key));
    }
    return text;
}

std::string Fields::Email() const {
    std::string email = Text("email", kMaxEmailLength);
    if (email.empty()) {
        throw Refusal(400, "ERROR_MISSING_EMAIL", "An e-mail address is needed.");
    }
    if (!IsPlainAddress(email)) {
        throw Refusal(400, "ERROR_INVALID_EMAIL", "The e-mail address is badly formed.");
    }
    // Accounts are looked up and attempts counted by the exact text, so without this a change of
    // capitals would give the same address a second account and fresh limits.
    std::ranges::transform(email, email.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return email;
}

const Json* Fields::Find(const char* key, bool (Json::*hasType)() const) const {
    const auto member = m_object.find(key);
    if (member == m_object.end() || member->is_null()) {
        return nullptr;
    }
    // The type test is a member function of Json that the caller picks, so the readers differ only
    // in the test they pass.
    if (!((*member).*hasType)()) {
        throw Refusal::Malformed(fmt::format("\"{}\" has the wrong type.", key));
    }
    return &*member;
}

Json ParseBody(const std::string& body) {
    const auto limitDepth = [](int depth, Json::parse_event_t, Json&) {
        // The outermost bracket opens at depth 0. A number inside six nested arrays is at depth 6
        // and passes; inside seven it is refused. The throw leaves the parser at once, so the rest
        // of a deep body is not parsed.
        if (depth > kMaxDepth) {
            throw Refusal::Malformed("The body nests too deeply.");
        }
        return true;
    };
    // With exceptions turned off, bad syntax gives a discarded value. The callback keeps every
    // element, so a discarded result can mean nothing else.
    Json parsed = Json::parse(body, limitDepth, false);
    if (parsed.is_discarded()) {
        throw Refusal::Malformed("The body is not valid JSON.");
    }
    return parsed;
}

}  // namespace vmag::server
