/*
 * Checks how the application hands addresses to the desktop and reads its locale. OpenUrl filters
 * and logs an address, then leaves it to the xdg-open found on PATH; what could not be opened
 * comes back later through TakeUnopenedUrls, which has to be polled. The tests change environment
 * variables and the application's configuration, which belong to the whole process.
 */
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "support/TemporaryFolder.h"

namespace vmag {
namespace {

TEST(ApplicationTest, OnlyWebAndMailAddressesOpenAndTheirQueriesStayOutOfTheLog) {
    std::vector<std::string> opened;
    const LogListener listener([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Info) opened.emplace_back(line);
    });
    // The scheme counts in any case, as the first address shows. The rest are refused without an
    // Info line: another scheme, something an opener would take for an option, nothing at all, and
    // an address with a line break.
    for (const char* url : {"HTTPS://example.com/a?token=1", "file:///etc/passwd", "--help", "", "http://a\nb"}) {
        Application::OpenUrl(url);
    }
    EXPECT_EQ(opened, std::vector<std::string>{"Opening HTTPS://example.com/a"});
}

// The desktop's opener answers as xdg-open does: 0 when a program took the address, 3 when none could.
TEST(ApplicationTest, AnAddressThatNothingOpensIsToldOfWithTheAddress) {
    const TemporaryFolder folder;
    const std::string opener = (folder.Path() / "xdg-open").string();
    std::ofstream(opener) << ("#!/bin/sh\ncase \"$1\" in *nobrowser*) exit 3 ;; esac\necho \"$1\" >> \"$0.log\"\n");
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    const std::string path = std::getenv("PATH");
    // Returns the first batch that is not empty, or an empty one when the time is up.
    const auto takeWithin = [](double seconds) {
        std::vector<std::string> taken;
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (taken.empty() && std::chrono::steady_clock::now() < end) {
            taken = Application::TakeUnopenedUrls();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return taken;
    };
    Application::Configure({.opensUrls = true});

    // The folder comes first, so the script is found before an opener of the system.
    setenv("PATH", (folder.Path().string() + ":" + path).c_str(), 1);
    Application::OpenUrl("https://example.com/help");
    Application::OpenUrl("https://example.com/nobrowser?id=1");
    EXPECT_EQ(takeWithin(5), std::vector<std::string>{"https://example.com/nobrowser?id=1"});
    // Another process writes this log, so its text may arrive after OpenUrl has returned; the loop
    // waits up to about 5 seconds.
    const auto handedOver = [&] { return Files::Read(opener + ".log").value_or(""); };
    for (int tries = 0; tries < 500 && handedOver().empty(); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(handedOver(), "https://example.com/help\n");
    EXPECT_TRUE(takeWithin(0.3).empty());

    // Without the opener at all.
    setenv("PATH", folder.Path().string().c_str(), 1);
    // PATH now names just this folder, so no opener of the system can step in.
    std::filesystem::remove(opener);
    Application::OpenUrl("https://example.com/terms");
    EXPECT_EQ(takeWithin(5), std::vector<std::string>{"https://example.com/terms"});

    setenv("PATH", path.c_str(), 1);
    Application::Configure({});
}

TEST(ApplicationTest, TheLocaleComesFromTheDesktop) {
    const std::pair<const char*, const char*> cases[] = {
        {"zh_TW.UTF-8", "zh Hant"}, {"zh_CN", "zh Hans"}, {"de_AT.UTF-8", "de "}, {"C.UTF-8", "en "}, {"POSIX", "en "}};
    // LANGUAGE could otherwise take precedence over LANG.
    unsetenv("LANGUAGE");
    for (const auto& [setting, expected] : cases) {
        setenv("LANG", setting, 1);
        const SystemLocale locale = SystemLocale::Detect();
        EXPECT_EQ(locale.language + " " + locale.script, expected);
    }
}

}  // namespace
}  // namespace vmag
