/*
 * Takes in the links that open the app and sorts them: an e-mail sign-in link is put by for the
 * sign-in code, a campaign link becomes an analytics event, and other links are only passed on to
 * listeners. Each arriving link joins a queue, which is worked through on arrival, once Firebase
 * is up and again when the vendor id is set, because a campaign link has to wait for both. The
 * vendor id comes from a device plugin, whose answer a routine polls for frame by frame.
 */
#include "backend/client/Backend.h"
#include "engine/net/Url.h"
#include "engine/platform/Application.h"
#include "packages/services/AndroidPluginQFIDCallback.h"
#include "packages/services/analytics/FirebaseAnalyticsManager.h"
#include "packages/services/analytics/HubEvents.h"
#include "packages/services/quillfortPlusSystem.h"

// A sign-in link is a credential, so no line logged here names a link.
namespace vmag {

void quillfortPlusSystem::SetDeepLinkHandlers() {
    Log::Info("Registering DeepLink handlers...");
    Application::DeepLinkActivated.Subscribe(this, &quillfortPlusSystem::OnDeepLinkActivated);
    // The link the app was started with is passed on by hand, down the same path as one that
    // arrives later.
    if (!Application::StartLink().empty()) OnDeepLinkActivated(Application::StartLink());
}

void quillfortPlusSystem::OnDeepLinkActivated(const std::string& url) {
    m_deepLinkUrl = url;
    m_queuedDeepLink.push_back(url);
    ProcessQueuedDeepLinks();
}

void quillfortPlusSystem::ProcessQueuedDeepLinks() {
    Log::Info("Processing queued DeepLinks...");
    // The member is emptied before the loop starts, so a link put back below joins a fresh queue
    // and not the one being walked.
    for (const std::string& link : std::exchange(m_queuedDeepLink, {})) {
        const LinkOutcome outcome = ProcessDeepLink(link);
        if (outcome == LinkOutcome::NotYet) {
            m_queuedDeepLink.push_back(link);
        } else {
            // Listeners hear of a link once, when it leaves the queue; the flag is true only if a
            // campaign event was sent for it.
            DeepLinkActivated.Raise(outcome == LinkOutcome::Reported, link);
        }
    }
}

quillfortPlusSystem::LinkOutcome quillfortPlusSystem::ProcessDeepLink(const std::string& url) {
    // Tested first, so a sign-in link waits for neither Firebase nor the vendor id. A later one
    // replaces an earlier one.
    if (DevicePlugin::IsEmailLink(url, actionLink)) {
        m_lastEmailLink = url;
        return LinkOutcome::NotACampaign;
    }
    const std::optional<Url> link = Url::Parse(url);
    if (!link) {
        Log::Error("Error processing DeepLink: it is not an absolute address");
        return LinkOutcome::NotACampaign;
    }
    if (!link->Parameter("dynamicLinkId")) {
        Log::Info("Unrecognized DeepLink!");
        return LinkOutcome::NotACampaign;
    }
    // Asked only after the link is known to be a campaign link, so other links never stay queued.
    if (!m_firebaseInitialized || m_vendorId.empty()) {
        Log::Info("Cannot process DeepLink right now!");
        return LinkOutcome::NotYet;
    }

    Log::Info("Recognized DeepLink; emitting dynamic_link_reopen event...");
    // A missing parameter is reported as empty text, not as a reason to drop the event.
    const auto parameter = [&link](const char* name) { return link->Parameter(name).value_or(""); };
    FirebaseAnalyticsManager::Instance()->EmitEvent(dynamic_link_reopen{.utm_campaign = parameter("utm_campaign"),
                                                                        .utm_source = parameter("utm_source"),
                                                                        .utm_medium = parameter("utm_medium"),
                                                                        .utm_term = parameter("utm_term"),
                                                                        .utm_content = parameter("utm_content"),
                                                                        .dynamic_link_id = parameter("dynamicLinkId"),
                                                                        .game_id = parameter("gamePromoted")});
    return LinkOutcome::Reported;
}

void quillfortPlusSystem::qfid() {
    const auto callback = std::make_shared<AndroidPluginQFIDCallback>();
    Backend::Current().plugin.getQFID(callback);
    Start(WaitForConditionQFID(callback));
}

Routine quillfortPlusSystem::WaitForConditionQFID(std::shared_ptr<AndroidPluginQFIDCallback> callback) {
    while (!callback->IsConditionMet()) co_await NextFrame();
    SetVendorId(callback->GetSuccessResult());
    m_vendorIdScope = Backend::Current().plugin.getVendorIdScope();
    Log::Info("New vendor id scope: {}", m_vendorIdScope);
}

// The queue is run last: by then m_vendorId is filled and the analytics user is named, so the
// campaign events released here come after both.
void quillfortPlusSystem::SetVendorId(const std::string& id) {
    m_vendorId = id;
    FirebaseAnalyticsManager::Instance()->SetUserProperty("vendor_id", id);
    FirebaseAnalyticsManager::Instance()->SetFirebaseUserID(id);
    Backend::Current().crashReporter.SetUserId(id);
    ProcessQueuedDeepLinks();
}

// An address that cannot be parsed, a missing parameter and an empty one all give the same empty
// text.
std::string quillfortPlusSystem::GetURLParam(const std::string& url, const std::string& paramKey) {
    const std::optional<Url> parsed = Url::Parse(url);
    return parsed ? parsed->Parameter(paramKey).value_or("") : "";
}

// Edits the address in place and leaves it as it was if it cannot be parsed.
void quillfortPlusSystem::SetURLParam(std::string& url, const std::string& key, const std::string& value) {
    std::optional<Url> parsed = Url::Parse(url);
    if (!parsed) return;
    parsed->SetParameter(key, value);
    url = parsed->ToString();
}

bool quillfortPlusSystem::IsQFDynamicLink(const std::string& url) {
    return !GetURLParam(url, "gamePromoted").empty();
}

std::string quillfortPlusSystem::AddVendorIDToURL(std::string url) const {
    if (!m_vendorId.empty() && IsQFDynamicLink(url)) SetURLParam(url, "vendorId", m_vendorId);
    return url;
}

}  // namespace vmag
