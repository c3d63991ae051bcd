/*
 * Runs the landing screen against a served configuration and checks which screen shows, what is
 * remembered and which analytics go out. Serve fills a temporary folder with the variant files and
 * a config, StartGame then launches the game on it, and ShowsBase tells the base screen from a
 * variant. The bundle test needs no running game: it writes small bundles and opens them directly.
 */
#include <filesystem>

#include "AccountSceneTest.h"
#include "engine/platform/DataFiles.h"
#include "engine/ui/Scroller.h"
#include "packages/services/screens/LandingBundle.h"

namespace vmag {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class Landing : public AccountSceneTest {
public:
    // Serves the shipped variants, with this remote value.
    void Serve(const std::string& variant) {
        onlineFolder = served.Path();
        std::filesystem::create_directories(onlineFolder + "/files");
        // A test may call Serve several times, and copying over existing files would throw without
        // skip_existing. Only config.json changes between calls.
        std::filesystem::copy(Files::ContentPath("online/files/landing"), onlineFolder + "/files",
                              std::filesystem::copy_options::skip_existing | std::filesystem::copy_options::recursive);
        // The variant is pasted in as raw JSON, so a caller can pass an object or a bare string.
        Files::WriteAtomically(onlineFolder + "/config.json", R"({"registration_variant": )" + variant + "}");
    }
    static std::string Variant(const char* name, const char* file = "bosses.bundle",
                               const char* screen = "screen_landing_bosses") {
        // Doubled braces are fmt's escape for single ones, so the default URL comes out as
        // ${BASE}/files/bosses.bundle.
        return fmt::format(R"({{"name_android": "{}", "url_android": "${{BASE}}/files/{}", "prefab_name": "{}"}})",
                           name, file, screen);
    }
    // Tells the screens apart by the scroll control, which the base screen has and the bosses
    // variant lacks.
    bool ShowsBase() { return Shown<landingScreen>().Get<ScrollLandingControl>() != nullptr; }

    TemporaryFolder served;
};

TEST_F(Landing, AVariantIsDownloadedOnceAndThenKept) {
    Serve(Variant("bosses"));
    for (int start = 0; start < 2; ++start) {
        StartGame();
        EXPECT_FALSE(ShowsBase());
    }
    // The bundle is kept under its name_android. With the file gone, the third start fails on its
    // stored variant, reports that under the name base and does not download again.
    std::filesystem::remove(folder.Path() / "bosses");
    StartGame();
    EXPECT_TRUE(ShowsBase());

    EXPECT_EQ(Sent("landing_screen_download_file").size(), 1u);
    EXPECT_THAT(
        Sent("landing_screen_ready"),
        ElementsAre("variation_name=bosses reason=downloaded has_error=0 error_message=",
                    "variation_name=bosses reason=stored has_error=0 error_message=",
                    "variation_name=base reason=stored has_error=1 error_message=Error loading prefab storedy "));
}

TEST_F(Landing, WhateverGoesWrongTheBaseScreenShows) {
    // Pairs a remote value with the text its ready event must contain. An empty text means that no
    // ready event may be sent at all.
    const std::pair<std::string, std::string> cases[] = {
        {R"("{not json")", "reason=noRemoteConfig has_error=0"},
        {R"({"url_android": "x", "name_android": 5})", "reason=emptyRemoteConfig has_error=0"},
        {Variant("bosses", "missing"), "reason=downloaded has_error=1"},
        {Variant("../bosses"), "reason=downloaded has_error=1"},
        {Variant("preferences.json"), "reason=downloaded has_error=1"},
        {Variant("backend.db-wal"), "reason=downloaded has_error=1"},
        {Variant("reserved-space"), "reason=downloaded has_error=1"},
        {Variant("bosses", "bosses.bundle", "no_such_screen"), ""},
    };
    for (const auto& [variant, report] : cases) {
        SCOPED_TRACE(variant);
        // Events pile up over the loop, so each case compares with the count before it.
        const size_t earlier = Sent("landing_screen_ready").size();
        Serve(variant);
        // Each case leaves "{}" in this preference. Without the removal, the check below could
        // pass on the value from the case before.
        StartGame([] { Preferences::Remove("landingScreenVariant"); });
        EXPECT_TRUE(ShowsBase());
        EXPECT_EQ(Preferences::GetString("landingScreenVariant"), "{}");
        // The bool adds one when a report is expected and zero otherwise. It is an ASSERT because
        // back() on an empty list would be undefined.
        ASSERT_EQ(Sent("landing_screen_ready").size(), earlier + !report.empty());
        if (!report.empty()) {
            EXPECT_THAT(Sent("landing_screen_ready").back(), HasSubstr(report));
        }
    }
}

TEST_F(Landing, ItComesEvenWhenTheConfigurationNeverDoes) {
    // StartGame would load the scene straight after launching. The steps are spelled out here so
    // that online can be dropped in between.
    Launch();
    online.reset();
    Scenes::Load(0);
    Shown<waitForLandingScreen>();
    EXPECT_TRUE(ShowsBase());
    EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr("cannot start")));
}

TEST_F(Landing, ABundleIsLimitedToInterfaceAndItsOwnHandlers) {
    // Wraps the components in one child of a landing template and tries to load it. Each call
    // overwrites the same bundle file.
    const auto load = [this](const std::string& components) {
        const std::string path = served.Path() / "bundle";
        Files::WriteAtomically(path, "s: {template: account/landing, children: [{components: {" + components + "}}]}");
        return LandingBundle::Open(path)->LoadTemplate("s");
    };
    // This one must load, which shows that the refusals below come from the components and not
    // from the wrapper.
    EXPECT_TRUE(load("Button: {onClick: [{target: ~/, call: landingScreen.SendAnalytic, with: x}]}"));
    for (const char* components : {
             "CheckContainer: {text: .}, Label: {}",
             "Button: {onClick: [{target: account/services, call: Object.SetActive, with: false}]}",
             "Button: {onClick: [{target: ./../../.., call: Object.SetActive, with: false}]}",
             "Button: {onClick: [{call: MainMenuController.LoadScene, with: MainMenu}]}",
             "Button: {onClick: [{set: Object.name, with: x}]}",
             "ScrollLandingControl: {m_qfLogo: account/services}",
             "Image: {sprite: {type: PlayerProfile}}",
             "Animator: {states: {A: {keys: {../../active: false}}}}",
             "Animator: {states: {A: {events: [[0, SetActive, false]]}}}",
         }) {
        EXPECT_FALSE(load(components)) << components;
        // A refusal has to come before the components are read, so it leaves no error behind. The
        // missing sprite further down does get read, and therefore logs exactly one.
        EXPECT_THAT(TakeErrors(), IsEmpty()) << "it was read: " << components;
    }
    EXPECT_FALSE(load("Image: {sprite: no/such}"));
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(Landing, TheStudioLogoHidesOnItsOwnPanel) {
    StartGame();
    const Ref<Object> logo = Shown<landingScreen>().Get<ScrollLandingControl>()->m_qfLogo;
    // Panel 3 comes first so that going back to 2 also proves that the logo returns.
    for (const int panel : {3, 2}) {
        Find<Scroller>()->ScrollTo(panel, 0);
        EXPECT_EQ(logo->IsActive(), panel != 3);
    }
}

}  // namespace
}  // namespace vmag
