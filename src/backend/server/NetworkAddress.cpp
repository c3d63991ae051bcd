/*
 * Reads addresses and host names out of proxy headers, Host headers and URLs, and brings them to
 * forms that can be compared. ParseAddress is the base: it turns a literal into bytes, so that
 * different spellings of one address are equal. ParseAuthority builds on it to split host from
 * port for ServerNames, which keeps the public host and port from its URL and holds each request's
 * Host against them and against the connection's own address. Malformed text gives none or false,
 * while ClientKey hands it back as it came.
 */
#include "backend/server/NetworkAddress.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstring>

namespace vmag::server {
namespace {

constexpr int kHttpPort = 80;
constexpr int kHttpsPort = 443;

// An IP address in its bytes; IPv4 fills the first four.
struct Address {
    bool isIpv6 = false;
    std::array<unsigned char, 16> bytes{};

    bool operator==(const Address&) const = default;
};

// Reads a literal address, in brackets or not, with no zone; IPv4-mapped IPv6 reads as IPv4.
std::optional<Address> ParseAddress(std::string_view text) {
    if (text.size() > 2 && text.front() == '[' && text.back() == ']') {
        text = text.substr(1, text.size() - 2);
    }
    // inet_pton knows no zones and wants a terminated string, hence the cut copy: fe80::1%eth0 is
    // read as fe80::1.
    const std::string plain(text.substr(0, text.find('%')));
    Address address;
    if (inet_pton(AF_INET, plain.c_str(), address.bytes.data()) == 1) {
        return address;
    }
    in6_addr ipv6{};
    if (inet_pton(AF_INET6, plain.c_str(), &ipv6) != 1) {
        return std::nullopt;
    }
    if (IN6_IS_ADDR_V4MAPPED(&ipv6)) {
        std::memcpy(address.bytes.data(), ipv6.s6_addr + 12, 4);
    } else {
        address.isIpv6 = true;
        std::memcpy(address.bytes.data(), ipv6.s6_addr, 16);
    }
    return address;
}

std::string Lowercase(std::string_view text) {
    std::string lower(text);
    // Takes unsigned char because std::tolower is undefined for the negative values that a plain
    // char may have.
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

struct Authority {
    std::string host;         // in lower case, an IPv6 address without its brackets
    std::optional<int> port;  // when one is written
};

// Reads a port of 1 to 65535.
std::optional<int> ParsePort(std::string_view text) {
    int number = 0;
    // from_chars stops at the first character that is no digit, so the end is checked too: "80x"
    // is refused. It accepts a minus sign, which the range check turns away, and reports overflow
    // as an error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || number <= 0 || number > 65535) {
        return std::nullopt;
    }
    return number;
}

// Reads host[:port] or [ipv6][:port], as a Host header or a URL carries it.
std::optional<Authority> ParseAuthority(std::string_view text) {
    std::string_view host = text;
    std::size_t portStart = std::string_view::npos;  // where ":port" starts
    if (text.starts_with('[')) {
        const std::size_t end = text.find(']');
        if (end == std::string_view::npos || !ParseAddress(text.substr(0, end + 1))) return std::nullopt;
        host = text.substr(1, end - 1);
        // Whatever follows the bracket is taken for a port and must then start with a colon, so
        // "[::1]x" is refused below.
        if (end + 1 < text.size()) portStart = end + 1;
    } else {
        // The first colon ends the host, so IPv6 without brackets fails: "::1" leaves an empty
        // host, and "fe80::1" leaves ":1" as the port.
        portStart = text.find(':');
        host = text.substr(0, portStart);
        // Leaves no room for "@", so a URL with a user name before its host is refused.
        const auto isNameCharacter = [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '-'; };
        if (host.empty() || !std::ranges::all_of(host, isNameCharacter)) return std::nullopt;
    }
    Authority authority{Lowercase(host), std::nullopt};
    if (portStart != std::string_view::npos) {
        // A colon with nothing after it is refused, not read as a missing port.
        if (text[portStart] != ':' || !(authority.port = ParsePort(text.substr(portStart + 1)))) return std::nullopt;
    }
    return authority;
}

std::string_view Trimmed(std::string_view text) {
    const std::size_t start = text.find_first_not_of(" \t");
    return start == std::string_view::npos ? "" : text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

// The value of the parameter `name` in an entry of a Forwarded header, such as for="[2001:db8::1]:4711";proto=https.
std::string_view ParameterOf(std::string_view entry, std::string_view name) {
    // Takes one pair off the front in each round, and the first match wins. `name` must be given
    // in lower case, since only the header's side is lowered. The result points into the caller's
    // text and lives no longer than it.
    while (!entry.empty()) {
        const std::size_t end = entry.find(';');
        const std::string_view pair = Trimmed(entry.substr(0, end));
        entry = end == std::string_view::npos ? "" : entry.substr(end + 1);
        const std::size_t equals = pair.find('=');
        if (equals != std::string_view::npos && Lowercase(Trimmed(pair.substr(0, equals))) == name) {
            std::string_view value = Trimmed(pair.substr(equals + 1));
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
                value = value.substr(1, value.size() - 2);
            }
            return value;
        }
    }
    return "";
}

// An address, address:port, [address] or [address]:port, as the address alone.
std::optional<std::string> AddressWithoutPort(std::string_view text) {
    // The whole text is tried first, because the end of 2001:db8::1 would otherwise read as port
    // 1.
    if (ParseAddress(text)) {
        return std::string(text);
    }
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos || !ParsePort(text.substr(colon + 1))) {
        return std::nullopt;
    }
    const std::string_view host = text.substr(0, colon);
    const bool bracketed = host.starts_with('[');
    // An address in IPv6's form takes a port only in brackets, and one in IPv4's only without.
    if (!ParseAddress(host) || bracketed != host.ends_with(']') ||
        bracketed != (host.find(':') != std::string_view::npos)) {
        return std::nullopt;
    }
    return std::string(host);
}

}  // namespace

std::optional<std::string> ForwardedClient(std::string_view header, std::string_view value) {
    const std::size_t comma = value.rfind(',');
    std::string_view entry = Trimmed(comma == std::string_view::npos ? value : value.substr(comma + 1));
    if (Lowercase(header) == "forwarded") {
        entry = ParameterOf(entry, "for");
    }
    return AddressWithoutPort(entry);
}

std::string ClientKey(std::string_view address) {
    std::optional<Address> parsed = ParseAddress(address);
    if (!parsed) {
        return std::string(address);
    }
    char text[INET6_ADDRSTRLEN] = {};
    if (!parsed->isIpv6) {
        inet_ntop(AF_INET, parsed->bytes.data(), text, sizeof text);
        return text;
    }
    // The first eight bytes are the 64 bits of the block: 2001:db8:1:2:3:4:5:6 becomes
    // 2001:db8:1:2::/64. Printing from bytes also gives every spelling of an address the same key.
    std::fill(parsed->bytes.begin() + 8, parsed->bytes.end(), 0);
    inet_ntop(AF_INET6, parsed->bytes.data(), text, sizeof text);
    return std::string(text) + "/64";
}

bool IsLoopback(std::string_view host) {
    if (Lowercase(host) == "localhost") {
        return true;
    }
    const std::optional<Address> address = ParseAddress(host);
    constexpr std::array<unsigned char, 16> kIpv6Loopback = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    return address && (address->isIpv6 ? address->bytes == kIpv6Loopback : address->bytes[0] == 127);
}

bool IsWildcard(std::string_view host) {
    const std::optional<Address> address = ParseAddress(host);
    return host.empty() || (address && address->bytes == Address().bytes);
}

ServerNames::ServerNames(std::string_view publicUrl) {
    const std::size_t schemeEnd = publicUrl.find("://");
    const std::string_view scheme = publicUrl.substr(0, schemeEnd);
    const std::string_view rest = schemeEnd == std::string_view::npos ? "" : publicUrl.substr(schemeEnd + 3);
    if (const std::optional<Authority> authority = ParseAuthority(rest.substr(0, rest.find_first_of("/?#")))) {
        m_publicHost = authority->host;
        m_publicPort = authority->port.value_or(Lowercase(scheme) == "https" ? kHttpsPort : kHttpPort);
    }
}

bool ServerNames::IsServerUrl(std::string_view url) {
    const std::size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) {
        return false;
    }
    const std::string scheme = Lowercase(url.substr(0, schemeEnd));
    const std::string_view rest = url.substr(schemeEnd + 3);
    const std::size_t authorityEnd = std::min(rest.find_first_of("/?#"), rest.size());
    return (scheme == "http" || scheme == "https") && ParseAuthority(rest.substr(0, authorityEnd)) &&
           rest.find_first_not_of('/', authorityEnd) == std::string_view::npos;
}

bool ServerNames::Accepts(std::string_view host, std::string_view localAddress, int localPort) const {
    const std::optional<Authority> named = ParseAuthority(host);
    if (!named) {
        return false;
    }
    // Comes before the check of the local port, since a proxy or a forwarded port may bring the
    // request in on another one.
    if (!m_publicHost.empty() && named->host == m_publicHost && (!named->port || *named->port == m_publicPort)) {
        return true;
    }
    // The server itself speaks plain http.
    if (named->port.value_or(kHttpPort) != localPort) {
        return false;
    }
    if (named->host == "localhost") {
        return true;
    }
    const std::optional<Address> address = ParseAddress(named->host);
    // The first test is needed because two texts that fail to parse would compare equal as empty
    // optionals. Any other host name ends here as false, even if it resolves to this machine.
    return address && address == ParseAddress(localAddress);
}

}  // namespace vmag::server
