/*
 * Decides which posts remain for a player and in what order. FilterPosts puts each post through
 * Passes, where the first failing test ends the checks; the game's version comes last, compared as
 * a plain number with the post's bound. The time is taken from the options as it stands, so a 0
 * must be replaced beforehand: with 0, a post that starts at 100 counts as not yet begun.
 * SortPosts does no filtering of its own.
 */
#include "packages/messaging/PostFilters.h"

#include <charconv>
#include <tuple>

#include "engine/core/Lists.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/platform/Application.h"

namespace vmag {
namespace {

enum class AppVersionFilterMode { GreaterOrEqual, Less };

bool SuitsCountry(const RichInboxPost& post, const std::string& country) {
    return country.empty() || !post.isFilteredByCountries || Contains(post.filteringCountries, country);
}

bool SuitsLanguage(const RichInboxPost& post, const std::string& language) {
    // The language must equal a translation's code exactly, letter case included. A post that is
    // not marked as filtered by language passes even without such a translation.
    return language.empty() || !post.isFilteredByLanguages ||
           std::ranges::count(post.translations, language, &PostTranslation::languageCode) > 0;
}

bool SuitsPlatform(const RichInboxPost& post, std::optional<PostPlatform> platform) {
    if (!platform || post.platforms.empty()) return true;
    if (platform != PostPlatform::Other) return Contains(post.platforms, PlatformName(platform));
    Log::Warning("[ZRK+] FilterPosts() unknown platform: {}, platform filtering is disabled.", PlatformName(platform));
    return true;
}

bool Passes(const RichInboxPost& post, const RichInboxFetchOptions& options) {
    const auto drop = [&](const char* test, const std::string& detail) {
        Log::Info("[ZRK+] FilterPosts() filtered by {}: {} title={} {}", test, post.LogName(), post.title, detail);
        return false;
    };
    if (post.status != "live") return drop("status", "status=" + post.status);
    // Both ends belong to the period: with a start of 100 and an end of 200, the times 100 and 200
    // pass while 99 and 201 do not.
    if (options.UtcTimeSeconds < post.startDatetime) {
        return drop("startDatetime", fmt::format("startDatetime={}", post.startDatetime));
    }
    if (post.endDatetime < options.UtcTimeSeconds) {
        return drop("endDatetime", fmt::format("endDatetime={}", post.endDatetime));
    }
    if (!SuitsCountry(post, options.CountryCode)) return drop("country", "country=" + options.CountryCode);
    if (!SuitsLanguage(post, options.LanguageCode)) return drop("language", "language=" + options.LanguageCode);
    if (!SuitsPlatform(post, options.Platform)) {
        return drop("platform", fmt::format("post_platforms={} filter_platform={}", Join(post.platforms, ","),
                                            PlatformName(options.Platform)));
    }
    return AppVersionFilterPassed(post.gameVersion);
}

std::optional<int> VersionNumberOrWarn(std::string_view version, const char* role) {
    // Only std::invalid_argument becomes a warning, so ConvertAppVersionToNumber has to keep
    // throwing that type for a bad part.
    try {
        return ConvertAppVersionToNumber(version);
    } catch (const std::invalid_argument& error) {
        Log::Warning("[ZRK+] Incorrect {} value ({}): {}", role, version, error.what());
        return std::nullopt;
    }
}

// A missing or unreadable bound lets the post through, but an unreadable version of the game
// itself fails it. For "<2.0.0", version 1.9.5 gives 1009005 < 2000000 and passes.
bool CompareAppVersion(AppVersionFilterMode mode, std::string_view version) {
    if (version.empty()) return true;
    const std::optional<int> bound = VersionNumberOrWarn(version, "appVersion filter");
    if (!bound) return true;
    const std::optional<int> own = VersionNumberOrWarn(Application::Version(), "appVersion");
    return own && (mode == AppVersionFilterMode::Less ? *own < *bound : *own >= *bound);
}

}  // namespace

PostList FilterPosts(PostList posts, const RichInboxFetchOptions& options) {
    std::erase_if(posts, [&](const auto& post) { return !Passes(*post, options); });
    return posts;
}

PostList SortPosts(PostList posts) {
    // std::tie only refers to the fields, so comparing copies no strings. Of posts with sort
    // orders 5, 9 and 9 the two nines come first, and of these the one that starts later leads.
    std::ranges::sort(posts, std::greater(),
                      [](const auto& post) { return std::tie(post->sortOrder, post->startDatetime, post->id); });
    return posts;
}

bool AppVersionFilterPassed(std::string_view filter) {
    if (filter.starts_with(">=")) return CompareAppVersion(AppVersionFilterMode::GreaterOrEqual, filter.substr(2));
    if (filter.starts_with('<')) return CompareAppVersion(AppVersionFilterMode::Less, filter.substr(1));
    return true;
}

int ConvertAppVersionToNumber(std::string_view version) {
    uint32_t number = 0;  // unsigned, so that it wraps
    for (const std::string& piece : Split(version, '.')) {
        const std::string_view digits = Trim(piece);
        const char* end = digits.data() + digits.size();
        int part = 0;
        const auto [rest, error] = std::from_chars(digits.data(), end, part);
        // from_chars stops at the first character that is no digit without reporting an error, so
        // "3b" is caught only because some text is left over.
        if (error != std::errc() || rest != end) throw std::invalid_argument("\"" + piece + "\" is not a number");
        number = number * 1000 + static_cast<uint32_t>(part);
    }
    return static_cast<int>(number);
}

}  // namespace vmag
