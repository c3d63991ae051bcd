/*
 * Reports what the player does on the landing screen and hands over to the sign-up form, the login
 * form or the router's skip. The waiting view polls the router until the landing screen is ready
 * and then swaps itself for it. The carousel places its panels from the scroller's position, turns
 * on a timer, and tells listeners which panel is centred, which the logo control uses.
 */
#include "packages/services/screens/landingScreen.h"

#include "engine/ui/Button.h"
#include "engine/ui/Scroller.h"

namespace vmag {
namespace {

// Counted from zero, so this is the fourth panel.
constexpr int kStudioPanel = 3;
constexpr float kSlideSeconds = 0.6f;

}  // namespace

REGISTER_TYPE(landingScreen);
REGISTER_TYPE(waitForLandingScreen);
REGISTER_TYPE(LandingCarousel);
REGISTER_TYPE(ScrollLandingControl);

void landingScreen::Describe(Type<landingScreen>& type) {
    type.Field("signupButton", &landingScreen::signupButton).Required();
    type.Field("tryButton", &landingScreen::tryButton).Required();
    type.Field("loginButton", &landingScreen::loginButton).Required();
    type.Operation("signupButtonAction", &landingScreen::signupButtonAction);
    type.Operation("tryButtonAction", &landingScreen::tryButtonAction);
    type.Operation("loginButtonAction", &landingScreen::loginButtonAction);
    type.Operation("SendAnalytic", &landingScreen::SendAnalytic);
}

void landingScreen::OnStart() {
    tryButton->Owner().SetActive(false);
    signupButton->onClick.Subscribe(this, &landingScreen::signupButtonAction);
    tryButton->onClick.Subscribe(this, &landingScreen::tryButtonAction);
    loginButton->onClick.Subscribe(this, &landingScreen::loginButtonAction);
}

// The total is sent before CountForcedGate is called, so it leaves out the present showing. The
// gate_closed event reads it after that call.
void landingScreen::OnEnable() {
    Hub().SendGateShownAnalytic(1, Router().m_total_forced_gates_shown, 0, 0, 1);
    Router().CountForcedGate();
    LogScreenView("Gate");
}

void landingScreen::signupButtonAction() {
    Hide();
    sendLandingExit("SignUp");
    Hub().ShowSignUp();
}

void landingScreen::loginButtonAction() {
    Hide();
    sendLandingExit("Login");
    Hub().ShowLogin();
}

// Does not hide the screen itself, unlike the other two. The buttons are locked so that a second
// tap cannot skip twice, and OnDisable unlocks them for the next showing.
void landingScreen::tryButtonAction() {
    sendLandingExit("Skip");
    SetButtonsInteractable(false);
    Router().Skip("Landing");
}

void landingScreen::SetButtonsInteractable(bool interactable) {
    for (const Ref<Button>& button : {signupButton, tryButton, loginButton}) button->interactable = interactable;
}

void landingScreen::sendLandingExit(const std::string& reason) {
    Emit(gate_closed{.is_forced = 1,
                     .total_forced_gates_shown = Router().m_total_forced_gates_shown,
                     .closing_reason = reason,
                     .is_gate_landing = 1});
}

void landingScreen::SendAnalytic(const std::string& text) {
    Emit(landing_custom{.custom_param = text});
}

// The router sets the flag after it has replaced landingScreen, so the reference read here is
// already the final one.
void waitForLandingScreen::OnFrame() {
    if (!Router().m_landingScreenReady) return;
    Router().landingScreen->SetActive(true);
    Hide();
}

void LandingCarousel::Describe(Type<LandingCarousel>& type) {
    type.Field("scroller", &LandingCarousel::scroller).Required();
    type.Field("panels", &LandingCarousel::panels).Required();
    type.Field("marker", &LandingCarousel::marker).Required();
    type.Field("pipSpacing", &LandingCarousel::pipSpacing);
    type.Field("turnSeconds", &LandingCarousel::turnSeconds);
    type.Field("onPanelCentered", &LandingCarousel::onPanelCentered);
}

void LandingCarousel::OnStart() {
    // The same width by which Arrange spaces the panels.
    scroller->dragDistance = UiRect::Of(*panels).Width();
    scroller->SetItemCount(panels->ChildCount());
    scroller->onPositionChanged.Subscribe(this, &LandingCarousel::Arrange);
    // The exchange stores the new index and yields the old one: going from 1 to 2 raises (2, 1).
    scroller->onSelectionChanged.Subscribe(
        this, [this](int index) { onPanelCentered.Raise(index, std::exchange(m_centered, index)); });
    // Lays out the row once by hand, as no position change has been reported yet.
    Arrange(0);
}

// Goes back and forth rather than around: three panels are shown as 0, 1, 2, 1, 0. OnEnable starts
// it again at each activation, so a carousel the player has stopped turns again when the screen is
// reopened.
Routine LandingCarousel::Turn() {
    for (int step = 1;;) {
        const int left = m_centered;
        co_await RealSeconds(turnSeconds);
        // A position other than the panel noted before the wait means the row was moved meanwhile.
        // The slide must be over by then too, so turnSeconds has to stay above kSlideSeconds.
        if (scroller->ScrollPosition() != static_cast<float>(left)) co_return;
        if (left + step < 0 || left + step >= panels->ChildCount()) step = -step;
        scroller->ScrollTo(left + step, kSlideSeconds, Ease::InOutCubic);
    }
}

// The position may lie between two panels: at 1.5 with a width of 400, panel 1 sits at -200 and
// panel 2 at 200.
void LandingCarousel::Arrange(float position) {
    const float width = UiRect::Of(*panels).Width();
    for (int i = 0; i < panels->ChildCount(); ++i)
        UiRect::Of(panels->Child(i)).SetAnchoredX((static_cast<float>(i) - position) * width);
    const auto last = static_cast<float>(panels->ChildCount() - 1);
    // The row of pips is centred on zero. With four panels and a spacing of 48 the marker runs
    // from -72 to 72, and the clamp holds it there when the position overshoots an end.
    UiRect::Of(*marker).SetAnchoredX((Clamp(position, 0, last) - last / 2) * pipSpacing);
}

void ScrollLandingControl::Describe(Type<ScrollLandingControl>& type) {
    type.Field("m_qfLogo", &ScrollLandingControl::m_qfLogo).Required();
    type.Operation("onPanelCentered", &ScrollLandingControl::onPanelCentered);
}

void ScrollLandingControl::onPanelCentered(int index, int /*previousIndex*/) {
    m_qfLogo->SetActive(index != kStudioPanel);
}

}  // namespace vmag
