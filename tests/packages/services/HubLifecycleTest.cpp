/*
 * Checks what the hub does over the life of an installation: the values fixed at the first start,
 * the count of days played, the system language, and the links that open the game. Changing
 * `application` or the preferences and then calling LaunchServices() plays a later start on the
 * same storage. Links arrive as the start link or through Application::DeepLinkActivated. The last
 * test holds the hub's and the promotions' URL functions to the same results.
 */
#include "engine/platform/Preferences.h"
#include "packages/messaging/promotion/UrlParams.h"
#include "support/OnlineTest.h"

namespace vmag {
namespace {

using testing::ElementsAre;
using testing::SizeIs;
using HubLifecycleTest = OnlineTest;

TEST_F(HubLifecycleTest, TheFirstStartFixesVersionCountryAndVendorId) {
    int fetches = 0;
    quillfortPlusSystem::OnRemoteConfigFetch.Subscribe(&listener, [&] { ++fetches; });
    application.locale.country = "PT";
    LaunchServices();
    const std::string vendorId = Hub().GetVendorId();
    EXPECT_EQ(fetches, 1);
    EXPECT_EQ(Hub().privacyLink, Backend::Current().settings.url + "/privacy-policy");

    // A newer version and another country at the second start. The install version, the country
    // and the vendor id must stay as the first start set them.
    application.version = "3.0.0";
    application.locale.country = "FR";
    LaunchServices();
    EXPECT_EQ(Hub().GetCountryCode(), "PT");
    EXPECT_EQ(Hub().GetVendorId(), vendorId);
    // User properties are uploaded at intervals, so the server has them only after one has passed.
    SettleFor(AnalyticsUploader::kIntervalSeconds + 1);
    EXPECT_THAT(OnServer("SELECT name || '=' || value FROM user_properties ORDER BY name"),
                ElementsAre("install_version=2.5.0", "rollingPlayedDay=1", "vendor_id=" + vendorId));
}

TEST_F(HubLifecycleTest, OnlyALaterDayCountsAndAnOldInstallHasNoVersion) {
    Launch();
    // A stored day without an install version tells of an installation older than that setting, so
    // it is recorded as "0.0.0". The stored day lies in the past, so today raises the count from 4
    // to 5.
    Preferences::SetInt("lastPlayedDay", 2001'365);
    Preferences::SetInt("rollingPlayedDay", 4);
    LaunchServices();
    EXPECT_EQ(Preferences::GetString("install_version"), "0.0.0");
    EXPECT_EQ(Hub().GetRollingPlayedDay(), 5);

    // A stored day in the future, as after the clock is set back, must not raise the count.
    Preferences::SetInt("lastPlayedDay", 9999'001);
    Hub().CheckForNewDay();
    EXPECT_EQ(Hub().GetRollingPlayedDay(), 5);
}

TEST_F(HubLifecycleTest, ChineseIsToldApartByScript) {
    // Only Chinese gets a suffix, taken from the script: Hant gives "zh_tw" and Hans "zh_cn".
    // Without a script it stays "zh", and the region of "pt" is dropped.
    const std::pair<SystemLocale, const char*> cases[] = {
        {{"zh", "Hant"}, "zh_tw"}, {{"zh", "Hans"}, "zh_cn"}, {{"zh"}, "zh"}, {{"pt", "", "BR"}, "pt"}};
    for (const auto& [locale, code] : cases) {
        Application::Configure({.locale = locale});
        EXPECT_EQ(quillfortPlusSystem::GetSystemLanguage(), code);
    }
}

TEST_F(HubLifecycleTest, ACampaignLinkAtStartWaitsForTheVendorIdAndIsReportedOnce) {
    std::vector<bool> processed;
    quillfortPlusSystem::DeepLinkActivated.Subscribe(&listener,
                                                     [&](bool done, const std::string&) { processed.push_back(done); });
    application.startLink = "vormagant://open?dynamicLinkId=7&utm_campaign=big%20spring&gamePromoted=x";
    LaunchServices();
    // A second hub removes itself within a step. If it stayed and listened too, the links below
    // would be processed twice.
    const Ref<Object> secondHub = BuildWith<quillfortPlusSystem>("{actionLink: other}").Owner();
    Step();
    EXPECT_FALSE(secondHub);

    Application::DeepLinkActivated.Raise("vormagant://open?utm_campaign=none");
    Application::DeepLinkActivated.Raise("not a link");
    EXPECT_THAT(TakeErrors(), SizeIs(1));
    // The start link counts as done. The link without a dynamicLinkId and the text that is no link
    // are both announced as not done, and only the latter logs an error.
    EXPECT_THAT(processed, ElementsAre(true, false, false));
    EXPECT_THAT(
        Sent("dynamic_link_reopen"),
        ElementsAre(
            "utm_campaign=big spring utm_source= utm_medium= utm_term= utm_content= dynamic_link_id=7 game_id=x"));
}

// Asks for the hub's instance from its own OnWake.
class EarlyReader : public Component {
    void OnWake() override { quillfortPlusSystem::Instance(); }
};

TEST_F(HubLifecycleTest, LinksArriveEvenWhenInstanceWasReadBeforeTheHubWoke) {
    Object& object = CreateObject("Services");
    // Inactive until both components are in place, so that neither wakes early and the reader,
    // added first, can ask before the hub has woken.
    object.SetActive(false);
    object.Add<EarlyReader>();
    object.Add<quillfortPlusSystem>().actionLink = "game://sign-in";
    object.SetActive(true);
    Application::DeepLinkActivated.Raise("game://sign-in?token=1");
    EXPECT_TRUE(Hub().IsEmailLink());
}

// The mark of such a link is a gamePromoted parameter, in any case. An existing vendor id is
// replaced where it stands, and its name keeps its spelling. Other texts come back unchanged, even
// the "+" that writing the query anew might alter.
TEST_F(HubLifecycleTest, OnlyLinksToTheMakersGamesGetTheVendorId) {
    LaunchServices();
    EXPECT_EQ(Hub().AddVendorIDToURL("https://example.com/?vendorId=old&gamePromoted=x"),
              "https://example.com/?vendorId=" + Hub().GetVendorId() + "&gamePromoted=x");
    EXPECT_EQ(Hub().AddVendorIDToURL("https://example.com/?GamePromoted=x&VendorID=old"),
              "https://example.com/?GamePromoted=x&VendorID=" + Hub().GetVendorId());
    for (const char* other : {"https://example.com/?a=b+c", "nonsense", ""})
        EXPECT_EQ(Hub().AddVendorIDToURL(other), other);
}

// The inbox reads a post button's address through the hub, and a promotion's through its own library.
TEST(UrlParameters, TheHubAndThePromotionsReadAndWriteAlike) {
    // Both values joined by a space, so " " means that neither was found. Names match in any case,
    // "+" reads as a space and "%41" as "A". A parameter without a value and an address that
    // cannot be parsed both give empty texts.
    const std::pair<const char*, const char*> reads[] = {
        {"https://a.test/?GamePromoted=vormagant&UTM_campaign=boss_hunt", "vormagant boss_hunt"},
        {"https://a.test/?gamepromoted=a+b&utm_Campaign=%41", "a b A"},
        {"https://a.test/?gamePromoted&utm_campaign=", " "},
        {"not an address?gamePromoted=x", " "},
    };
    for (const auto& [address, values] : reads) {
        for (const auto& read : {quillfortPlusSystem::GetURLParam, UrlParams::GetURLParam}) {
            EXPECT_EQ(read(address, "gamePromoted") + " " + read(address, "utm_campaign"), values) << address;
        }
        // The hub's function changes its argument in place, while the other returns a new text, so
        // the hub gets a copy.
        std::string written = address;
        quillfortPlusSystem::SetURLParam(written, "VendorId", "v 1");
        EXPECT_EQ(written, UrlParams::SetURLParam(address, "VendorId", "v 1"));
    }
    EXPECT_TRUE(UrlParams::IsQFCrossPromoUrl("https://a.test/?GAMEPROMOTED=x"));
}

}  // namespace
}  // namespace vmag
