/*
 * Opens the inbox and reads its posts by clicking, then checks the cards, the badge and the
 * reported events. LaunchInbox must come first, since it starts the services and builds the badge
 * and the screen; a second call in the same test acts as a restart. Opening and reading start work
 * that takes some frames, so the helpers let the game settle before a test looks. The expected
 * counts rest on three posts, all unread at first.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "packages/messaging/promotion/WebView.h"
#include "packages/services/inbox/InboxMessageCard.h"
#include "packages/services/inbox/InboxNotification.h"
#include "packages/services/inbox/InboxPopupScreen.h"
#include "packages/services/inbox/NetworkEffectsManager.h"
#include "support/OnlineTest.h"

namespace vmag {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;

// The inbox screen and its badge, with the posts that the game ships.
class InboxTest : public OnlineTest {
public:
    void LaunchInbox() {
        LaunchServices();
        Object& canvas = Build("{template: ui/canvas, children: [{template: inbox/badge}, {template: inbox/screen}]}");
        // The search includes inactive objects, so the screen is found even while it is closed.
        // After a relaunch this replaces the reference to the old screen.
        screen = canvas.GetInChildren<InboxPopupScreen>(Search::WithInactive);
        Step();
    }
    void Open() {
        // Switching off first makes this a new opening even when the screen is already open.
        screen->Owner().SetActive(false);
        screen->Owner().SetActive(true);
    }
    void OpenAndWait() {
        Open();
        SettleFor(0.5f);
    }
    void Read(int card) {
        // The index is the card's place in the list from the top, from 0; at() throws if there are
        // fewer cards.
        FindAll<InboxMessageCard>().at(card)->Get<Button>()->Click();
        SettleFor(0.5f);
    }

    // Each card's subject, with a '*' while it is unread.
    static std::vector<std::string> Cards() {
        std::vector<std::string> cards;
        for (const auto& card : FindAll<InboxMessageCard>()) {
            cards.push_back(card->subject->text + (card->unreadIcon->IsActive() ? "*" : ""));
        }
        return cards;
    }
    static std::string Badge() {
        const Ref<Object> badge = Find<InboxNotification>()->notificationObj;
        // The word "hidden" keeps a badge that is switched off apart from one that shows a number.
        return badge->IsActive() ? badge->GetInChildren<Label>()->text : "hidden";
    }

    Ref<InboxPopupScreen> screen;
};

TEST_F(InboxTest, ReadingLowersTheBadgeAndSurvivesARestart) {
    LaunchInbox();
    EXPECT_EQ(Badge(), "3");
    OpenAndWait();
    EXPECT_THAT(Cards(), ElementsAre("Welcome aboard, pilot!*", "How to chomp*", "Gear up in the armory*"));
    Read(0);
    // The second reading of the same card is reported with is_first_time_read=0 and must not lower
    // the badge again: 3 goes to 2, not to 1.
    Read(0);
    EXPECT_EQ(Badge(), "2");
    screen->displayContainer->GetInChildren<Button>()->Click();
    EXPECT_THAT(Sent("zrk_inbox_interaction"),
                ElementsAre(testing::AllOf(HasSubstr("message_read group_id=guides post_id=welcome"),
                                           HasSubstr("/support is_first_time_read=1")),
                            HasSubstr("is_first_time_read=0"),
                            testing::AllOf(HasSubstr("button_click"), HasSubstr("/field-guide"))));

    // The restart must find the first post already read, in the badge as well as on its card.
    LaunchInbox();
    EXPECT_EQ(Badge(), "2");
    OpenAndWait();
    EXPECT_THAT(Cards(), ElementsAre("Welcome aboard, pilot!", "How to chomp*", "Gear up in the armory*"));
    Read(1);
    Read(2);
    // With nothing left unread the badge goes away rather than showing 0.
    EXPECT_EQ(Badge(), "hidden");
}

TEST_F(InboxTest, ReopeningDuringAFetchShowsEachCardOnce) {
    LaunchInbox();
    // There is no wait here, so the next opening comes while the loading circle still turns. If
    // both fetches added their cards, there would be six.
    Open();
    EXPECT_TRUE(screen->loadingCircle->IsActive());
    OpenAndWait();
    EXPECT_THAT(Cards(), SizeIs(3));
    EXPECT_FALSE(screen->loadingCircle->IsActive());
}

TEST_F(InboxTest, PicturesKeepTheirShapeWhetherDownloadedOrCached) {
    LaunchInbox();
    // The second round opens the same posts after their pictures have been fetched once, and must
    // give the same size.
    for (int round = 0; round < 2; ++round) {
        OpenAndWait();
        EXPECT_TRUE(Find<InboxMessageCard>()->thumbnail->Get<RawImage>()->texture);
        Read(0);
        const Vec2 size = screen->displayContainer->GetInChildren<RawImage>()->Area().Size();
        EXPECT_GT(size.x, 700);
        // The picture is twice as wide as high, so a width of 800 needs a height of 400.
        EXPECT_FLOAT_EQ(size.y, size.x / 2);
    }
}

TEST_F(InboxTest, ShowsThePlayersLanguageFromItsOwnSide) {
    // The locale has to be in place before the launch.
    application.locale = {.language = "ar"};
    LaunchInbox();
    OpenAndWait();
    Read(0);
    EXPECT_TRUE(screen->displayContainer->FindChild("Subject")->Get<Label>()->rightToLeft);
    EXPECT_TRUE(screen->displayContainer->FindChild("Text")->Get<Label>()->rightToLeft);
    // The second card keeps its English subject although the player's language is Arabic.
    EXPECT_EQ(Cards().at(1), "How to chomp*");

    // The region decides for Spanish, with Mexico going to es-419, and the script for Chinese,
    // where none given means zh-hans.
    const std::pair<SystemLocale, const char*> tags[] = {{{"pt_BR"}, "pt-br"},
                                                         {{"es"}, "es-es"},
                                                         {{"es_MX"}, "es-419"},
                                                         {{"zh"}, "zh-hans"},
                                                         {{"zh", "Hant"}, "zh-hant"}};
    for (const auto& [locale, tag] : tags) {
        application.locale = locale;
        // No relaunch is needed, since the language code follows the settings as they are at the
        // time of the call.
        Application::Configure(application);
        EXPECT_EQ(NetworkEffectsManager::GetLanguageCode(), tag);
    }
}

TEST_F(InboxTest, WithoutAnIndexItShowsTheEmptyScreen) {
    LaunchInbox();
    // The key changes after the launch, so the badge has already counted three posts and must keep
    // that number when the index is not found.
    NetworkEffectsManager::Instance->remoteConfigIndexKey = "absent";
    Open();
    EXPECT_TRUE(screen->emptyScreen->IsActive());
    EXPECT_THAT(TakeWarnings(), testing::Contains(HasSubstr("unable to retrieve remote config index")));
    EXPECT_EQ(Badge(), "3");
}

TEST_F(InboxTest, TheShippedPromotionOpensReportsAndCloses) {
    LaunchInbox();
    ASSERT_TRUE(NetworkEffectsManager::Instance->TryShowInterstitial("main_menu"));
    SettleFor(0.5f);
    // Clicking all the buttons must both report the click and close the view, which is gone after
    // the next step.
    for (const auto& button : Find<WebView>()->Owner().GetAllInChildren<Button>()) button->Click();
    Step();
    EXPECT_FALSE(Find<WebView>());
    // One matcher serves both events, because showing and clicking must report the same campaign
    // and placement.
    const auto record = HasSubstr(
        "campaign_id=boss_hunt game_promoted=vormagant placement=interstitial sub_placement=main_menu "
        "is_auto_displayed=1 session_counter=1");
    EXPECT_THAT(Sent("cross_promo_present"), ElementsAre(record));
    EXPECT_THAT(Sent("cross_promo_click"), ElementsAre(record));
}

}  // namespace
}  // namespace vmag
