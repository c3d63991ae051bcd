/*
 * Each call parses the address anew, and a change is written back as a new string, so nothing is
 * kept between calls.
 */
#include "packages/messaging/promotion/UrlParams.h"

#include "engine/net/Url.h"

namespace vmag {

std::string UrlParams::GetURLParam(const std::string& url, const std::string& name) {
    const std::optional<Url> parsed = Url::Parse(url);
    return parsed ? parsed->Parameter(name).value_or("") : "";
}

std::string UrlParams::SetURLParam(const std::string& url, const std::string& name, const std::string& value) {
    std::optional<Url> parsed = Url::Parse(url);
    if (!parsed) return url;
    parsed->SetParameter(name, value);
    return parsed->ToString();
}

bool UrlParams::IsQFCrossPromoUrl(const std::string& url) {
    // A parameter that is present but empty counts as absent.
    return !GetURLParam(url, "gamePromoted").empty();
}

}  // namespace vmag
