/*
 * Pins down how Url reads, compares and rewrites query parameters. An address goes through
 * Url::Parse, which gives no value for text that is no absolute address; the result is then
 * queried with Parameter, or changed with SetParameter and turned back into text with ToString.
 * The last test checks which hosts count as loopback.
 */
#include "engine/net/Url.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vmag {
namespace {

TEST(Url, DecodesTheQueryOfAnyAbsoluteAddress) {
    // The query is split before it is decoded: %26 becomes an & inside the value of a and parts
    // nothing. The first a wins over the second, and b=1 belongs to the fragment.
    const Url url = Url::Parse("game://open?a=x%26y+z&empty&a=second#b=1").value();
    EXPECT_EQ(url.Parameter("a"), "x&y z");
    EXPECT_EQ(url.Parameter("empty"), "");
    EXPECT_EQ(url.Parameter("b"), std::nullopt);
    for (const char* text : {"", "not an address", "/relative?a=1", "example.com?a=1"})
        EXPECT_FALSE(Url::Parse(text)) << text;
}

TEST(Url, SetsAParameterInPlaceOrLast) {
    Url url = Url::Parse("https://example.com/p?id=old&b=2#top").value();
    url.SetParameter("id", "a&b");
    // A new name goes after the last parameter but before #top, and keeps its = even with an empty
    // value.
    url.SetParameter("c", "");
    EXPECT_EQ(url.ToString(), "https://example.com/p?id=a%26b&b=2&c=#top");
}

TEST(Url, NamesOfParametersCompareWithoutRegardToCase) {
    const struct {
        const char* address;
        const char* name;
        std::optional<std::string> value;
    } reads[] = {
        {"https://a.test/?GamePromoted=x", "gamePromoted", "x"},
        {"https://a.test/?UTM_campaign=spring+sale", "utm_campaign", "spring sale"},
        {"https://a.test/?dynamiclinkid=7&dynamicLinkId=8", "DYNAMICLINKID", "7"},
        {"https://a.test/?%47ame=1", "game", "1"},
        {"https://a.test/?flag&FLAG=1", "Flag", "1"},
        {"https://a.test/?Flag", "flag", ""},
        {"https://a.test/?gamePromotedX=1&x=gamePromoted", "gamePromoted", std::nullopt},
    };
    for (const auto& [address, name, value] : reads) {
        EXPECT_EQ(Url::Parse(address)->Parameter(name), value) << address << " " << name;
    }

    const struct {
        const char* address;
        const char* name;
        const char* written;
    } writes[] = {
        {"https://a.test/?VendorID=old&gamePromoted=x", "vendorId", "https://a.test/?VendorID=new&gamePromoted=x"},
        {"https://a.test/?vendorid=1&b=2&VENDORID=3#f", "vendorId", "https://a.test/?vendorid=new&b=2#f"},
        {"https://a.test/?next=%2Fa%3Fb&c=d+e&flag", "Flag", "https://a.test/?next=%2Fa%3Fb&c=d+e&flag=new"},
        {"https://a.test/?next=%2Fa%3Fb&c=d+e", "vendorId", "https://a.test/?next=%2Fa%3Fb&c=d+e&vendorId=new"},
    };
    // A write keeps the spelling of the name found in the address, drops later duplicates that
    // differ only in case, and leaves the escapes of other parameters as they were: %2F and + come
    // back unchanged.
    for (const auto& [address, name, written] : writes) {
        Url url = Url::Parse(address).value();
        url.SetParameter(name, "new");
        EXPECT_EQ(url.ToString(), written) << address;
    }
}

TEST(Url, IsNotFooledAboutLoopback) {
    for (const char* text : {"http://127.0.0.1:80", "http://127.3.2.1", "http://localhost/", "http://[::1]:8"}) {
        EXPECT_TRUE(Url::Parse(text)->IsLoopback()) << text;
    }
    // Here the loopback name is only a prefix of the host, or the user part before the @.
    for (const char* text : {"http://127.0.0.1.example.com", "http://localhost@example.com", "http://10.0.0.1"}) {
        EXPECT_FALSE(Url::Parse(text)->IsLoopback()) << text;
    }
}

}  // namespace
}  // namespace vmag
