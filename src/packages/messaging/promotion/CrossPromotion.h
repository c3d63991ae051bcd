#pragma once

#include <map>

#include "engine/scene/Component.h"
#include "packages/messaging/ConditionTester.h"

namespace vmag {

class WebView;

// Chooses and shows the full-screen page of a placement. Nothing is saved, so cooldowns begin anew with each run.
class CrossPromotion : public Entity {
public:
    CrossPromotion(const RichInboxFetchOptions& options, ConditionTester& conditions, Ref<Object> webViewTemplate)
        : m_options(options), m_conditions(conditions), m_webViewTemplate(webViewTemplate) {}

    // Says whether a page opened; none does over another. The placements document is asked for until it has been read.
    bool ShowPlacement(const std::string& id, const std::function<std::string()>& getPlacements);
    bool IsAdShowing() const { return static_cast<bool>(m_page); }

private:
    void LoadPlacements(const std::function<std::string()>& getPlacements);
    // Null for an id that the document lacks.
    PlacementInstance* GetPlacement(const std::string& id);
    // The first entry whose conditions pass, if any; the placement then counts as shown.
    const Placement* TestPlacement(PlacementInstance& instance);
    std::string AddVendorId(const std::string& url) const;

    void ShowCustomInterstitial(const std::string& id, const Placement::Content& content, int timesShown);
    void OnPageMessage(const std::string& message);
    void OnPageError(int code, const std::string& message);
    void CustomInterstitialEnded();

    const RichInboxFetchOptions& m_options;
    ConditionTester& m_conditions;
    Ref<Object> m_webViewTemplate;

    std::optional<ZRKPlacement> m_zrkJson;
    std::map<std::string, PlacementInstance> m_placementInstances;
    int m_timeStampLastShown = 0;  // of any placement

    // The page on screen.
    Ref<WebView> m_page;
    std::string m_clickUrl;
    CrossPromoReport m_report;
};

}  // namespace vmag
