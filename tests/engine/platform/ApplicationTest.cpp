#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"

namespace vmag {
namespace {

TEST(ApplicationTest, OnlyWebAndMailAddressesOpenAndTheirQueriesStayOutOfTheLog) {
    std::vector<std::string> opened;
    const LogListener listener([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Info) opened.emplace_back(line);
    });
    for (const char* url : {"HTTPS://example.com/a?token=1", "file:///etc/passwd", "--help", "", "http://a\nb"}) {
        Application::OpenUrl(url);
    }
    EXPECT_EQ(opened, std::vector<std::string>{"Opening HTTPS://example.com/a"});
}

TEST(ApplicationTest, TheLocaleComesFromTheDesktop) {
    const std::pair<const char*, const char*> cases[] = {
        {"zh_TW.UTF-8", "zh Hant"}, {"zh_CN", "zh Hans"}, {"de_AT.UTF-8", "de "}, {"C.UTF-8", "en "}, {"POSIX", "en "}};
    unsetenv("LANGUAGE");
    for (const auto& [setting, expected] : cases) {
        setenv("LANG", setting, 1);
        const SystemLocale locale = SystemLocale::Detect();
        EXPECT_EQ(locale.language + " " + locale.script, expected);
    }
}

}  // namespace
}  // namespace vmag
