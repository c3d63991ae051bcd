#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vmag::server {

// What the limits count a client by. An IPv4 address is itself; an IPv6 address is its /64, the block that one
// subscriber is given, so that a client cannot take a new share with each address of its block. An IPv4 address
// written as IPv6 (::ffff:a.b.c.d) is that IPv4 address. A text that is no address is kept as it is.
std::string ClientKey(std::string_view address);

// The player's address in the value of a proxy's `header`: of a list, the last entry, which the proxy nearest to the
// server wrote, since those before it came from the player; of a Forwarded header, that entry's "for". The entry may
// be an address, address:port, [address] or [address]:port. None when it is no address, such as "unknown".
std::optional<std::string> ForwardedClient(std::string_view header, std::string_view value);

// Whether an address or host name reaches this machine alone: 127.0.0.0/8, ::1 or localhost.
bool IsLoopback(std::string_view host);
// Whether a host to listen on stands for every address of the machine: 0.0.0.0, :: or none.
bool IsWildcard(std::string_view host);

// The names under which this server answers, so that a page whose name was made to point at a player's machine
// cannot drive the server that the game runs there.
class ServerNames {
public:
    // `publicUrl` is the address that players reach, as scheme://host[:port].
    explicit ServerNames(std::string_view publicUrl);

    // Whether the text is http:// or https:// and a host, with a port if any, and nothing after them but slashes: the
    // server answers at the root of its address, so a path would lead its links nowhere.
    static bool IsServerUrl(std::string_view url);

    // Whether a request's Host names this server: the address and port that the request came in on, localhost with
    // that port, or the public host, bare (as a proxy in front may pass it on) or with its port. The public host may
    // be the server's own address with another port, as a forwarded port gives.
    bool Accepts(std::string_view host, std::string_view localAddress, int localPort) const;

private:
    std::string m_publicHost;
    int m_publicPort = 0;
};

}  // namespace vmag::server
