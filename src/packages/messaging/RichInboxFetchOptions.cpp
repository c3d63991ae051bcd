/*
 * Completes the options that a game hands in, so that their users can call the callbacks without
 * testing them first. WithDefaults tests its own fields but writes to a copy, filling in the
 * callbacks, then the time, then the codes. OnButtonClick is the one callback it leaves alone, so
 * that one may still be empty.
 */
#include "packages/messaging/RichInboxFetchOptions.h"

#include <ctime>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace vmag {
namespace {

// Stands in for a missing callback with one that says so and returns 0 or nothing.
template <class Result, class... Args>
void LogIfMissing(std::function<Result(Args...)>& callback, LogLevel level, const char* name) {
    if (callback) return;
    // The message comes at each call, not when the options are made ready. Only the pointer to the
    // name is kept, so the name must outlive the callback, as a literal does.
    callback = [level, name](Args...) {
        Log::Write(level, fmt::format("[ZRK+]: {} not implemented", name));
        return Result();
    };
}

}  // namespace

RichInboxFetchOptions RichInboxFetchOptions::WithDefaults() const {
    RichInboxFetchOptions options = *this;
    if (!OnTimeout) {
        options.OnTimeout = [seconds = Timeout] {
            Log::Error("[ZRK+]: Failed to retrieve messages within {} seconds", seconds);
        };
    }
    LogIfMissing(options.GetPlayedDay, LogLevel::Error, "GetPlayedDay");
    LogIfMissing(options.GetVendorId, LogLevel::Error, "GetVendorId");
    LogIfMissing(options.CallbackBeforeWebView, LogLevel::Warning, "PauseGameBeforeWebView");
    LogIfMissing(options.CallbackAfterWebView, LogLevel::Warning, "ResumeGameAfterWebView");
    LogIfMissing(options.SendCrossPromoPresentAnalytic, LogLevel::Warning, "CrossPromoPresent");
    LogIfMissing(options.SendCrossPromoClickAnalytic, LogLevel::Warning, "CrossPromoClick");
    LogIfMissing(options.SendCrossPromoErrorAnalytic, LogLevel::Warning, "CrossPromoError");

    // The time is fixed here once and does not move on with the clock.
    if (UtcTimeSeconds == 0) options.UtcTimeSeconds = CurrentUtcSeconds();
    options.LanguageCode = ToLower(LanguageCode);
    options.CountryCode = ToLower(CountryCode);
    return options;
}

bool RichInboxFetchOptions::DefaultHasGameInstalled(const std::string& /*id*/) {
    Log::Error("[ZRK+]: HasGameInstalled not implemented");
    return false;
}

int CurrentUtcSeconds() {
    return static_cast<int>(std::time(nullptr));
}

std::string PlatformName(std::optional<PostPlatform> platform) {
    // SuitsPlatform looks these names up in a post's list, so they must be spelled as the posts
    // spell them.
    if (!platform) return "";
    return platform == PostPlatform::Android ? "Android" : platform == PostPlatform::iOS ? "iOS" : "Other";
}

}  // namespace vmag
