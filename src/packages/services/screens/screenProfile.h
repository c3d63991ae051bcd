#pragma once

#include "engine/text/Localization.h"
#include "packages/services/screens/PausingScreen.h"

namespace vmag {

class Label;
class popupInfoScreen;

// The signed-in player's account: its address, the inbox, help, logging out and deletion.
class screenProfile : public PausingScreen {
public:
    // What a build service says about a build.
    struct BuildManifest {
        std::string commitId;
        std::string branch;
        std::string buildNumber;
        std::string buildStartTime;
        std::string projectId;
        std::string bundleId;
        std::string engineVersion;
        std::string xcodeVersion;
        std::string buildTargetName;

        // None unless the file holds a JSON object.
        static std::optional<BuildManifest> Load(const std::string& path);
    };

    Ref<Button> logoutButton;
    Ref<Button> helpButton;
    Ref<Button> deleteUserButton;
    Ref<Label> versionNumberText;
    Ref<Label> userIdText;
    Ref<popupInfoScreen> popupInfo;
    LocalizedText DELETE_USER_INFO;
    LocalizedText DELETE_USER_PROMPT;
    LocalizedText DELETE_USER_OK;
    LocalizedText DELETE_USER_CANCEL;

    void backButtonAction() override;
    void privacyButtonAction() override;
    void agreementButtonAction() override;
    void helpButtonAction();
    void logoutAction();
    void deleteUserAction() { ShowDeleteUser(); }
    void ShowDeleteUser();

    static void Describe(Type<screenProfile>& type);

private:
    void OnStart() override;
    void OnEnable() override;
    void OnFrame() override;

    Routine deleteUserRoutine();
    void LeaveForLogin();
    void SendProfileClosedAnalytic(const std::string& reason);

    // Since the profile was last shown.
    int privacyClicked = 0;
    int supportClicked = 0;
    int agreementClicked = 0;
    RoutineHandle m_deletion;
};

// Opens the profile, or the gate for a player without an account.
class screenProfileButton : public OverlayScreen {
public:
    Ref<Button> profileButton;

    void profileButtonPressed() { Hub().CustomProfileButtonPressed(); }

    static void Describe(Type<screenProfileButton>& type);

private:
    void OnStart() override;
};

}  // namespace vmag
