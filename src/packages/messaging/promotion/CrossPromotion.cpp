/*
 * Runs a placement from the request to the closing of its page. ShowPlacement reads the document
 * if needed, gathers the entries of the id, picks the first that passes its conditions and opens
 * one of its pages in a WebView. While m_page is set, further requests are refused. A close
 * message or a loading error leads to CustomInterstitialEnded, which gives the game the callback
 * that matches the one sent before the page opened.
 */
#include "packages/messaging/promotion/CrossPromotion.h"

#include "engine/core/Strings.h"
#include "engine/net/Url.h"
#include "engine/platform/Application.h"
#include "packages/messaging/WireFormats.h"
#include "packages/messaging/promotion/UrlParams.h"
#include "packages/messaging/promotion/WebView.h"

namespace vmag {
namespace {

// The entry without the pages that could never load.
Placement WithLoadablePages(Placement entry) {
    std::erase_if(entry.content, [&](const Placement::Content& page) {
        const std::optional<Url> url = Url::Parse(page.url);
        if (url && url->IsWeb()) return false;
        Log::Warning("[ZRK+] Placement {} has a page with a bad address: {}", entry.id, page.url);
        return true;
    });
    // An entry left empty stays in the list, and TestPlacement passes over it.
    if (entry.content.empty()) Log::Warning("[ZRK+] Placement {} has an entry without content.", entry.id);
    return entry;
}

const Placement::Content& GetCurrentContent(const Placement& entry, int timesShown) {
    // TestPlacement has already counted this showing, so the count starts at 1: with three pages,
    // showings 1 to 4 take pages 0, 1, 2 and 0. The count belongs to the placement id, so entries
    // that share an id advance it together.
    return entry.content.at((timesShown - 1) % Count(entry.content));
}

}  // namespace

bool CrossPromotion::ShowPlacement(const std::string& id, const std::function<std::string()>& getPlacements) {
    if (IsAdShowing()) return false;
    LoadPlacements(getPlacements);
    PlacementInstance* instance = GetPlacement(id);
    const Placement* entry = instance ? TestPlacement(*instance) : nullptr;
    if (!entry) return false;
    ShowCustomInterstitial(id, GetCurrentContent(*entry, instance->timesShown), instance->timesShown);
    return true;
}

void CrossPromotion::LoadPlacements(const std::function<std::string()>& getPlacements) {
    if (m_zrkJson) return;
    try {
        m_zrkJson = WireFormats::ReadPlacements(getPlacements());
    } catch (const std::exception& error) {
        // m_zrkJson stays empty after a failure, so the next request tries again.
        Log::Warning("[ZRK+] Failed to parse the placements: {}", error.what());
    }
}

PlacementInstance* CrossPromotion::GetPlacement(const std::string& id) {
    if (!m_zrkJson) return nullptr;
    if (!m_placementInstances.contains(id)) {
        for (const Placement& entry : m_zrkJson->placements) {
            // An instance is made only on a match, so an unknown id leaves nothing in the map.
            if (entry.id == id) m_placementInstances[id].placements.push_back(WithLoadablePages(entry));
        }
    }
    const auto found = m_placementInstances.find(id);
    return found == m_placementInstances.end() ? nullptr : &found->second;
}

const Placement* CrossPromotion::TestPlacement(PlacementInstance& instance) {
    const int now = FloorToInt(Clock::RealTime());
    // A request counts as a trigger even when no entry passes, and the conditions already see it
    // counted.
    ++instance.timesTriggered;
    if (instance.timeStampFirstTriggered == 0) instance.timeStampFirstTriggered = now;

    for (const Placement& entry : instance.placements) {
        if (entry.content.empty()) continue;
        if (!m_conditions.CheckConditions(entry.conditions, &instance, now, m_timeStampLastShown)) continue;
        // The stamps and the count of showings change only after the check, so conditions are
        // measured against the previous showing.
        m_timeStampLastShown = instance.timeStampLastShown = now;
        ++instance.timesShown;
        return &entry;
    }
    return nullptr;
}

std::string CrossPromotion::AddVendorId(const std::string& url) const {
    return UrlParams::IsQFCrossPromoUrl(url) ? UrlParams::SetURLParam(url, "vendorId", m_options.GetVendorId()) : url;
}

void CrossPromotion::ShowCustomInterstitial(const std::string& id, const Placement::Content& content, int timesShown) {
    // The report below reads its campaign and game from this address, so it must be set first.
    m_clickUrl = AddVendorId(content.click_url);
    m_report = {.campaignId = UrlParams::GetURLParam(m_clickUrl, "utm_campaign"),
                .gamePromoted = UrlParams::GetURLParam(m_clickUrl, "gamePromoted"),
                .promoPlacement = content.type,
                .sub_placement = id,
                .sessionCounter = timesShown};
    m_options.CallbackBeforeWebView();
    m_options.SendCrossPromoPresentAnalytic(m_report);

    m_page = Spawn(*m_webViewTemplate).Get<WebView>();
    // A page lost with its scene would never tell the game to go on.
    KeepAcrossScenes(m_page->Owner());
    // Subscribed before Load, so that no event of the loading is missed.
    m_page->OnMessageReceived.Subscribe(this, &CrossPromotion::OnPageMessage);
    m_page->OnLoadingError.Subscribe(this, &CrossPromotion::OnPageError);
    // The time keeps caches on the way from serving an old page.
    m_page->Load(UrlParams::SetURLParam(content.url, "param", std::to_string(CurrentUtcSeconds())));
}

void CrossPromotion::OnPageMessage(const std::string& message) {
    // Closing is tested first, so a message with both words closes the page. After "open" alone
    // the page stays up.
    if (Contains(message, WebView::kCloseWord)) {
        CustomInterstitialEnded();
    } else if (Contains(message, "open")) {
        m_options.SendCrossPromoClickAnalytic(m_report);
        Application::OpenUrl(m_clickUrl);
    }
}

void CrossPromotion::OnPageError(int code, const std::string& message) {
    Log::Warning("[ZRK+] The page of placement {} failed to load ({}): {}", m_report.sub_placement, code, message);
    m_options.SendCrossPromoErrorAnalytic(message, m_report);
    CustomInterstitialEnded();
}

void CrossPromotion::CustomInterstitialEnded() {
    m_page->OnMessageReceived.Unsubscribe(this);
    m_page->OnLoadingError.Unsubscribe(this);
    // m_page is emptied before the callback, so the game may ask for another placement from within
    // it.
    Destroy(std::exchange(m_page, {})->Owner());
    m_options.CallbackAfterWebView();
}

}  // namespace vmag
