#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vmag {

// An absolute address of any scheme, with its query decoded.
class Url {
public:
    static std::optional<Url> Parse(const std::string& text);
    // Percent-escapes everything but letters, digits and "-._~".
    static std::string Escape(std::string_view text);
    // The reverse, which also reads '+' as a space.
    static std::string Unescape(std::string text);

    // In lower case.
    const std::string& Scheme() const { return m_scheme; }
    bool IsWeb() const { return m_scheme == "http" || m_scheme == "https"; }
    bool IsLoopback() const;
    // The address as it was parsed, in one form for all its spellings: scheme and host in lower case, spaces escaped,
    // and neither a default port nor ".." steps.
    const std::string& Normalized() const { return m_normalized; }

    // The first value of that name.
    std::optional<std::string> Parameter(std::string_view name) const;
    // Replaces the value where it stands, or adds it last.
    void SetParameter(const std::string& name, const std::string& value);

    std::string ToString() const;

private:
    std::string m_scheme;
    std::string m_host;
    std::string m_normalized;
    std::string m_beforeQuery;
    std::vector<std::pair<std::string, std::string>> m_query;
    std::string m_fragment;  // with its '#'
};

}  // namespace vmag
