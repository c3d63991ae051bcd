#include "engine/net/Url.h"

#include <gtest/gtest.h>

namespace vmag {
namespace {

TEST(Url, DecodesTheQueryOfAnyAbsoluteAddress) {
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
    url.SetParameter("c", "");
    EXPECT_EQ(url.ToString(), "https://example.com/p?id=a%26b&b=2&c=#top");
}

TEST(Url, IsNotFooledAboutLoopback) {
    for (const char* text : {"http://127.0.0.1:80", "http://127.3.2.1", "http://localhost/", "http://[::1]:8"}) {
        EXPECT_TRUE(Url::Parse(text)->IsLoopback()) << text;
    }
    for (const char* text : {"http://127.0.0.1.example.com", "http://localhost@example.com", "http://10.0.0.1"}) {
        EXPECT_FALSE(Url::Parse(text)->IsLoopback()) << text;
    }
}

}  // namespace
}  // namespace vmag
