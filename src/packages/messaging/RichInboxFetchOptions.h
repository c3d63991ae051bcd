#pragma once

#include <functional>
#include <optional>
#include <string>

namespace vmag {

struct RichInboxPost;

// The platforms that posts tell apart.
enum class PostPlatform { Android, iOS, Other };

// What the analytics of a promotion page say about it.
struct CrossPromoReport {
    std::string campaignId;
    std::string gamePromoted;
    std::string promoPlacement;  // the content's type
    std::string sub_placement;   // the placement's id
    int sessionCounter = 0;      // how often the placement has been shown in this run
};

using CrossPromoPresentAnalyticDelegate = std::function<void(const CrossPromoReport&)>;
using CrossPromoClickAnalyticDelegate = std::function<void(const CrossPromoReport&)>;
using CrossPromoErrorAnalyticDelegate = std::function<void(const std::string& error, const CrossPromoReport&)>;

// What the messaging library needs to know of the player and the game. Anything may be left out.
struct RichInboxFetchOptions {
    static constexpr bool IsTestDevice = false;

    // How long a requester waits for results, in real seconds.
    float Timeout = 30;
    std::function<void()> OnTimeout;
    std::function<int()> GetPlayedDay;
    std::function<std::string()> GetVendorId;
    std::function<void()> CallbackBeforeWebView;
    std::function<void()> CallbackAfterWebView;
    CrossPromoPresentAnalyticDelegate SendCrossPromoPresentAnalytic;
    CrossPromoClickAnalyticDelegate SendCrossPromoClickAnalytic;
    CrossPromoErrorAnalyticDelegate SendCrossPromoErrorAnalytic;

    // Whether a post's buttons open their address themselves. It counts only together with OnButtonClick.
    bool handleOpenUrl = true;
    std::function<void(const RichInboxPost&, const std::string& url)> OnButtonClick;

    int UtcTimeSeconds = 0;
    // Each of these three switches its filter off when empty.
    std::string LanguageCode;
    std::string CountryCode;
    std::optional<PostPlatform> Platform;

    // A copy that is ready for use: missing callbacks log, the codes are in lower case, and a time of 0 is now.
    RichInboxFetchOptions WithDefaults() const;
    // The stand-in for a game's own installed-game test. No option takes it: the conditions ask the device.
    static bool DefaultHasGameInstalled(const std::string& id);
};

// The device's clock in Unix seconds.
int CurrentUtcSeconds();
std::string PlatformName(std::optional<PostPlatform> platform);

}  // namespace vmag
