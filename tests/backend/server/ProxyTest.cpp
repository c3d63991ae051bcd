/*
 * Checks what the server makes of its own address and of the client behind a request, both of
 * which a proxy can change. Some tests call StartWarnings, ForwardedClient and ClientKey directly
 * or only construct a Server; the others change `settings`, restart the live server and judge it
 * by its HTTP replies. Those replies don't name the client, so ServerClients infers it: a client
 * has one wrong code to spend, and whether its next guess is weighed tells whom the server took it
 * for.
 */
#include "backend/server/NetworkAddress.h"
#include "backend/server/ServerFixture.h"

#include <fmt/format.h>

namespace vmag::server {
namespace {

TEST(StartWarnings, SayWhatTheNetworkCanDoToTheServerAndWhereItsLinksLead) {
    const struct {
        const char* host;
        const char* clientHeader;
        const char* publicUrl;
        std::vector<const char*> warnings;  // a phrase of each, in order
    } cases[] = {
        {"127.0.0.1", "", "", {}},
        {"127.8.0.3", "X-Real-IP", "", {}},
        {"::1", "", "", {}},
        {"localhost", "", "", {}},
        {"192.0.2.10", "", "", {"with no --client-header"}},
        {"play.example.com", "", "https://play.example.com", {"with no --client-header"}},
        {"0.0.0.0", "", "https://play.example.com", {"with no --client-header"}},
        {"0.0.0.0", "", "", {"with no --client-header", "http://0.0.0.0:8750, which no player can reach"}},
        {"::", "", "", {"with no --client-header", "http://[::]:8750, which no player can reach"}},
        // Facing the network with a header that anyone can write.
        {"0.0.0.0", "X-Real-IP", "https://play.example.com", {"address in X-Real-IP, which anyone who reaches"}},
        {"192.0.2.10", "X-Real-IP", "", {"address in X-Real-IP, which anyone who reaches"}},
        {"0.0.0.0", "X-Real-IP", "", {"address in X-Real-IP", "--public-url"}},
    };
    for (const auto& setting : cases) {
        SCOPED_TRACE(fmt::format("{} {} {}", setting.host, setting.clientHeader, setting.publicUrl));
        ServerSettings settings;
        settings.host = setting.host;
        settings.port = 8750;
        settings.clientHeader = setting.clientHeader;
        settings.publicUrl = setting.publicUrl;
        const std::vector<std::string> warnings = StartWarnings(settings);
        // Ends the test on a different count, since the loop below uses an index of one list in
        // the other.
        ASSERT_EQ(warnings.size(), setting.warnings.size());
        for (std::size_t i = 0; i < warnings.size(); ++i) {
            EXPECT_NE(warnings[i].find(setting.warnings[i]), std::string::npos) << warnings[i];
        }
    }
}

// The server answers at the root of its address, so a path would be left out of every link's way there.
TEST(PublicUrl, ThatNamesNoServerOrHasAPathIsRefusedAtStart) {
    const struct {
        const char* url;
        bool starts;
    } cases[] = {
        {"https://play.example.com", true},     {"HTTP://play.example.com:8080/", true},
        {"http://[2001:db8::1]:8080//", true},  {"http://[2001:db8::1]:8080/game", false},
        {"https://play.example.com/a/", false}, {"https://play.example.com?x=1", false},
        {"https://play.example.com/#a", false}, {"play.example.com", false},
        {"play.example.com:443", false},        {"//play.example.com", false},
        {"ftp://play.example.com", false},      {"https://", false},
        {"https://play example.com", false},    {"https://play.example.com:0", false},
    };
    for (const auto& setting : cases) {
        ServerSettings settings;
        settings.publicUrl = setting.url;
        if (setting.starts) {
            EXPECT_NO_THROW(Server{settings}) << setting.url;
        } else {
            EXPECT_THROW(Server{settings}, std::invalid_argument) << setting.url;
        }
    }
}

// An empty host would have the server listen on whatever the system makes of none, which is [::1] alone on Linux,
// while its log and warnings named every address.
TEST(Host, ThatIsEmptyIsRefusedAtStartAndOpensNoFile) {
    const TemporaryFolder folder;
    ServerSettings settings;
    settings.host = "";
    // A file in a fresh folder, so that its absence below shows that the host was refused before
    // the database was made.
    settings.databaseFile = folder.Path() / "backend.db";
    EXPECT_THROW(Server{settings}, std::invalid_argument);
    EXPECT_FALSE(std::filesystem::exists(settings.databaseFile));
}

// Behind a proxy that names the player's address in X-Real-IP.
class ServerClients : public ServerFixture {
protected:
    // ServerFixture's constructor has already started a server by now. The header and limits set
    // here reach one only through the Restart at the end, so further settings belong before it.
    ServerClients() {
        settings.clientHeader = "X-Real-IP";
        // One wrong code from a client, and as many as it likes for an address, so that only who the client is counts.
        settings.limits.wrongCodesFromClient = {1, 60 * 60};
        settings.limits.wrongCodesForAddress = {1000, 60 * 60};
        settings.limits.wrongCodesForAddressDaily = {1000, 60 * 60};
        Restart();
    }

    // Whether a wrong code sent with these lines of the header was weighed, rather than turned down unchecked.
    bool Weighed(const std::vector<std::string>& lines) const {
        // httplib keeps headers in a multimap, so two entries of `lines` go out as two fields of
        // the same name.
        httplib::Headers headers;
        for (const std::string& line : lines) {
            headers.emplace(settings.clientHeader, line);
        }
        const Json guess = {{"email", kAda}, {"code", "000000"}};
        const httplib::Result result = Client().Post("/functions/getLinkCode", headers, guess.dump(), kJson);
        // A guess turned down is answered with 200 too and differs only by its Retry-After. A
        // weighed one uses up the client's allowance, so calling this changes what the next call
        // returns.
        EXPECT_TRUE(result && result->status == 200);
        return result && !result->has_header("Retry-After");
    }

    static constexpr const char* kJson = "application/json";
};

TEST_F(ServerClients, AreAnIpv4AddressAnIpv6BlockOrWhatTheProxyAppended) {
    using Lines = std::vector<std::string>;
    // 2001:db8:1:2::1 and 2001:db8:1:2:ffff:ffff:ffff:fffe agree in their first four groups, one
    // /64 block, and so are one client; 2001:db8:1:3::1 differs in the fourth and is another. Of
    // several addresses the last decides, whether commas or repeated header lines part them.
    const struct {
        Lines first;
        Lines second;
        bool sameClient;
    } cases[] = {
        {{"2001:db8:1:2::1"}, {"2001:db8:1:2:ffff:ffff:ffff:fffe"}, true},
        {{"2001:db8:1:2::1"}, {"2001:DB8:1:2:0:0:0:9"}, true},
        {{"2001:db8:1:2::1"}, {"2001:db8:1:3::1"}, false},
        {{"203.0.113.1"}, {"203.0.113.2"}, false},
        {{"::ffff:203.0.113.1"}, {"203.0.113.1"}, true},
        {{"203.0.113.1"}, {" 203.0.113.1 "}, true},
        // The proxy appends the address that it saw to what the player sent.
        {{"198.51.100.7, 203.0.113.1"}, {"10.0.0.1,203.0.113.1"}, true},
        {{"203.0.113.1, 198.51.100.7"}, {"203.0.113.1, 198.51.100.8"}, false},
        {{"198.51.100.7", "203.0.113.1"}, {"10.0.0.1", "203.0.113.1"}, true},
        // A port is not part of who the client is.
        {{"203.0.113.7:51234"}, {"203.0.113.7:51235"}, true},
        {{"203.0.113.7:51234"}, {"203.0.113.8:51234"}, false},
        {{"[2001:db8:1:2::1]:443"}, {"2001:db8:1:2::9"}, true},
        {{"[2001:db8:1:2::1]"}, {"[2001:db8:1:3::1]:443"}, false},
        {{"198.51.100.7, [::ffff:203.0.113.1]:80"}, {"203.0.113.1"}, true},
        // What names no address counts as the connection's own, on loopback here, not as a client of its own.
        {{"unknown"}, {"127.0.0.1"}, true},
        {{"not an address"}, {"garbage"}, true},
        {{"203.0.113.1, unknown"}, {"127.0.0.1"}, true},
        {{"203.0.113.1:99999"}, {"127.0.0.1"}, true},
        {{"2001:db8::1]:443"}, {"127.0.0.1"}, true},
        {{"unknown"}, {"203.0.113.1"}, false},
    };
    for (const auto& pair : cases) {
        SCOPED_TRACE(fmt::format("{} then {}", fmt::join(pair.first, " | "), fmt::join(pair.second, " | ")));
        // Two hours take the clock past the one-hour window of the limits, so addresses can recur
        // among the rows without earlier guesses counting against them.
        now += 2 * 60 * 60;
        EXPECT_TRUE(Weighed(pair.first));
        // The first guess spent that client's single allowance, so the second is weighed only if
        // the server takes it for someone else's.
        EXPECT_EQ(Weighed(pair.second), !pair.sameClient);
    }
}

// Thirty guesses with the clock standing still. The last group runs from 1003 to a01e in
// hexadecimal, while the block stays 2001:db8:aa:bb::/64.
TEST_F(ServerClients, TenAddressesOfOneIpv6BlockGuessAsOne) {
    int weighed = 0;
    for (int address = 1; address <= 10; ++address) {
        for (int guess = 0; guess < 3; ++guess) {
            weighed += Weighed({fmt::format("2001:db8:aa:bb::{:x}", address * 4099)}) ? 1 : 0;
        }
    }
    EXPECT_EQ(weighed, settings.limits.wrongCodesFromClient.count);
    // The neighbouring block still has its allowance, so the others were stopped by the client's
    // limit and not by the one for the mail address.
    EXPECT_TRUE(Weighed({"2001:db8:aa:bc::1"}));
}

TEST(ForwardedClient, TakesTheNearestHopOfTheHeadersOwnForm) {
    // The last element alone counts: after a trailing comma the result is none, not the hop before
    // it. A port is cut off an IPv4 address or a bracketed IPv6 one, whose brackets stay. The for=
    // form is read in Forwarded, whatever the case of its name, and gives none in X-Forwarded-For.
    const struct {
        const char* header;
        const char* value;
        std::optional<std::string> address;
    } cases[] = {
        {"X-Real-IP", "203.0.113.7", "203.0.113.7"},
        {"X-Real-IP", " 203.0.113.7:8080 ", "203.0.113.7"},
        {"X-Forwarded-For", "198.51.100.1, [2001:db8::1]:4711", "[2001:db8::1]"},
        {"X-Forwarded-For", "2001:db8::1:80", "2001:db8::1:80"},  // no brackets: all of it is the address
        {"X-Forwarded-For", "203.0.113.7, ", std::nullopt},
        {"X-Forwarded-For", "[203.0.113.7]:80", std::nullopt},
        {"X-Forwarded-For", "203.0.113.7:", std::nullopt},
        {"X-Forwarded-For", "for=203.0.113.7", std::nullopt},
        {"Forwarded", R"(for=198.51.100.1, for="[2001:db8::1]:4711";proto=https)", "[2001:db8::1]"},
        {"forwarded", "proto=https; For=203.0.113.7", "203.0.113.7"},
        {"Forwarded", "for=unknown", std::nullopt},
        {"Forwarded", "for=_hidden", std::nullopt},
        {"Forwarded", "203.0.113.7", std::nullopt},
        {"X-Real-IP", "", std::nullopt},
    };
    for (const auto& forwarded : cases) {
        EXPECT_EQ(ForwardedClient(forwarded.header, forwarded.value), forwarded.address)
            << forwarded.header << ": " << forwarded.value;
    }
}

// An IPv6 address is cut to its first 64 bits and shortened: 2001:0db8:0:0:1:2:3:4 keeps
// 2001:0db8:0:0 and becomes 2001:db8::/64. A zone such as %eth0 is dropped, and an IPv4 address
// wrapped in IPv6 gets the key of the plain one, so both spellings share one allowance.
TEST(ClientKey, NamesTheAddressOrItsBlockInOneWay) {
    EXPECT_EQ(ClientKey("2001:0db8:0:0:1:2:3:4"), "2001:db8::/64");
    EXPECT_EQ(ClientKey("fe80::1%eth0"), "fe80::/64");
    EXPECT_EQ(ClientKey("::ffff:10.1.2.3"), "10.1.2.3");
    EXPECT_EQ(ClientKey("10.1.2.3"), "10.1.2.3");
    EXPECT_EQ(ClientKey(""), "");
}

class ServerHosts : public ServerFixture {
protected:
    ServerHosts() {
        settings.publicUrl = "https://Play.Example.com";
        Restart();
    }

    // The Host given here replaces the one that httplib would write; the connection still goes to
    // the server on loopback.
    int StatusFor(const std::string& host) const { return Client().Get("/time", {{"Host", host}})->status; }
};

TEST_F(ServerHosts, OnlyRequestsThatNameTheServerAreAnswered) {
    const std::string port = std::to_string(server->Port());
    const struct {
        std::string host;
        int status;
    } cases[] = {
        {"127.0.0.1:" + port, 200},
        {"localhost:" + port, 200},
        {"LocalHost:" + port, 200},
        {"play.example.com", 200},
        {"play.example.com:443", 200},
        {"PLAY.EXAMPLE.COM", 200},
        // A page's own name, made to point at the player's machine.
        {"rebound.example:" + port, 421},
        {"rebound.example", 421},
        {"play.example.com.rebound.example", 421},
        {"play.example.com:8443", 421},
        {"127.0.0.1", 421},
        {"127.0.0.1:1", 421},
        {"127.0.0.2:" + port, 421},
        {"[::1]:" + port, 421},
        {"localhost", 421},
        {"localhost:" + port + "x", 421},
        {"127.0.0.1:" + port + "@rebound.example", 421},
        {"", 421},
    };
    for (const auto& request : cases) {
        EXPECT_EQ(StatusFor(request.host), request.status) << request.host;
    }
}

// As when a port of the machine's own address is forwarded to the server's.
TEST_F(ServerHosts, ThePublicAddressMayBeTheServersOwnWithAnotherPort) {
    settings.publicUrl = "http://127.0.0.1:1";
    Restart();
    const std::string port = std::to_string(server->Port());
    EXPECT_EQ(StatusFor("127.0.0.1:" + port), 200);
    EXPECT_EQ(StatusFor("127.0.0.1:1"), 200);
    // The public host passes without its port as well, though the URL names port 1. In the test
    // above the same value gets 421, as the public URL there has another host.
    EXPECT_EQ(StatusFor("127.0.0.1"), 200);
    EXPECT_EQ(StatusFor("127.0.0.1:2"), 421);
    EXPECT_EQ(StatusFor("rebound.example:1"), 421);
}

TEST_F(ServerHosts, AnotherHostIsTurnedAwayBeforeAnyWork) {
    const Json mail = {{"email", kAda}};
    const httplib::Result result =
        Client().Post("/functions/sendLinkEmailClient", {{"Host", "rebound.example"}}, mail.dump(), "application/json");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 421);
    EXPECT_EQ(Read(result).Text("error"), "ERROR_MISDIRECTED_REQUEST");
    // The request asked for a mail, so no pending mail and no row in attempts show that it was
    // stopped before either was touched.
    EXPECT_TRUE(server->PendingMail().empty());
    EXPECT_TRUE(Query("SELECT 1 FROM attempts").empty());
}

}  // namespace
}  // namespace vmag::server
