/*
 * Checks the rules that decide how posts are read, written, filtered, sorted and translated,
 * without a server or a scene. The posts are made from JSON by the reader under test, so each case
 * states only the fields that differ from the helper's defaults. The version rules read the global
 * application settings, so the test that changes them puts them back at its end.
 */
#include "engine/platform/Application.h"
#include "packages/messaging/PostFilters.h"
#include "packages/messaging/WireFormats.h"
#include "support/PostServer.h"

namespace vmag {
namespace {

// Throws when the JSON holds no post, which fails the test that asked for it.
std::shared_ptr<RichInboxPost> Post(const std::string& id, const std::string& fields = "") {
    return std::make_shared<RichInboxPost>(WireFormats::ReadPost(PostJson(id, fields)).value());
}

// A wrong type or a broken text throws, while a blank text or "null" gives an empty result.
// 2147483648 is one more than a signed 32-bit integer can hold and is refused, not wrapped.
TEST(WireFormats, RefusesWrongTypesAndToleratesGaps) {
    for (const char* text : {"{", "[]", R"({"posts": {}})", R"({"posts": [{"version": "1"}]})",
                             R"({"indexVersion": 2147483648})", R"({"baseUrl": 5})"}) {
        EXPECT_ANY_THROW(WireFormats::ReadIndex(text)) << text;
    }
    EXPECT_FALSE(WireFormats::ReadIndex(" "));
    EXPECT_FALSE(WireFormats::ReadIndex("null"));
    // An unknown member nested 200000 levels deep. It has to be skipped without using up the
    // stack, and "indexVersion" after it must still be read.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    EXPECT_EQ(WireFormats::ReadIndex(R"({"other": )" + deep + R"(, "posts": null, "indexVersion": 3})")->indexVersion,
              3);
}

// Pins names, order and defaults of the whole text, since posts cached on disk have this form.
// Empty lists and texts are written too.
TEST(WireFormats, WritesTheCacheFormInItsOrder) {
    EXPECT_EQ(WireFormats::WritePost(*Post("a", R"("categories": ["x"])")),
              R"({"id":"a","sourceUrl":"","group":"news","version":1,"status":"live","title":"a","isRead":false,)"
              R"("createdOn":0,"updatedOn":0,"startDatetime":1000,"endDatetime":2147483647,"sortOrder":0,)"
              R"("thumbnailUrl":"","platforms":[],"categories":["x"],"gameVersion":"","rating":"",)"
              R"("isFilteredByCountries":false,"filteringCountries":[],"isFilteredByLanguages":false,)"
              R"("translations":[{"languageCode":"en","languageName":"","subject":"About a","body":"Hello",)"
              R"("imageUrls":[],"handleOpenUrl":true}]})");
}

// Each case changes one post for a player at time 5000. Both ends of the period are inclusive, and
// codes match whatever their case. A country list counts only when its flag is set, and an empty
// platform list admits all.
TEST(PostFilters, KeepOnlyWhatSuitsThePlayer) {
    Application::Configure({.version = "1.10.0"});
    const RichInboxFetchOptions player{
        .UtcTimeSeconds = 5000, .LanguageCode = "DE", .CountryCode = "PT", .Platform = PostPlatform::Android};
    const std::pair<const char*, bool> cases[] = {
        {R"("status": "draft")", false},
        {R"("startDatetime": 5000, "endDatetime": 5000)", true},
        {R"("startDatetime": 5001)", false},
        {R"("endDatetime": 4999)", false},
        {R"("filteringCountries": ["us"])", true},
        {R"("isFilteredByCountries": true, "filteringCountries": ["us", "pt"])", true},
        {R"("isFilteredByCountries": true, "filteringCountries": ["us"])", false},
        {R"("isFilteredByLanguages": true)", false},
        {R"("isFilteredByLanguages": true, "translations": [{"languageCode": "de"}])", true},
        {R"("platforms": ["iOS"])", false},
        {R"("platforms": ["iOS", "Android"])", true},
        {R"("gameVersion": ">=1.9.0")", true},
        {R"("gameVersion": ">=1.10.1")", false},
        {R"("gameVersion": "<1.10.0")", false},
        {R"("gameVersion": "<1.11")", false},  // a shorter version is a smaller number
        {R"("gameVersion": ">9.0.0")", true},
        {R"("gameVersion": "<=1.0")", true},
    };
    for (const auto& [fields, shown] : cases) {
        EXPECT_EQ(FilterPosts({Post("a", fields)}, player.WithDefaults()).size(), shown ? 1u : 0u) << fields;
    }
    const auto choosy =
        Post("a", R"("isFilteredByCountries": true, "isFilteredByLanguages": true, "platforms": ["iOS"])");
    // Options that name no country, language or platform do not apply these filters, so even this
    // post is shown.
    EXPECT_EQ(FilterPosts({choosy}, RichInboxFetchOptions().WithDefaults()).size(), 1u);

    Application::Configure({.version = "dev"});
    // A version without a number in it fails the condition.
    EXPECT_FALSE(AppVersionFilterPassed(">=1.0"));
    Application::Configure({});
}

// All three keys run from high to low. a leads by its sort order, b by its later start, and d
// comes before c because only their ids differ.
TEST(PostFilters, SortByOrderThenStartThenId) {
    std::string order;
    for (const auto& post :
         SortPosts({Post("c"), Post("b", R"("startDatetime": 2000)"), Post("d"), Post("a", R"("sortOrder": 1)")})) {
        order += post->id;
    }
    EXPECT_EQ(order, "abdc");
}

TEST(RichInboxPost, FallsBackOnTheLastEnglishTranslationThenTheFirst) {
    const auto post = Post("a", R"("translations": [{"languageCode": "de"}, {"languageCode": "en"},
                                                    {"languageCode": "fr"}, {"languageCode": "en"}])");
    // Addresses are compared because the two "en" entries could not be told apart by their
    // content. "es" is missing, so the later of them, at index 3, is taken.
    EXPECT_EQ(&post->GetTranslation("fr"), &post->translations[2]);
    EXPECT_EQ(&post->GetTranslation("es"), &post->translations[3]);
    std::erase_if(post->translations, [](const auto& translation) { return translation.languageCode == "en"; });
    EXPECT_EQ(post->GetTranslation("es").languageCode, "de");
}

}  // namespace
}  // namespace vmag
