/*
 * Runs the profile screen, with its ways out by going back, logging out or deleting the account.
 * Each of these reports why the profile closed, along with the link clicks counted since it was
 * shown. Logging out and deletion both end in LeaveForLogin, while going back returns to the game.
 * Deletion is a routine started from a popup, and its handle blocks going back until it has
 * finished. A loader for build manifests and the button that opens the profile are here too.
 */
#include "packages/services/screens/screenProfile.h"

#include "backend/client/Json.h"
#include "engine/core/Files.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "packages/services/screens/Popups.h"

namespace vmag {

REGISTER_TYPE(screenProfile);
REGISTER_TYPE(screenProfileButton);

std::optional<screenProfile::BuildManifest> screenProfile::BuildManifest::Load(const std::string& path) {
    // A file that cannot be read becomes an empty text. Parsing is told not to throw, so empty or
    // malformed text gives a value that is not an object, and the result is none.
    const Json json = Json::parse(Files::Read(path).value_or(""), nullptr, false);
    if (!json.is_object()) return std::nullopt;
    // Not const, because looking up a missing key with [] adds an empty text. A manifest without
    // "branch" therefore still loads, with that field empty.
    std::map<std::string, std::string> texts = TextMembers(json);
    // The values are matched to the fields by position, so this order must stay that of the
    // struct's declaration.
    return BuildManifest{texts["commitId"],       texts["branch"],       texts["buildNumber"],
                         texts["buildStartTime"], texts["projectId"],    texts["bundleId"],
                         texts["engineVersion"],  texts["xcodeVersion"], texts["buildTargetName"]};
}

void screenProfile::Describe(Type<screenProfile>& type) {
    type.Base<PausingScreen>();
    type.Field("logoutButton", &screenProfile::logoutButton).Required();
    type.Field("helpButton", &screenProfile::helpButton).Required();
    type.Field("deleteUserButton", &screenProfile::deleteUserButton).Required();
    type.Field("versionNumberText", &screenProfile::versionNumberText).Required();
    type.Field("userIdText", &screenProfile::userIdText).Required();
    type.Field("popupInfo", &screenProfile::popupInfo).Required();
    type.Field("DELETE_USER_INFO", &screenProfile::DELETE_USER_INFO).Required();
    type.Field("DELETE_USER_PROMPT", &screenProfile::DELETE_USER_PROMPT).Required();
    type.Field("DELETE_USER_OK", &screenProfile::DELETE_USER_OK).Required();
    type.Field("DELETE_USER_CANCEL", &screenProfile::DELETE_USER_CANCEL).Required();
}

void screenProfile::OnStart() {
    PausingScreen::OnStart();
    // Version 1.4.0 with version number 52 shows as "1.4.0(52)".
    versionNumberText->text = fmt::format("{}({})", Application::Version(), quillfortPlusSystem::GetVersionNumber());
    logoutButton->onClick.Subscribe(this, &screenProfile::logoutAction);
    helpButton->onClick.Subscribe(this, &screenProfile::helpButtonAction);
    deleteUserButton->onClick.Subscribe(this, &screenProfile::deleteUserAction);
}

void screenProfile::OnEnable() {
    PausingScreen::OnEnable();
    LogScreenView("profileScreen");
    // Read anew at each showing, as another account may have signed in since the last one.
    userIdText->text = Hub().getUserEmail();
    // The clicks are reported per visit, so they start from zero whenever the profile is shown.
    privacyClicked = supportClicked = agreementClicked = 0;
}

void screenProfile::OnFrame() {
    if (Input::BackPressed()) backButtonAction();
}

void screenProfile::backButtonAction() {
    // Closing would stop the routine, and leave a deleted account signed in.
    if (m_deletion.IsRunning()) return;
    SendProfileClosedAnalytic("BackAction");
    ReturnToGame();
}

void screenProfile::privacyButtonAction() {
    ++privacyClicked;
    PausingScreen::privacyButtonAction();
}

void screenProfile::agreementButtonAction() {
    ++agreementClicked;
    PausingScreen::agreementButtonAction();
}

void screenProfile::helpButtonAction() {
    ++supportClicked;
    Emit(faq_popup{.src = "profile"});
    Application::OpenUrl(Hub().supportLink);
}

void screenProfile::logoutAction() {
    Hub().SignOut(false, true, "");
    SendProfileClosedAnalytic("Logout");
    LeaveForLogin();
}

void screenProfile::ShowDeleteUser() {
    // Confirming keeps the routine's handle, which backButtonAction checks. Cancelling only
    // reports the choice and leaves the account as it is.
    popupInfo->Show(
        DELETE_USER_INFO.Text(), DELETE_USER_PROMPT.Text(), DELETE_USER_OK.Text(), DELETE_USER_CANCEL.Text(),
        [this] { m_deletion = Start(deleteUserRoutine()); },
        [] { Emit(deleting_user_popup{.is_succesful = 0, .is_canceled_by_user = 1}); });
}

Routine screenProfile::deleteUserRoutine() {
    Router().ShowSpinningWheel(true);
    const Task<bool> deletion = Hub().DeleteCurrentUser();
    co_await deletion;
    // The result is read only after success is known; a deletion that ran but returned false
    // counts as failed too.
    const bool deleted = deletion.Succeeded() && deletion.Result();
    Emit(deleting_user_popup{.is_succesful = deleted, .is_canceled_by_user = 0});
    Router().ShowSpinningWheel(false);
    // After a failure the player stays signed in and on the profile, where deletion can be tried
    // again.
    if (!deleted) co_return Router().PlayErrorPopup();

    SendProfileClosedAnalytic("UserDeleted");
    Hub().SignOut(true, true, "user deleted");
    Router().deleteUserPopup->SetActive(false);
    // Hiding the screen stops this routine, so leaving comes last and nothing may be awaited after
    // it.
    LeaveForLogin();
}

void screenProfile::LeaveForLogin() {
    Hub().LogoutMaster();
    Hide();
    // The log-in form is asked for after the profile has been hidden, so the two do not overlap.
    Hub().ShowLogin();
}

void screenProfile::SendProfileClosedAnalytic(const std::string& reason) {
    Emit(profile_closed{.closing_reason = reason,
                        .privacy_clicked = privacyClicked,
                        .support_clicked = supportClicked,
                        .agreement_clicked = agreementClicked});
}

void screenProfileButton::Describe(Type<screenProfileButton>& type) {
    type.Field("profileButton", &screenProfileButton::profileButton).Required();
}

void screenProfileButton::OnStart() {
    profileButton->onClick.Subscribe(this, &screenProfileButton::profileButtonPressed);
}

}  // namespace vmag
