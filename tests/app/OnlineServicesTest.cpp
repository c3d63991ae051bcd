/*
 * Runs the game's online services against real servers and checks what survives restarts, damaged
 * or blocked files, and outages. Most tests sign in, end the services, change something in the
 * data folder or at the server, and launch again. They then compare the settings, the sign-in, the
 * rows in the server's database, and the events and warnings sent on the way. The fixture owns the
 * services as `online`, so a test that makes its own server has to mind which of the two ends
 * first.
 */
#include "app/OnlineServices.h"

#include "backend/server/Database.h"
#include "backend/server/Server.h"
#include "engine/core/Files.h"
#include "engine/platform/DataFiles.h"
#include "support/DamagedFiles.h"
#include "support/OnlineTest.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace vmag {
namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using OnlineServicesTest = OnlineTest;

// A URL that ends in ":4100" gives 4100. One without a port throws, as the last colon is then the
// one after the scheme.
int PortOf(const std::string& url) {
    return std::stoi(url.substr(url.rfind(':') + 1));
}

TEST_F(OnlineServicesTest, TheOwnServerKeepsItsPortUnlessThatIsBusy) {
    LaunchServices();
    SignIn();
    const std::string first = Backend::Current().settings.url;
    Launch();
    EXPECT_EQ(Backend::Current().settings.url, first);

    // The services must end first, for their own server holds the port that the squatter is to
    // take.
    online.reset();
    const server::Server squatter({.port = PortOf(first)});
    LaunchServices();
    EXPECT_NE(Backend::Current().settings.url, first);
    EXPECT_TRUE(Await(Hub().DeleteCurrentUser())) << "the sign-in holds on the new port";
}

TEST_F(OnlineServicesTest, APlayerCanSignInWhenNothingCanBeWritten) {
    // A plain file stands where the path needs a folder, so nothing can be created below it. This
    // stops root as well, which file modes would not.
    ASSERT_TRUE(Files::WriteAtomically(folder.Path() / "file", ""));
    online.emplace("", folder.Path() / "file" / "data", "");
    Build("template: account/services");
    ASSERT_TRUE(Settle([&] { return Hub().m_firebaseInitialized; }));
    SignIn();
    EXPECT_TRUE(Hub().isUserValidated());
}

TEST_F(OnlineServicesTest, AFolderInPlaceOfTheSignInIsSetAsideSoThatTheSignInIsKept) {
    // The folder has something in it, so it can be neither removed as an empty one nor replaced by
    // renaming a file over it.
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
        void (*damage)(const fs::path&);
    } cases[] = {
        {"database cut", [](const fs::path& file) { CutInHalf(file); }},
        {"database of noise", [](const fs::path& file) { FillWithNoise(file); }},
        {"noise over the database's body", [](const fs::path& file) { FillWithNoise(file, 4096); }},
        {"noise over a page", [](const fs::path& file) { FillWithNoise(file, 4 * 4096, 4096); }},
    };
    // Each case is a full round: sign in, damage the file, launch onto new accounts, launch once
    // more to see that they last, and empty the folder for the next case.
    for (const auto& damage : cases) {
        SCOPED_TRACE(damage.name);
        LaunchServices();
        SignIn();
        // The server has to be gone before the damage, or it could still write to the file.
        Quit();
        const fs::path damaged = folder.Path() / "backend.db";
        damage.damage(damaged);
        // Measured after the damage, since cutting changes the size. An equal size later shows
        // that the file was moved aside whole.
        const std::uintmax_t size = fs::file_size(damaged);

        LaunchServices();
        EXPECT_TRUE(Backend::Current().settings.accountsSetAside);
        EXPECT_EQ(fs::file_size(damaged.string() + ".damaged"), size);
        // The game trusts its kept sign-in until CheckSignIn asks the server, whose new database
        // does not know the account.
        EXPECT_TRUE(Hub().isSignedIn()) << "as the last run left it";
        Await(Hub().CheckSignIn());
        EXPECT_FALSE(Hub().isSignedIn());
        // A different address from the first, so that the query below tells new accounts from old
        // ones.
        SignIn("bob@example.com");

        Launch();
        EXPECT_FALSE(Backend::Current().settings.accountsSetAside);
        EXPECT_THAT(OnServer("SELECT email FROM users"), ElementsAre("bob@example.com"));
        Quit();
        for (const auto& entry : fs::directory_iterator(folder.Path())) fs::remove_all(entry);
    }
    EXPECT_THAT(Sent("user_logout"), testing::Each("is_automatic=1 inside_game=0 logout_cause=Unknown to the server"));
    // Each also holds for an empty list, so the count is needed to show that every case logged out
    // once.
    EXPECT_THAT(Sent("user_logout"), testing::SizeIs(std::size(cases)));
}

TEST_F(OnlineServicesTest, AccountsDamagedInPlayAreSetAsideAndThePlayerSignsUpAgain) {
    LaunchServices();
    SignIn();
    SignIn("bob@example.com");
    const fs::path file = folder.Path() / "backend.db";
    // Recent writes may still be in SQLite's log. This moves them into the file and empties the
    // log, so that the noise hits pages the server will read rather than old copies.
    server::Database(file.string()).Run("PRAGMA wal_checkpoint(TRUNCATE)");
    FillWithNoise(file, 4096);
    const std::string found = Files::Read(file).value_or("");

    // The request makes the server read the database, which is when the damage shows.
    Await(Hub().Reload());
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("backend.db is damaged")));
    ASSERT_TRUE(Settle([&] { return !Hub().isSignedIn(); }));
    EXPECT_THAT(Sent("user_logout"), ElementsAre(HasSubstr("logout_cause=Accounts set aside")));
    // Compared inside EXPECT_TRUE, so that a failure does not print two binary files.
    EXPECT_TRUE(Files::Read(file.string() + ".damaged") == found);
    SignIn();

    Launch();
    EXPECT_FALSE(Backend::Current().settings.accountsSetAside);
    // The second address is missing here, as it signed up before the damage only.
    EXPECT_THAT(OnServer("SELECT email FROM users"), ElementsAre(kEmail));
}

// The link that leads nowhere is the subtle case: a check that follows links finds nothing there,
// yet the name is taken.
TEST_F(OnlineServicesTest, WhatStandsInPlaceOfTheAccountsIsSetAsideAndNewOnesLast) {
    const struct {
        const char* name;
        void (*place)(const fs::path&);
    } cases[] = {
        {"a folder", [](const fs::path& file) { fs::create_directories(file / "kept"); }},
        {"a link that leads nowhere",
         [](const fs::path& file) { fs::create_symlink(file.parent_path() / "no", file); }},
        {"a link to a folder",
         [](const fs::path& file) {
             fs::create_directories(file.parent_path() / "elsewhere");
             fs::create_symlink(file.parent_path() / "elsewhere", file);
         }},
    };
    for (const auto& standing : cases) {
        SCOPED_TRACE(standing.name);
        const fs::path file = folder.Path() / "backend.db";
        standing.place(file);
        LaunchServices();
        EXPECT_TRUE(Backend::Current().settings.accountsSetAside);
        // A link is asked for first and as itself, since the dead one has no target to look at.
        // The plain folder is known by what it held.
        EXPECT_TRUE(fs::is_symlink(file.string() + ".damaged") || fs::is_directory(file.string() + ".damaged/kept"));
        EXPECT_THAT(TakeWarnings(), Contains(HasSubstr("backend.db is not a file and was set aside")));
        SignIn();

        Launch();
        EXPECT_FALSE(Backend::Current().settings.accountsSetAside);
        EXPECT_EQ(Backend::Current().settings.accountsNotKept, "");
        EXPECT_THAT(OnServer("SELECT email FROM users"), ElementsAre(kEmail));
        Quit();
        // remove_all deletes a link and not its target, so the folder "elsewhere" goes as an entry
        // of its own.
        for (const auto& entry : fs::directory_iterator(folder.Path())) fs::remove_all(entry);
    }
}

// Until it ends, this thread is refused what the modes of files refuse, root too.
class HeldToFileModes {
public:
    // Clears the two capabilities that let root pass over file modes. Both have numbers below 32
    // and so lie in the first of the two words. Only the effective set changes: they stay
    // permitted, which is what lets the destructor raise them again. For a user without them
    // nothing changes.
    HeldToFileModes() {
        syscall(SYS_capget, &m_header, m_kept);
        __user_cap_data_struct held[2] = {m_kept[0], m_kept[1]};
        held[0].effective &= ~(1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH);
        // Holds for the calling thread, and threads started from it meanwhile inherit the reduced
        // set.
        syscall(SYS_capset, &m_header, held);
    }
    ~HeldToFileModes() { syscall(SYS_capset, &m_header, m_kept); }

private:
    // Version 3 of the interface passes 64 bits as two structs, hence the arrays of two. The 0
    // means the calling thread.
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_kept[2]{};
};

TEST_F(OnlineServicesTest, AccountsThatCannotBeWrittenAreToldOfAndTheKeptSignInLastsUntilTheyCan) {
    LaunchServices();
    SignIn();
    Quit();
    const fs::path file = folder.Path() / "backend.db";
    const fs::perms mode = fs::status(file).permissions();
    fs::permissions(file, fs::perms::none);
    {
        // The block ends the restriction right after the launch, in which the database is opened.
        const HeldToFileModes held;
        LaunchServices();
    }
    EXPECT_THAT(Backend::Current().settings.accountsNotKept,
                AllOf(HasSubstr(file.string()), HasSubstr("Permission denied")));
    EXPECT_FALSE(Backend::Current().settings.accountsSetAside);
    // The server cannot know the account in this run, but unlike with accounts set aside, that
    // must not sign the player out.
    Await(Hub().CheckSignIn());
    EXPECT_TRUE(Hub().isSignedIn()) << "for a run that can keep accounts";
    Quit();

    fs::permissions(file, mode);
    LaunchServices();
    EXPECT_EQ(Backend::Current().settings.accountsNotKept, "");
    Await(Hub().CheckSignIn());
    EXPECT_TRUE(Hub().isSignedIn());
    EXPECT_TRUE(Await(Hub().DeleteCurrentUser())) << "the server knows the account";
    // Covers both runs, so the unreadable one sent no logout either.
    EXPECT_THAT(Sent("user_logout"), IsEmpty());
    EXPECT_FALSE(fs::exists(file.string() + ".damaged"));
}

TEST_F(OnlineServicesTest, WhatStandsInPlaceOfItsFoldersIsSetAsideSoThatTheAccountLasts) {
    // A file takes the place of one folder and a dead link that of the other. Each would keep the
    // folder from being created.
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
    // A URL without a scheme is refused as well.
    EXPECT_THROW(Launch("example.com"), std::runtime_error);
}

TEST_F(OnlineServicesTest, TheSignInIsPrivateAndNotShownToAnotherServer) {
    LaunchServices();
    SignIn();
    EXPECT_EQ(fs::status(folder.Path() / "online/sign-in.json").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);

    // A second server at another URL. The kept sign-in belongs to the first, so no token may be
    // offered here.
    const server::Server other({});
    Launch(other.Url());
    EXPECT_EQ(Backend::Current().auth.SessionToken(), "");
    // `other` is a local and ends before the fixture does, so the services are ended while it
    // still runs.
    online.reset();
}

TEST_F(OnlineServicesTest, AnalyticsOutlastAnOutageAndTheLastOnesLeaveAtTheEnd) {
    server::ServerSettings settings{.databaseFile = application.dataFolder + "/backend.db"};
    std::optional<server::Server> outside(std::in_place, settings);
    // The first server picked its port. Keeping it lets the second one, after the outage, listen
    // at the URL that the game already has.
    settings.port = outside->Port();
    Launch(outside->Url());

    outside.reset();
    AnalyticsService::LogEarnCurrency("coins", 5);
    AnalyticsService::SetUserProperty("colour", "red");
    const auto stored = [&] { return OnServer("SELECT name || parameters FROM events ORDER BY id"); };
    // Two intervals leave room for at least one attempt to upload, which must fail without losing
    // the events.
    SettleFor(2 * AnalyticsUploader::kIntervalSeconds);
    EXPECT_THAT(stored(), IsEmpty());

    outside.emplace(settings);
    SettleFor(2 * AnalyticsUploader::kIntervalSeconds);
    // No interval passes between this event and the end, so it arrives only if ending the services
    // sends what is left.
    AnalyticsService::LogLevelUp("laser", 2);
    online.reset();
    // The exact list shows that nothing was lost in the outage and nothing was stored twice.
    EXPECT_THAT(stored(), ElementsAre(R"(earn_virtual_currency{"virtual_currency_name":"coins","value":5})",
                                      R"(level_up{"character":"laser","level":2})"));
    EXPECT_THAT(OnServer("SELECT value FROM user_properties"), ElementsAre("red"));
}

TEST_F(OnlineServicesTest, ABatchThatTheServerTurnsDownIsDroppedWithAWarning) {
    const server::Server outside(
        {.databaseFile = application.dataFolder + "/backend.db", .limits = {.eventsPerBatch = 1}});
    // Two events logged within one interval make a batch of 2, over the limit of 1. Both are
    // dropped rather than tried again, so the third, sent by itself at the end, still gets
    // through.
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
    // The same exception twice: both are logged, but one report is stored, with the address in its
    // message hidden.
    for (int i = 0; i < 2; ++i) Guarded(nullptr, [] { throw std::out_of_range("no card for ada@example.com"); });
    online.reset();
    EXPECT_EQ(TakeErrors().size(), 2u);
    EXPECT_THAT(OnServer("SELECT fatal || ' ' || type || ': ' || message FROM error_reports"),
                ElementsAre("1 out_of_range: no card for [hidden]"));
}

}  // namespace
}  // namespace vmag
