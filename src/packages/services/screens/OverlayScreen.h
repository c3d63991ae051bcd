#pragma once

#include "packages/services/analytics/AccountEvents.h"
#include "packages/services/analytics/FirebaseAnalyticsManager.h"
#include "packages/services/quillfortPlusSystem.h"
#include "packages/services/screens/mainMenu.h"

namespace vmag {

// A screen or pop-up of the account overlay, with short ways to the hub, the router and analytics.
class OverlayScreen : public Component {
protected:
    static quillfortPlusSystem& Hub() { return *quillfortPlusSystem::Instance(); }
    static mainMenu& Router() { return *mainMenu::Instance(); }

    // The busy indicator stops touches but not keys, so a form that Enter can submit has to ask.
    static bool IsBusy() { return Router().IsSpinningWheelActive(); }
    static bool LastCallSucceeded() { return Hub().m_lastErrorCode == AuthError::None; }
    static int LastErrorNumber() { return static_cast<int>(Hub().m_lastErrorCode); }
    static std::string LastErrorName() { return AuthErrorName(Hub().m_lastErrorCode); }

    template <class Record>
    static void Emit(const Record& record) {
        FirebaseAnalyticsManager::Instance()->EmitEvent(record);
    }
    static void LogScreenView(const std::string& name) { FirebaseAnalyticsManager::Instance()->SetCurrentScreen(name); }

    void Hide() { Owner().SetActive(false); }
};

}  // namespace vmag
