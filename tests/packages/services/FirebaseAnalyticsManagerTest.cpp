/*
 * Checks what the analytics manager passes on to AnalyticsService: when events and user properties
 * are sent, how the fields of a record become parameters, and how long texts are cut. The fixture
 * subscribes to the service and notes events and properties in one list, so their order relative
 * to each other can be tested. Nothing queued is sent before the Firebase initialisation is
 * announced, which a test does through the hub's event or by calling the manager directly.
 */
#include "packages/services/analytics/FirebaseAnalyticsManager.h"

#include "packages/services/analytics/AccountEvents.h"
#include "packages/services/quillfortPlusSystem.h"
#include "support/SceneTest.h"

namespace vmag {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

enum class Mood { Calm, Angry };

// One field for each conversion. A bool becomes 1 or 0, and a list of int one parameter per
// element, numbered from 0. A list of int64_t gives none, and the event is still sent.
struct every_kind : analytics_event {
    bool flag = true;
    float ratio = 0.5f;
    std::vector<int> scores = {7, 8};
    std::vector<int64_t> skipped = {1};
    Mood named = Mood::Angry;
    // Matches no enumerator, so it is sent as the number's text, "9".
    Mood unnamed = static_cast<Mood>(9);

    VMAG_ANALYTICS_RECORD(every_kind, flag, ratio, scores, skipped, named, unnamed)
};

// A single int64_t cannot be converted, and that drops the whole event, not just the field.
struct too_wide : analytics_event {
    int64_t big = 0;

    VMAG_ANALYTICS_RECORD(too_wide, big)
};

class FirebaseAnalyticsManagerTest : public SceneTest {
protected:
    FirebaseAnalyticsManagerTest() {
        AnalyticsService::Logged.Subscribe(&listener, [this](const AnalyticsEvent& event) {
            heard.push_back(event.name);
            last = event.parameters;
        });
        AnalyticsService::UserPropertySet.Subscribe(
            &listener,
            [this](const std::string& name, const std::string& value) { heard.push_back(name + "=" + value); });
    }

    Ref<FirebaseAnalyticsManager> manager = FirebaseAnalyticsManager::Instance();
    std::vector<std::string> heard;
    std::vector<AnalyticsParameter> last;
};

// Events are held in order and sent before the properties. A property set twice keeps its first
// place and its last value, so "b=new" comes before "a=1" and "old" is never sent. The screen view
// does not wait.
TEST_F(FirebaseAnalyticsManagerTest, HoldsEventsThenPropertiesUntilTheBackEndIsUp) {
    manager->SetUserProperty("b", "old");
    manager->EmitEvent(login_screen_shown{});
    manager->SetUserProperty("a", "1");
    manager->SetUserProperty("b", "new");
    manager->EmitEvent(faq_popup{.src = "profile"});
    manager->SetCurrentScreen("Gate");
    // A second manager removes its own object, which is gone after one step.
    const Ref<Object> newcomer = BuildWith<FirebaseAnalyticsManager>().Owner();
    Step();
    EXPECT_FALSE(newcomer);
    EXPECT_THAT(heard, ElementsAre("screen_view"));

    quillfortPlusSystem::OnFirebaseInitialize.Raise();
    manager->EmitEvent(skip_login{});
    EXPECT_THAT(heard, ElementsAre("screen_view", "login_screen_shown", "faq_popup", "b=new", "a=1", "skip_login"));
}

TEST_F(FirebaseAnalyticsManagerTest, ConvertsFieldsByTypeAndDropsAnEventItCannot) {
    manager->OnFirebaseInitialize();
    manager->EmitEvent(every_kind{});
    const std::vector<AnalyticsParameter> expected = {{"flag", 1},     {"ratio", 0.5},     {"scores_0", 7},
                                                      {"scores_1", 8}, {"named", "Angry"}, {"unnamed", "9"}};
    EXPECT_EQ(last, expected);

    manager->EmitEvent(too_wide{});
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Analytic too_wide will not be sent!")));
    EXPECT_THAT(heard, ElementsAre("every_kind"));
}

TEST_F(FirebaseAnalyticsManagerTest, CutsTextsAtAHundredCharactersNotBytes) {
    manager->OnFirebaseInitialize();
    std::string hundred;
    // "é" takes two bytes in UTF-8, so the text has 100 characters in 200 bytes and must pass
    // whole.
    for (int i = 0; i < 100; ++i) hundred += "é";
    manager->EmitEvent(faq_popup{.src = hundred});
    EXPECT_THAT(TakeWarnings(), IsEmpty());

    manager->EmitEvent(faq_popup{.src = hundred + " ada@example.com"});
    EXPECT_EQ(std::get<std::string>(last.at(0).value), hundred);
    // The warning must not repeat the text that was cut off, as it may hold personal data.
    EXPECT_THAT(TakeWarnings(), ElementsAre(Not(HasSubstr("ada@"))));
}

}  // namespace
}  // namespace vmag
