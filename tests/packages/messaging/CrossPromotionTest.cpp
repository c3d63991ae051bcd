/*
 * Runs cross-promotion pages from the choice of a placement to the closing of its web view.
 * Configure writes the JSON document that Show hands over through a callback, Show waits for the
 * page, and Press clicks one of its links. Analytics and the callbacks around the web view append
 * to `heard`, so one list checks both what was reported and in which order. The condition rules
 * and the URL parameter functions are also tested directly.
 */
#include "packages/messaging/promotion/CrossPromotion.h"

#include "backend/client/Backend.h"
#include "engine/core/Strings.h"
#include "engine/ui/Button.h"
#include "packages/messaging/WireFormats.h"
#include "packages/messaging/promotion/UrlParams.h"
#include "packages/messaging/promotion/WebView.h"
#include "support/PostServer.h"

namespace vmag {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

class CrossPromotionTest : public SceneTest {
public:
    CrossPromotionTest() {
        // A line reads event, campaign, game, page type, placement id and counter, as in "present
        // c g one menu 1". bind_front fixes the event for two handlers, while an error passes its
        // own message in that place.
        const auto note = [this](const std::string& what, const CrossPromoReport& report) {
            heard.push_back(fmt::format("{} {} {} {} {} {}", what, report.campaignId, report.gamePromoted,
                                        report.promoPlacement, report.sub_placement, report.sessionCounter));
        };
        options.SendCrossPromoPresentAnalytic = std::bind_front(note, "present");
        options.SendCrossPromoClickAnalytic = std::bind_front(note, "click");
        options.SendCrossPromoErrorAnalytic = note;
        for (const char* page : {"one", "two"}) {
            // The first link becomes button 0 and leaves the page open; the second becomes button
            // 1 and closes it.
            server.Publish(page, "<a href='vormagant://open'>Yes</a><a href='vormagant://open-then-close'>No</a>");
        }
    }

    // In `placements`, "@name" stands for a page of that name and type.
    void Configure(std::string placements) {
        // "missing" is never published, so asking for it gives a 404. The click address carries
        // the c and g that come back in the reports.
        for (const char* page : {"one", "two", "missing", "trap"}) {
            placements = ReplaceAll(
                placements, std::string("@") + page,
                fmt::format(
                    R"({{"url": "{}", "type": "{}", "click_url": "https://a.test/?utm_campaign=c&gamePromoted=g"}})",
                    server.Url(page), page));
        }
        document = R"({"placements": [)" + placements + "]}";
    }

    // True means that the placement was started, not that its page loaded: the wait also ends when
    // a failed page is no longer showing.
    bool Show(const std::string& id) {
        if (!promotion.ShowPlacement(id, [this] { return document; })) return false;
        EXPECT_TRUE(RunPaced(*this, [this] { return Find<Button>() || !promotion.IsAdShowing(); }));
        return true;
    }
    void Press(int button) {
        FindAll<Button>().at(button)->Click();
        Step();
    }
    bool ShowAndClose(const std::string& id) {
        if (!Show(id)) return false;
        Press(1);
        return true;
    }

    PostServer server;
    std::string document;
    std::vector<std::string> heard;
    std::string vendorId = "abc";
    // Must stay declared before `conditions` and `promotion`, which are built from it. The
    // constructor body adds the analytics handlers afterwards.
    RichInboxFetchOptions options{.GetPlayedDay = [] { return 10; },
                                  .GetVendorId = [this] { return vendorId; },
                                  .CallbackBeforeWebView = [this] { heard.push_back("pause"); },
                                  .CallbackAfterWebView = [this] { heard.push_back("resume"); },
                                  .Platform = PostPlatform::Android};
    ConditionTester conditions{options};
    CrossPromotion promotion{options, conditions, Content::FindTemplate("inbox/web_page")};
};

TEST_F(CrossPromotionTest, TestsEachKindOfCondition) {
    // The platform is Android, so the android id decides: "here" counts as installed and "away"
    // does not.
    RichInboxPost::gamesJson = R"([{"id": "here", "android": "test.here"}, {"id": "away", "android": "test.away"}])";
    Backend::Current().plugin.WriteInstalled("test.here");
    vendorId = "";
    EXPECT_EQ(conditions.GetRandomPercentile(), 0);
    vendorId = "abc";

    // At 160 s: first asked for at 40 s, last shown at 100 s, and another placement at 150 s.
    const PlacementInstance placement{.timeStampLastShown = 100, .timeStampFirstTriggered = 40};
    // A cooldown passes only when more time has gone by than it asks for: 160 - 100 = 60 beats 59
    // but not 60. The global kind counts from 150, which leaves 10, and the first trigger from 40,
    // which leaves 120. By contrast, compare_greater_equal includes its limit. A condition without
    // a known type fails, and the empty name in "away,,other" matches nothing.
    const std::pair<std::string, bool> cases[] = {
        {R"("constant_int": 1)", false},
        {R"("type": 99)", false},
        {R"("type": "cooldown", "constant_int": 59)", true},
        {R"("type": "cooldown", "constant_int": 60)", false},
        {R"("type": 1, "cooldown_type": "global", "constant_int": 59)", false},
        {R"("type": "cooldown")", false},
        {R"("type": "cooldown_boot", "constant_int": 159)", true},
        {R"("type": "cooldown_boot", "constant_int": 160)", false},
        {R"("type": "cooldown_first_trigger", "constant_int": 119)", true},
        {R"("type": "cooldown_first_trigger", "constant_int": 120)", false},
        {R"("type": "compare_greater_equal", "value": "played_day", "constant_int": 10)", true},
        {R"("type": "compare_greater_equal", "value": "played_day", "constant_int": 11)", false},
        {R"("type": "compare_range", "value": "random_percentile", "constant_int": 54, "constant1_int": 55)", true},
        {R"("type": "compare_range", "value": "random_percentile", "constant_int": 0, "constant1_int": 54)", false},
        {R"("type": "compare_any", "value": "game", "constant_string": "away,here")", true},
        {R"("type": "compare_any", "value": "played_day", "constant_string": "here")", false},
        {R"("type": "compare_none", "value": "game", "constant_string": "away,,other")", true},
        {R"("type": "compare_none", "value": "game", "constant_string": "here")", false},
    };
    for (const auto& [fields, passes] : cases) {
        const auto read = WireFormats::ReadPlacements(R"({"placements": [{"conditions": [{)" + fields + "}]}]}");
        EXPECT_EQ(conditions.CheckConditions(read->placements[0].conditions, &placement, 160, 150), passes) << fields;
    }
    // gamesJson is static and outlives the fixture, so it is emptied again for the tests that
    // follow.
    RichInboxPost::gamesJson = "[]";
}

TEST_F(CrossPromotionTest, RotatesPagesKeepsItsCooldownAndReports) {
    // The first "menu" fails because its condition has no type, so the second entry with the same
    // id is used and the missing page is never requested.
    Configure(R"({"id": "menu", "conditions": [{}], "content": [@missing]},
                 {"id": "menu", "conditions": [{"type": "cooldown", "constant_int": 5}], "content": [@one, @two]},
                 {"id": "free", "content": [@one]})");
    RunFor(1.1f);
    ASSERT_TRUE(Show("menu"));
    EXPECT_FALSE(Show("free")) << "pages do not stack";
    Press(0);
    Press(1);
    EXPECT_FALSE(Find<WebView>());
    EXPECT_THAT(heard, ElementsAre("pause", "present c g one menu 1", "click c g one menu 1", "resume"));

    // A call right after closing falls within the 5 seconds; 6 more end the wait. Pages take
    // turns, so the three shows request one, two and one again.
    for (int show = 0; show < 2; ++show) {
        EXPECT_FALSE(Show("menu"));
        RunFor(6);
        EXPECT_TRUE(ShowAndClose("menu"));
    }
    EXPECT_THAT(server.Requests(),
                ElementsAre(StartsWith("/one?param="), StartsWith("/two?param="), StartsWith("/one?param=")));
}

TEST_F(CrossPromotionTest, APageThatFailsOrCannotBeClosedIsAnError) {
    server.Publish("trap", "<a href='vormagant://open'>Yes</a><a href='https://a.test/close'>No</a>");
    // With no conditions the second call may follow at once. It moves on to the trap page and
    // counts as 2 although the first page failed. The trap's second link is an ordinary web
    // address, not one that closes the view.
    Configure(R"({"id": "a", "content": [@missing, @trap]})");
    EXPECT_TRUE(Show("a"));
    EXPECT_TRUE(Show("a"));
    Step();
    EXPECT_FALSE(Find<WebView>());
    EXPECT_THAT(heard, ElementsAre("pause", "present c g missing a 1", "HTTP 404 c g missing a 1", "resume", "pause",
                                   "present c g trap a 2", "The page has no way to close c g trap a 2", "resume"));
}

TEST_F(CrossPromotionTest, WhatCannotBeShownStartsNoCooldown) {
    RunFor(1.1f);
    for (const char* unreadable : {"", "{", "null"}) {
        document = unreadable;
        EXPECT_FALSE(Show("good"));
    }
    // The global cooldown of 60 seconds would block "good" if a refused call had started it, as
    // little more than a second has passed.
    Configure(R"({"id": "bare"}, {"id": "bad", "content": [{"url": "file:///x"}, {}]}, {"id": "good", "content": [@one],
                  "conditions": [{"type": "cooldown", "cooldown_type": "global", "constant_int": 60}]})");
    for (const char* id : {"unknown", "bare", "bad"}) EXPECT_FALSE(Show(id)) << id;
    EXPECT_THAT(heard, ElementsAre());
    EXPECT_TRUE(Show("good"));
}

TEST(UrlParams, SettingOneLeavesTheOthersAsWritten) {
    const std::string url = "https://a.test/p?next=%2Fx%3Fa%3D1%26b&Name=a+b&flag#end";
    // Names match whatever their case, and the query is split before it is decoded: the %26b
    // inside `next` must not turn into a parameter b.
    EXPECT_EQ(UrlParams::GetURLParam(url, "name"), "a b");
    EXPECT_EQ(UrlParams::GetURLParam(url, "b"), "");
    EXPECT_EQ(UrlParams::SetURLParam(url, "name", "c&d"), "https://a.test/p?next=%2Fx%3Fa%3D1%26b&Name=c%26d&flag#end");
    // A ? after the # belongs to the fragment, so the new parameter goes in front of the #.
    EXPECT_EQ(UrlParams::SetURLParam("https://a.test/#a?b", "n", "1"), "https://a.test/?n=1#a?b");
}

}  // namespace
}  // namespace vmag
