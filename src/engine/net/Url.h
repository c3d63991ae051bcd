#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vmag {

// An absolute address of any scheme, with its query decoded. Query parameter names compare without regard to case.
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

    // The first value of that name; "" when the name is only ever written without "=".
    std::optional<std::string> Parameter(std::string_view name) const;
    // Replaces the first value where it stands, keeping how its name is written, and drops later ones of the name; or
    // adds the parameter last.
    void SetParameter(const std::string& name, const std::string& value);

    // The address as it was given, but for the parameters set since.
    std::string ToString() const;

private:
    std::string m_scheme;
    std::string m_host;
    std::string m_normalized;
    std::string m_beforeQuery;
    // The pieces between the '&'s, as they are written.
    std::vector<std::string> m_query;
    std::string m_fragment;  // with its '#'
};

}  // namespace vmag
