#include "app/OnlineServices.h"

#include "backend/server/Server.h"
#include "engine/core/Files.h"
#include "engine/platform/DataFiles.h"
#include "support/DamagedFiles.h"
#include "support/OnlineTest.h"

namespace vmag {
namespace {

namespace fs = std::filesystem;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using OnlineServicesTest = OnlineTest;

int PortOf(const std::string& url) {
    return std::stoi(url.substr(url.rfind(':') + 1));
}

TEST_F(OnlineServicesTest, TheOwnServerKeepsItsPortUnlessThatIsBusy) {
    LaunchServices();
    SignIn();
    const std::string first = Backend::Current().settings.url;
    Launch();
    EXPECT_EQ(Backend::Current().settings.url, first);

    online.reset();
    const server::Server squatter({.port = PortOf(first)});
    LaunchServices();
    EXPECT_NE(Backend::Current().settings.url, first);
    EXPECT_TRUE(Await(Hub().DeleteCurrentUser())) << "the sign-in holds on the new port";
}

TEST_F(OnlineServicesTest, APlayerCanSignInWhenNothingCanBeWritten) {
    ASSERT_TRUE(Files::WriteAtomically(folder.Path() / "file", ""));
    online.emplace("", folder.Path() / "file" / "data", "");
    Build("template: account/services");
    ASSERT_TRUE(Settle([&] { return Hub().m_firebaseInitialized; }));
    SignIn();
    EXPECT_TRUE(Hub().isUserValidated());
}

TEST_F(OnlineServicesTest, AFolderInPlaceOfTheSignInIsSetAsideSoThatTheSignInIsKept) {
    fs::create_directories(folder.Path() / "online/sign-in.json/kept");
    LaunchServices();
    SignIn();
    Launch();
    EXPECT_NE(Backend::Current().auth.SessionToken(), "");
    EXPECT_TRUE(fs::is_directory(folder.Path() / "online/sign-in.json.damaged/kept"));
    EXPECT_THAT(TakeWarnings(), ElementsAre(testing::HasSubstr("sign-in.json is not a file and was set aside")));
}

TEST_F(OnlineServicesTest, DamagedAccountsAreSetAsideAndNewOnesLast) {
    const struct {
        const char* name;
        bool killed;
        const char* file;
        void (*damage)(const fs::path&);
    } cases[] = {
        {"database cut", false, "backend.db", [](const fs::path& file) { CutInHalf(file); }},
        {"database of noise", false, "backend.db", [](const fs::path& file) { FillWithNoise(file); }},
        {"log cut", true, "backend.db-wal", [](const fs::path& file) { CutInHalf(file); }},
        {"log of noise", true, "backend.db-wal", [](const fs::path& file) { FillWithNoise(file); }},
    };
    for (const auto& damage : cases) {
        SCOPED_TRACE(damage.name);
        LaunchServices();
        SignIn();
        damage.killed ? QuitAsKilled() : Quit();
        const fs::path damaged = folder.Path() / damage.file;
        damage.damage(damaged);
        const std::uintmax_t size = fs::file_size(damaged);

        LaunchServices();
        EXPECT_TRUE(Backend::Current().settings.accountsSetAside);
        EXPECT_EQ(fs::file_size(damaged.string() + ".damaged"), size);
        EXPECT_TRUE(Hub().isSignedIn()) << "as the last run left it";
        Await(Hub().CheckSignIn());
        EXPECT_FALSE(Hub().isSignedIn());
        SignIn("bob@example.com");

        Launch();
        EXPECT_FALSE(Backend::Current().settings.accountsSetAside);
        EXPECT_THAT(OnServer("SELECT email FROM users"), ElementsAre("bob@example.com"));
        Quit();
        for (const auto& entry : fs::directory_iterator(folder.Path())) fs::remove_all(entry);
    }
    EXPECT_THAT(Sent("user_logout"), testing::Each("is_automatic=1 inside_game=0 logout_cause=Unknown to the server"));
    EXPECT_THAT(Sent("user_logout"), testing::SizeIs(4));
}

TEST_F(OnlineServicesTest, WhatStandsInPlaceOfItsFoldersIsSetAsideSoThatTheAccountLasts) {
    ASSERT_TRUE(Files::WriteAtomically(folder.Path() / "online", "kept"));
    fs::create_symlink(folder.Path() / "nowhere", folder.Path() / "outbox");
    LaunchServices();
    SignIn();
    LaunchServices();
    EXPECT_TRUE(Await(Hub().DeleteCurrentUser())) << "the server and the game still know the account";
    EXPECT_EQ(Files::Read(folder.Path() / "online.damaged"), "kept");
    EXPECT_TRUE(fs::is_symlink(folder.Path() / "outbox.damaged"));
    EXPECT_THAT(TakeWarnings(), ElementsAre(testing::HasSubstr("online is not a folder and was set aside"),
                                            testing::HasSubstr("outbox is not a folder and was set aside")));
}

TEST_F(OnlineServicesTest, PlainHttpIsForThisMachineOnly) {
    EXPECT_THROW(Launch("http://example.com"), std::runtime_error);
    EXPECT_THROW(Launch("example.com"), std::runtime_error);
}

TEST_F(OnlineServicesTest, TheSignInIsPrivateAndNotShownToAnotherServer) {
    LaunchServices();
    SignIn();
    EXPECT_EQ(fs::status(folder.Path() / "online/sign-in.json").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);

    const server::Server other({});
    Launch(other.Url());
    EXPECT_EQ(Backend::Current().auth.SessionToken(), "");
    online.reset();
}

TEST_F(OnlineServicesTest, AnalyticsOutlastAnOutageAndTheLastOnesLeaveAtTheEnd) {
    server::ServerSettings settings{.databaseFile = application.dataFolder + "/backend.db"};
    std::optional<server::Server> outside(std::in_place, settings);
    settings.port = outside->Port();
    Launch(outside->Url());

    outside.reset();
    AnalyticsService::LogEarnCurrency("coins", 5);
    AnalyticsService::SetUserProperty("colour", "red");
    const auto stored = [&] { return OnServer("SELECT name || parameters FROM events ORDER BY id"); };
    SettleFor(2 * AnalyticsUploader::kIntervalSeconds);
    EXPECT_THAT(stored(), IsEmpty());

    outside.emplace(settings);
    SettleFor(2 * AnalyticsUploader::kIntervalSeconds);
    AnalyticsService::LogLevelUp("laser", 2);
    online.reset();
    EXPECT_THAT(stored(), ElementsAre(R"(earn_virtual_currency{"virtual_currency_name":"coins","value":5})",
                                      R"(level_up{"character":"laser","level":2})"));
    EXPECT_THAT(OnServer("SELECT value FROM user_properties"), ElementsAre("red"));
}

TEST_F(OnlineServicesTest, ABatchThatTheServerTurnsDownIsDroppedWithAWarning) {
    const server::Server outside(
        {.databaseFile = application.dataFolder + "/backend.db", .limits = {.eventsPerBatch = 1}});
    Launch(outside.Url());
    AnalyticsService::LogLevelUp("laser", 1);
    AnalyticsService::LogLevelUp("laser", 2);
    SettleFor(2 * AnalyticsUploader::kIntervalSeconds);
    AnalyticsService::LogLevelUp("laser", 3);
    online.reset();
    EXPECT_THAT(OnServer("SELECT parameters FROM events"), ElementsAre(R"({"character":"laser","level":3})"));
    EXPECT_THAT(TakeWarnings(), Contains(HasSubstr("turned down 2 analytics events")));
}

TEST_F(OnlineServicesTest, AnExceptionThatTheEngineCatchesIsReportedOnce) {
    LaunchServices();
    for (int i = 0; i < 2; ++i) Guarded(nullptr, [] { throw std::out_of_range("no card for ada@example.com"); });
    online.reset();
    EXPECT_EQ(TakeErrors().size(), 2u);
    EXPECT_THAT(OnServer("SELECT fatal || ' ' || type || ': ' || message FROM error_reports"),
                ElementsAre("1 out_of_range: no card for [hidden]"));
}

}  // namespace
}  // namespace vmag
