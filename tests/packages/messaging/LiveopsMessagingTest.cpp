/*
 * Exercises the inbox's post fetching and image downloading against a local test server, with a
 * temporary folder as the game's data folder. Posts are put on the server and listed in `index`; a
 * fetch then runs as a routine on `host`, and its callbacks write to `outcomes` and `posts`, which
 * the tests read once the scene has been stepped far enough. The server's request list shows what
 * was downloaded and what came from memory or disk. Errors and warnings are taken and matched by
 * the tests that provoke them.
 */
#include "packages/messaging/LiveopsMessaging.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "engine/core/Files.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFiles.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Texture.h"
#include "packages/messaging/CacheFiles.h"
#include "packages/messaging/ImageDownloader.h"
#include "packages/messaging/WireFormats.h"
#include "support/PostServer.h"
#include "support/TemporaryFolder.h"

namespace vmag {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;

class LiveopsMessagingTest : public SceneTest {
public:
    LiveopsMessagingTest() {
        Application::Configure({.version = "1.0.0", .dataFolder = folder.Path()});
        // Built here rather than with the members, so that the data folder is configured before
        // the messaging object exists.
        messaging.emplace(host);
    }
    ~LiveopsMessagingTest() override {
        // The scene goes first, while the temporary data folder is still the configured one.
        World::Reset();
        Application::Configure({});
    }

    // Publishes a post and lists it at version 1. `fields` reaches only the post's JSON, so the
    // index entry knows nothing of a draft status or an end date given there.
    void Offer(const std::string& id, const std::string& fields = "") {
        server.Publish(id + ".json", PostJson(id, fields));
        index.posts.push_back({"news", 1, "live", id + ".json"});
    }

    // Its outcome is added to `outcomes`: the posts' ids run together, or "timeout".
    void Request(float timeout = 30) {
        const auto onResults = [this](const PostList& results) {
            posts = results;
            std::string& ids = outcomes.emplace_back();
            for (const auto& post : posts) ids += post->id;
        };
        const auto onTimeout = [this] { outcomes.push_back("timeout"); };
        host.Start(messaging->FetchMessages(onResults, index, {.Timeout = timeout, .OnTimeout = onTimeout}));
    }

    std::string Fetch(float timeout = 30) {
        // Drops earlier outcomes, or the wait below would end at once on an old one.
        outcomes.clear();
        Request(timeout);
        EXPECT_TRUE(RunPaced(*this, [this] { return !outcomes.empty(); }));
        // A failed wait does not stop the test, so an empty list must not reach back().
        return outcomes.empty() ? "nothing" : outcomes.back();
    }

    // Sets back only the access time, by whole days of 86400 seconds; UTIME_OMIT leaves the
    // modification time alone. A file that exists keeps its content, and a missing one is created
    // first.
    static void WriteUnusedFor(const std::string& path, int days) {
        if (!CacheFiles::Exists(path)) Files::WriteAtomically(path, "x");
        const timespec times[] = {{std::time(nullptr) - days * 86400, 0}, {0, UTIME_OMIT}};
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }

    TemporaryFolder folder;
    PostServer server;
    // Needs `server` to be declared above it, as members are initialised in the order of their
    // declaration.
    RichInboxIndex index{.baseUrl = server.Url()};
    Component& host = CreateObject("Host").Add<Component>();
    std::optional<LiveopsMessaging> messaging;
    std::vector<std::string> outcomes;
    PostList posts;
};

// Two fetches overlap on seven posts. While the server holds its replies five requests arrive, and
// a further 0.3 seconds bring no sixth. The posts tie on sort order and start, so they come by id
// from the last to the first: "gfedcba".
TEST_F(LiveopsMessagingTest, DownloadsFiveAtOnceAndEachVersionOnlyOnce) {
    for (const char* id : {"a", "b", "c", "d", "e", "f", "g"}) Offer(id);
    server.Hold(true);
    Request();
    Request();
    ASSERT_TRUE(RunPaced(*this, [&] { return server.Requests().size() >= 5; }));
    EXPECT_FALSE(RunPaced(
        *this, [&] { return server.Requests().size() > 5; }, 0.3f));
    server.Hold(false);
    // The wait ends at the first outcome, yet both are expected below, so the overlapping fetches
    // have to finish together.
    ASSERT_TRUE(RunPaced(*this, [&] { return !outcomes.empty(); }));
    EXPECT_THAT(outcomes, ElementsAre("gfedcba", "gfedcba"));

    EXPECT_EQ(Fetch(), "gfedcba");
    EXPECT_THAT(server.Requests(), SizeIs(7));

    // The routines were started from the object that emplace() destroys, so they have to end
    // before it is replaced.
    host.StopRoutines();
    messaging.emplace(host);
    // The new object has nothing in memory. Six posts come from the files on disk, and only c, now
    // at version 2, is requested again: 7 + 1 = 8 requests.
    index.posts[2].version = 2;
    EXPECT_EQ(Fetch(), "gfedcba");
    EXPECT_THAT(server.Requests(), SizeIs(8));
    EXPECT_EQ(server.Requests().back(), "/c.json?version=2");
}

// Of seven entries two survive. "damaged" has an unreadable cache file, which is reported and then
// replaced by a download. "draft" is left out without a message, while "endless", with an end of
// 0, counts as incomplete and gives a warning.
TEST_F(LiveopsMessagingTest, BadPostsAndEntriesCostOnlyThemselves) {
    for (const char* id : {"good", "broken", "damaged"}) Offer(id);
    Offer("endless", R"("endDatetime": 0)");
    Offer("draft", R"("status": "draft")");
    // Replaces the valid post that Offer() published under this name.
    server.Publish("broken.json", "{");
    index.posts.push_back({.filename = "missing.json"});
    index.posts.emplace_back();
    Files::WriteAtomically(CacheFiles::PostDirectory() + "damaged.json", "[");

    EXPECT_EQ(Fetch(), "gooddamaged");
    EXPECT_THAT(TakeErrors(), testing::UnorderedElementsAre(HasSubstr("failed to read cache file: damaged.json"),
                                                            HasSubstr("failed to parse JSON: filename=broken.json"),
                                                            HasSubstr("Error on download filename=missing.json")));
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("without a filename"), HasSubstr("post data incomplete")));
}

// The first fetch is stopped before it can answer. Whatever it had marked as under way must not
// keep the second one waiting for a download that nobody finishes.
TEST_F(LiveopsMessagingTest, AFetchThatIsCutShortDoesNotBlockTheNext) {
    Offer("a");
    Request();
    host.StopRoutines();
    EXPECT_EQ(Fetch(), "a");
}

TEST_F(LiveopsMessagingTest, ReachesNoFileOutsideTheCache) {
    Offer("x");
    index.posts[0].filename = "../x.json";
    EXPECT_EQ(Fetch(), "x");
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));

    Files::WriteAtomically(folder.Path() / "local.json", PostJson("local"));
    index = {.baseUrl = "file://" + folder.Path().string() + "/", .posts = {{.filename = "local.json"}}};
    EXPECT_EQ(Fetch(), "");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Error on download")));
}

// The clock's scale is 0 throughout, so the limits have to run on real time. With a timeout of 6
// the held download gives up by itself within 1.5 seconds, which gives an empty list and not
// "timeout".
TEST_F(LiveopsMessagingTest, ASilentServerEndsInNoPostsOrATimeoutAlsoWhileTheGameIsFrozen) {
    Clock::SetScale(0);
    server.Hold(true);
    Offer("a");
    EXPECT_EQ(Fetch(6), "");
    EXPECT_LT(Clock::RealTime(), 1.5f);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Error on download")));

    outcomes.clear();
    Request(30);
    // 29.9 seconds are just short of the limit of 30, and the 0.2 after them cross it. The fetch
    // that timed out adds nothing more once the server replies, so "a" belongs to the second
    // request.
    RunFor(29.9f);
    EXPECT_THAT(outcomes, ElementsAre());
    RunFor(0.2f);
    Request(30);
    server.Hold(false);
    ASSERT_TRUE(RunPaced(*this, [&] { return outcomes.size() > 1; }));
    EXPECT_THAT(outcomes, ElementsAre("timeout", "a"));
}

// The index lists four posts and one is read, which gives 3. The fetch leaves out d, which has
// ended, and gives 2. Marking c gives 1; marking it again, or marking a, which was read before,
// raises no event. The unknown id "gone" stays in the stored list.
TEST_F(LiveopsMessagingTest, CountsUnreadPostsFromTheIndexThenFromTheFetch) {
    Preferences::SetString("zrkplus_read_messages", "a,gone");
    for (const char* id : {"a", "b", "c"}) Offer(id);
    Offer("d", R"("endDatetime": 2000)");
    std::vector<int> counts;
    messaging->OnUnreadCountChanged.Subscribe(&listener, [&](int count) { counts.push_back(count); });

    messaging->SetUnreadMessageCount(index);
    ASSERT_EQ(Fetch(), "cba");
    for (const int which : {0, 0, 2}) messaging->MarkMessageAsRead(*posts[which]);
    EXPECT_THAT(counts, ElementsAre(3, 2, 1));
    EXPECT_EQ(Preferences::GetString("zrkplus_read_messages"), "a,gone,c");
}

// Each entry of "posts2" is a group that gives at most one post. A null condition and an unknown
// type both fail, so the third group falls through to "second", and the unconditional value after
// it is not reached. An address in the index is ignored and rebuilt from base, filename and
// version, where a missing version counts as 0.
TEST_F(LiveopsMessagingTest, TakesTheFirstPassingPostOfEachGroup) {
    const RichInboxIndex parsed = messaging->ParseIndex(*WireFormats::ReadIndex(R"({"baseUrl": "b/",
        "posts": [{"filename": "plain", "version": 4, "fullUri": "stale"}, null],
        "posts2": [{}, {"conditionalValues": [{"post": {"filename": "no"}, "conditions": [null]}]},
            {"conditionalValues": [{"post": {"filename": "no"}, "conditions": [{"type": "from_the_future"}]},
                                   {"post": {"filename": "second"}, "conditions": [{"type": "cooldown"}]},
                                   {"post": {"filename": "no"}}]}]})"));
    ASSERT_THAT(parsed.posts, SizeIs(2));
    EXPECT_EQ(parsed.posts[0].fullUri, "b/plain?version=4");
    EXPECT_EQ(parsed.posts[1].fullUri, "b/second?version=0");
}

TEST_F(LiveopsMessagingTest, SweepsPostsAfterAWeekAndImagesAfterAMonth) {
    Offer("used");
    Fetch();
    // Ends what the first fetch left running on the host, so that it cannot act on the files while
    // they are being aged.
    host.StopRoutines();
    // Days without use on both sides of each limit: 6 and 8 for posts, 29 and 31 for images.
    // used.json is 8 days old but survives because the second fetch uses it again. Subfolders and
    // files beside the two folders are not swept, whatever their age.
    const std::tuple<std::string, int, bool> files[] = {
        {"Posts/used.json", 8, true}, {"Posts/old", 8, false},  {"Posts/new", 6, true}, {"Posts/inner/old", 99, true},
        {"Images/old", 31, false},    {"Images/new", 29, true}, {"beside", 99, true}};
    const std::string root = folder.Path() / "LiveopsMessaging/";
    for (const auto& [name, days, kept] : files) WriteUnusedFor(root + name, days);

    Fetch();
    // The sweep comes some time after the fetch, not with it.
    RunFor(3.1f);
    for (const auto& [name, days, kept] : files) EXPECT_EQ(CacheFiles::Exists(root + name), kept) << name;
}

class ImageDownloaderTest : public LiveopsMessagingTest {
public:
    // Returns the handle so that a test can stop the request or wait for its end. A width is noted
    // only when a texture is delivered, so a refused request ends without one.
    RoutineHandle Ask(const std::string& url) {
        return host.Start(ImageDownloader::Instance().DownloadTexture(
            url, [this](const auto& texture) { widths.push_back(texture->Width()); }));
    }
    void AskAndWait(const std::string& url) {
        const RoutineHandle request = Ask(url);
        EXPECT_TRUE(RunPaced(*this, [&] { return request.IsDone(); }));
    }

    const std::string picture = *Files::Read(Files::ContentPath("online/files/inbox/pictures/chomp-thumbnail.png"));
    std::vector<int> widths;
};

// The first requester is stopped and gets no texture, but its download goes on and serves the two
// that follow: two widths, one request.
TEST_F(ImageDownloaderTest, OneDownloadServesAllAndOutlivesItsFirstRequester) {
    server.Publish("p.png", picture);
    Ask(server.Url("p.png")).Stop();
    Ask(server.Url("p.png"));
    AskAndWait(server.Url("p.png"));
    EXPECT_THAT(widths, ElementsAre(256, 256));

    // The same address with its scheme in capitals and a detour through "a/..". It must be
    // recognised as the one already loaded, so the request is done at once and the server hears
    // nothing.
    EXPECT_TRUE(Ask("HTTP" + server.Url("a/../p.png").substr(4)).IsDone());
    EXPECT_THAT(widths, SizeIs(3));
    EXPECT_THAT(server.Requests(), SizeIs(1));
    EXPECT_EQ(ImageDownloader::ConvertMD5("abc"), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(Files::Read(CacheFiles::ImageDirectory() + ImageDownloader::ConvertMD5(server.Url("p.png"))), picture);
}

// A plain file holds the name of each cache folder. It is renamed with ".damaged" and keeps its
// content, and the folder is made in its place.
TEST_F(ImageDownloaderTest, AFileInPlaceOfACacheFolderIsSetAside) {
    const std::string cache = folder.Path() / "LiveopsMessaging";
    Files::WriteAtomically(cache + "/Posts", "posts");
    Files::WriteAtomically(cache + "/Images", "images");
    Offer("a");
    server.Publish("p.png", picture);
    EXPECT_EQ(Fetch(), "a");
    AskAndWait(server.Url("p.png"));

    EXPECT_TRUE(CacheFiles::Exists(CacheFiles::PostDirectory() + "a.json"));
    EXPECT_EQ(Files::Read(CacheFiles::ImageDirectory() + ImageDownloader::ConvertMD5(server.Url("p.png"))), picture);
    EXPECT_EQ(Files::Read(cache + "/Posts.damaged"), "posts");
    EXPECT_EQ(Files::Read(cache + "/Images.damaged"), "images");
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("Posts is not a folder and was set aside"),
                                            HasSubstr("Images is not a folder and was set aside")));
}

TEST_F(ImageDownloaderTest, AFileOrADeadLinkInPlaceOfTheWholeCacheIsSetAside) {
    const std::string cache = folder.Path() / "LiveopsMessaging";
    struct Case {
        std::string post;
        std::function<void()> damage;
    };
    const Case cases[] = {
        {"a", [&] { Files::WriteAtomically(cache, "cache"); }},
        {"b", [&] { std::filesystem::create_symlink(folder.Path() / "gone", cache); }},
    };
    for (const Case& c : cases) {
        // Frees both names for the next case, as the one before left a real folder and a
        // ".damaged" entry.
        std::filesystem::remove_all(cache);
        std::filesystem::remove(cache + ".damaged");
        c.damage();
        Offer(c.post);
        server.Publish(c.post + ".png", picture);
        // The index keeps the posts of earlier cases, so only the presence of this one's id is
        // checked.
        EXPECT_THAT(Fetch(), HasSubstr(c.post));
        AskAndWait(server.Url(c.post + ".png"));

        EXPECT_TRUE(CacheFiles::Exists(CacheFiles::PostDirectory() + c.post + ".json")) << c.post;
        const std::string image =
            CacheFiles::ImageDirectory() + ImageDownloader::ConvertMD5(server.Url(c.post + ".png"));
        EXPECT_TRUE(Files::Read(image) == picture) << c.post;
        // The text file keeps its content under the new name, and the link is moved as a link.
        EXPECT_TRUE(std::filesystem::is_symlink(cache + ".damaged") || Files::Read(cache + ".damaged") == "cache");
        EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("LiveopsMessaging is not a folder and was set aside")));
    }
}

// Each undecodable reply is asked for twice. The second time it comes from the cache, so there is
// one request per reply, but it is decoded and reported again.
TEST_F(ImageDownloaderTest, KeepsWhatDoesNotDecodeAndShowsItAsThePlaceholder) {
    for (const std::string& reply : {std::string("<html>"), picture.substr(0, picture.size() / 2)}) {
        // The reply's length makes the names differ, for example "6.png" for "<html>", so the
        // replies do not share a cache file.
        const std::string name = std::to_string(reply.size()) + ".png";
        server.Publish(name, reply);
        const std::string url = server.Url(name);
        AskAndWait(url);
        AskAndWait(url);
        EXPECT_EQ(Files::Read(CacheFiles::ImageDirectory() + ImageDownloader::ConvertMD5(url)), reply);
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("could not be decoded"), HasSubstr("could not be decoded")));
    }
    EXPECT_THAT(widths, ElementsAre(2, 2, 2, 2)) << "the placeholder's width";
    EXPECT_THAT(server.Requests(), SizeIs(2));
}

// A 404 leaves no cache file, so the same address is asked for again once the picture is there.
// The three bad addresses never reach the server, which leaves 2 requests in all.
TEST_F(ImageDownloaderTest, KeepsNothingOfAFailedDownloadOrABadAddress) {
    AskAndWait(server.Url("p.png"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Image download error: HTTP 404")));
    for (const char* url : {"", "p.png", "file:///etc/passwd"}) AskAndWait(url);
    EXPECT_THAT(TakeWarnings(), testing::AllOf(SizeIs(3), Each(HasSubstr("Image URL is not valid"))));
    EXPECT_THAT(widths, ElementsAre());
    EXPECT_FALSE(CacheFiles::Exists(CacheFiles::ImageDirectory() + ImageDownloader::ConvertMD5(server.Url("p.png"))));

    server.Publish("p.png", picture);
    AskAndWait(server.Url("p.png"));
    EXPECT_THAT(widths, ElementsAre(256));
    EXPECT_THAT(server.Requests(), SizeIs(2));
}

}  // namespace
}  // namespace vmag
