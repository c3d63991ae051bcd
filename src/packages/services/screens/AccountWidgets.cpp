/*
 * Small components that turn engine state into banners, pop-ups and marks on the screen. The
 * saving notice listens to the preferences, sends passing news to the banner through Tell and puts
 * what it finds at the start into a pop-up. The banner shows one text at a time and takes the next
 * from its own queue in its frame handler. The page notice asks the application for addresses each
 * frame. The rest stand alone: a mark with three looks, a turning indicator, and a label filled
 * once from the stored credentials.
 */
#include "packages/services/screens/AccountWidgets.h"

#include "backend/client/Backend.h"
#include "engine/animation/Animator.h"
#include "engine/core/Strings.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/text/Markup.h"
#include "engine/ui/Label.h"
#include "packages/services/screens/Popups.h"

namespace vmag {
namespace {

// Begin plays this state and OnFrame waits for it to end, so the animator needs a state of exactly
// this name.
constexpr std::string_view kBannerState = "anim_notifications";

}  // namespace

REGISTER_TYPE(errorNotification);
REGISTER_TYPE(SavingNotice);
REGISTER_TYPE(UnopenedPageNotice);
REGISTER_TYPE(conditionCheck);
REGISTER_TYPE(SpinningWheelScript);
REGISTER_TYPE(CheckContainer);

void errorNotification::Describe(Type<errorNotification>& type) {
    type.Field("m_animator", &errorNotification::m_animator);
    type.Field("message", &errorNotification::message);
    type.State("m_playing", &errorNotification::m_playing);
    type.State("m_shown", &errorNotification::m_shown);
    type.Operation("Play", &errorNotification::Play);
    type.Operation("Tell", &errorNotification::Tell);
}

// The empty text stands for the banner's own words, so this call waits its turn behind another
// text just as Tell does.
void errorNotification::Play() {
    Tell("");
}

// With "A" playing, Tell("B"), Tell("B") and Tell("A") leave a single "B" waiting and start "A"
// anew.
void errorNotification::Tell(const std::string& text) {
    if (m_playing && text != m_shown) {
        if (std::ranges::find(m_waiting, text) == m_waiting.end()) m_waiting.push_back(text);
        return;
    }
    Begin(text);
}

// m_shown keeps the text as it was asked for, not as the label shows it: "" stays "", so that Tell
// recognises a repeated Play. Without a label, only the animation runs.
void errorNotification::Begin(const std::string& text) {
    if (!m_animator) m_animator = Get<Animator>();
    m_playing = true;
    m_shown = text;
    Owner().SetActive(true);
    if (message) {
        // The label has its own text once it has woken.
        if (m_ownText.empty()) m_ownText = message->text;
        message->text = text.empty() ? m_ownText : text;
    }
    m_animator->Play(kBannerState);
}

void errorNotification::OnFrame() {
    // Begin finds the animator before it sets m_playing, so testing m_playing first keeps a banner
    // that has not played yet from using an animator it may lack. The state is tested before the
    // time, because a time of 1 or more in another state would not mean that the banner has ended.
    if (!m_playing || !m_animator->IsInState(kBannerState) || m_animator->NormalizedTime() < 1) return;
    if (!m_waiting.empty()) {
        // Copied, because erasing the front element would leave a reference to it showing another
        // text or none.
        const std::string next = m_waiting.front();
        m_waiting.erase(m_waiting.begin());
        return Begin(next);
    }
    Owner().SetActive(false);
}

// Also ends a banner that is disabled from outside. Were m_playing left true, a later Tell with
// another text would only queue it and never reach Begin, which makes the object active again.
void errorNotification::OnDisable() {
    m_playing = false;
    m_waiting.clear();
}

void SavingNotice::Describe(Type<SavingNotice>& type) {
    type.Field("banner", &SavingNotice::banner).Required();
    type.Field("text", &SavingNotice::text).Required();
    type.Field("causedText", &SavingNotice::causedText).Required();
    type.Field("fullText", &SavingNotice::fullText).Required();
    type.Field("failingMark", &SavingNotice::failingMark).Required();
    type.Field("popup", &SavingNotice::popup).Required();
    type.Field("damagedTitle", &SavingNotice::damagedTitle).Required();
    type.Field("earlierText", &SavingNotice::earlierText).Required();
    type.Field("lostText", &SavingNotice::lostText).Required();
    type.Field("unreadTitle", &SavingNotice::unreadTitle).Required();
    type.Field("unreadText", &SavingNotice::unreadText).Required();
    type.Field("ok", &SavingNotice::ok).Required();
}

void SavingNotice::OnWake() {
    Preferences::SavingFailed.Subscribe(this, &SavingNotice::TellOfFailure);
    Preferences::SavedOnFullDisk.Subscribe(this, [this] { banner->Tell(fullText.Text()); });
}

void SavingNotice::OnStart() {
    using Kind = PreferencesFound::Kind;
    // Saving may have failed before the notice woke: from the start when what was saved cannot be read.
    if (Preferences::SavingFails()) TellOfFailure();
    // One kind is found at a time, so at most one of these pop-ups opens, and any other kind opens
    // none.
    const PreferencesFound found = Preferences::Found();
    if (found.kind == Kind::Earlier) popup->ShowNotice(damagedTitle.Text(), earlierText.Text(), ok.Text());
    if (found.kind == Kind::Lost) popup->ShowNotice(damagedTitle.Text(), lostText.Text(), ok.Text());
    if (found.kind == Kind::Unreadable) {
        // The file and the cause are escaped so that characters in them that look like markup
        // appear as they are.
        const std::string told = ReplaceAll(unreadText.Text(), "{0}", EscapeMarkup(found.file));
        popup->ShowNotice(unreadTitle.Text(), ReplaceAll(told, "{1}", EscapeMarkup(found.cause)), ok.Text());
    }
}

// Asks anew each frame, so the mark also goes away when saving works again, and touches the object
// only when the answer has changed.
void SavingNotice::OnFrame() {
    if (const bool fails = Preferences::SavingFails(); failingMark->IsActiveSelf() != fails)
        failingMark->SetActive(fails);
}

// A full disk takes precedence over a cause, and a failure without a cause gets the same plain
// text, so "{0}" is never filled with nothing.
void SavingNotice::TellOfFailure() {
    const SavingFailure failure = Preferences::SavingFailsBecause();
    if (failure.diskFull || failure.cause.empty()) return banner->Tell(text.Text());
    banner->Tell(ReplaceAll(causedText.Text(), "{0}", EscapeMarkup(failure.cause)));
}

void UnopenedPageNotice::Describe(Type<UnopenedPageNotice>& type) {
    type.Field("popup", &UnopenedPageNotice::popup).Required();
    type.Field("title", &UnopenedPageNotice::title).Required();
    type.Field("text", &UnopenedPageNotice::text).Required();
    type.Field("ok", &UnopenedPageNotice::ok).Required();
}

// Taking the list empties it, so one address does not reopen the pop-up every frame. When several
// came together, only the last is told.
void UnopenedPageNotice::OnFrame() {
    const std::vector<std::string> unopened = Application::TakeUnopenedUrls();
    if (unopened.empty()) return;
    // The query only carries what the page's server counts. The address stays on one line, shrinking the text as it
    // must: broken after one of its hyphens, it would read as a word divided at the line's end.
    const std::string& url = unopened.back();
    // "page?id=7#top" is cut to "page"; without "?" or "#" the search gives npos and substr keeps
    // the whole address. Escaping comes before the tags are added, or they would be escaped too.
    const std::string address = "<nobr>" + EscapeMarkup(url.substr(0, url.find_first_of("?#"))) + "</nobr>";
    popup->ShowNotice(title.Text(), ReplaceAll(text.Text(), "{0}", address), ok.Text());
}

void conditionCheck::Describe(Type<conditionCheck>& type) {
    type.Field("wrong", &conditionCheck::wrong).Required();
    type.Field("well", &conditionCheck::well).Required();
    type.Field("errorRed", &conditionCheck::errorRed).Required();
    type.Operation("setCondition", &conditionCheck::setCondition);
    type.Operation("setError", &conditionCheck::setError);
}

// Sets all three objects on every call, so the look shown before needs no remembering.
void conditionCheck::ShowOnly(Ref<Object> look) {
    for (const Ref<Object>& each : {wrong, well, errorRed}) each->SetActive(each == look);
}

// At 900 degrees a second the indicator makes two and a half turns a second, or 15 degrees in a
// frame of 1/60 second, whatever the frame rate.
void SpinningWheelScript::Describe(Type<SpinningWheelScript>& type) {
    type.Field("rotationSpeed", &SpinningWheelScript::rotationSpeed);
}

void CheckContainer::Describe(Type<CheckContainer>& type) {
    type.Field("text", &CheckContainer::text).Required();
}

void CheckContainer::OnStart() {
    std::optional<Credentials> stored = Credentials::FromJson(Backend::Current().plugin.getCredentials());
    // Emptied before the credentials are turned back into text, so the label never receives the
    // password. Stored text that does not parse is not shown raw; the label is left empty.
    if (stored) stored->password.clear();
    text->text = stored ? EscapeMarkup(stored->ToJson()) : "";
}

}  // namespace vmag
